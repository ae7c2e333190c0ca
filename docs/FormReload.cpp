#include "docs/FormReload.h"

#include "docs/FormLoader.h"
#include "docs/ShownMessages.h"
#include "docs/TDocs.h"
#include "kit/formstream/Error.h"
#include "kit/objects/Form.h"
#include "kit/formstream/FormObject.h"
#include "kit/formstream/FormWriter.h"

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
