// Reads a window's stored form data into the window, pulling it piece by piece from the binary
// form stream: the window's owned objects are document sets and design points, found on the
// window by name or created there; two objects of one name are refused. The document sets' events
// are found as they are read; their references to controls once the whole form has been read.
#pragma once

#include "kit/formstream/FormKind.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class Form;
class TDesignPoint;
class TDocs;
class Component;

struct LoadedForm {
    QByteArray className;          // of the root object as stored
    QByteArray name;
    bool rootIsDocs = false;       // the data holds one document set rather than a window
    std::vector<TDocs*> components; // in stored order
    std::vector<TDesignPoint*> points;
    std::vector<Component*> objects;  // both, in stored order
};

namespace FormLoader {

// Bad data raises FormStreamError; an object of another class, a second object of one name,
// a value the window or a component does not have, or a value of the wrong kind raises
// Error naming the byte offset of the object or value. The list's own errors (the document
// set's List) are reported to `report` when given, and the document sets read keep it for what
// their lists report later; without it they are raised too. What was read before an error
// stays, with its references resolved.
LoadedForm loadForm(Form& form, const QByteArray& data, std::function<void(const QString& message)> report = {});
// Types of the integers a window's stored form holds: its document sets' and design points'.
// For the readers of a form's stream or text (formconv), so that each integer reads as its
// component stores it.
FormIntegerType storedFormIntegerType(const QByteArray& name);

} // namespace FormLoader
