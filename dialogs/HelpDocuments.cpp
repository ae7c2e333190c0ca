/*
 * Reads an embedded help document from the program's resources; a bad index or a failed open gives
 * an empty array.
 */
#include "dialogs/HelpDocuments.h"

#include <QFile>

#include <iterator>

namespace HelpDocuments {

QByteArray rtf(int index)
{
    static const char* const Names[] = {":/help/help.rtf", ":/help/teacher.rtf"};
    if (index < 0 || index >= int(std::size(Names)))
        return {};
    QFile file(QString::fromLatin1(Names[index]));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace HelpDocuments
