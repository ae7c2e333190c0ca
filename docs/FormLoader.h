// Reads a window's stored form data into the window, pulling it piece by piece from the binary
// form stream: the window's owned objects are document sets and design points, found on the
// window by name or created there; two objects of one name are refused. The document sets' events
// are found as they are read; their references to controls once the whole form has been read.
#pragma once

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
// Error naming the byte offset of the object or value. The list's own
// errors are reported, not raised (the document set's List): to `report` when given, else in the
// program's error display. What was read before an error stays, with its references resolved.
LoadedForm loadForm(Form& form, const QByteArray& data, std::function<void(const QString& message)> report = {});

} // namespace FormLoader
