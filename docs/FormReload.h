// Reads a binary form into the real components on an empty form and writes it back through the
// components' own writing, so the result shows exactly what the program stores.
#pragma once

#include <QByteArray>
#include <QStringList>

struct ReloadResult {
    QByteArray data;      // the form as the components write it; empty when messages were shown
    QStringList messages; // what reading or writing showed (the list's own error reports)
};

namespace FormReload {

// The root object is a TDocs, or a form whose owned objects are TDocs and TDesignPoints (read as
// loadForm reads them, written back in their order). Bad data raises FormStreamError; an
// unknown class or property, a value of the wrong type or two objects of one name, Error
// naming the offset.
// Needs a QApplication (the components live on a form).
ReloadResult reloadForm(const QByteArray& in);

} // namespace FormReload
