#include "dialogs/HelpDocuments.h"

#include <QFile>

namespace HelpDocuments {

QByteArray rtf(int index)
{
    static const char* const Names[Count] = {":/help/help.rtf", ":/help/teacher.rtf"};
    if (index < 0 || index >= Count)
        return {};
    QFile file(QString::fromLatin1(Names[index]));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace HelpDocuments
