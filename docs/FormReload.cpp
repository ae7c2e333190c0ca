#include "docs/FormReload.h"

#include "docs/FormLoader.h"
#include "docs/ShownMessages.h"
#include "docs/TDocs.h"
#include "kit/Error.h"
#include "kit/Form.h"
#include "kit/FormObject.h"
#include "kit/FormWriter.h"

ReloadResult ReloadForm(const QByteArray& in)
{
    ReloadResult result;
    ShownMessages collect(result.messages);
    Form form;
    LoadedForm loaded;
    try {
        loaded = LoadForm(form, in);
    } catch (const kit::Error& e) {
        if (result.messages.isEmpty())
            throw;
        // what the list showed comes first: a broken stream fails again after it
        throw kit::Error(result.messages.join(QStringLiteral("; ")) + QStringLiteral("; ") + e.message());
    }
    kit::FormObject out;
    out.className = loaded.className;
    out.name = loaded.name;
    for (TDocs* docs : loaded.components) {
        kit::FormObject stored{"TDocs", docs->Name().toLatin1(), docs->StoredProperties(), {}};
        if (loaded.rootIsDocs)
            out.properties = stored.properties;
        else
            out.children.push_back(std::move(stored));
    }
    const QByteArray written = kit::FormWriter::writeForm(out);
    if (result.messages.isEmpty())
        result.data = written;
    return result;
}
