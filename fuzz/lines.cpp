// Feeds arbitrary text to the document list's text view (Lines): any text either replaces the
// list or raises an error and leaves it as it was; what Lines then gives reads back unchanged.
#include "docs/TDoc.h"
#include "docs/TDocList.h"
#include "docs/TDocs.h"
#include "kit/formstream/Error.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList input = text.split(QLatin1Char('\n'));

    TDocs docs;
    docs.SetName(QStringLiteral("Docs1"));
    TDocList& list = *docs.DocList();
    list.Add(0)->setTitle(QStringLiteral("before"));
    const QStringList before = list.Lines();
    try {
        list.setLines(input);
    } catch (const Error&) {
        if (list.Lines() != before)
            std::abort(); // an error must leave the list as it was
        return 0;
    }
    const QStringList lines = list.Lines();
    TDocs again;
    again.DocList()->setLines(lines); // what the list writes must read back, without error
    if (again.DocList()->Lines() != lines)
        std::abort();
    return 0;
}
