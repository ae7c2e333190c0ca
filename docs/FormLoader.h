// Reads a window's stored form data into the window, pulling it piece by piece from the binary
// form stream: the window's owned objects are document sets, found on the window by name or
// created there, and their references are resolved once the whole form has been read.
#pragma once

#include <QByteArray>

#include <vector>

class Form;
class TDocs;

struct LoadedForm {
    QByteArray className;          // of the root object as stored
    QByteArray name;
    bool rootIsDocs = false;       // the data holds one document set rather than a window
    std::vector<TDocs*> components; // in stored order
};

// Bad data raises kit::FormStreamError; an object of another class, a value the window or a
// document set does not have, or a value of the wrong kind raises kit::Error. The list's own
// errors are shown, not raised (the document set's List). What was read before an error stays,
// with its references resolved.
LoadedForm LoadForm(Form& form, const QByteArray& data);
