#include "docs/FormReload.h"

#include "docs/FormLoader.h"
#include "docs/TDocs.h"
#include "macro/TDesignPoint.h"
#include "kit/formstream/Error.h"
#include "kit/objects/Form.h"
#include "kit/formstream/FormObject.h"
#include "kit/formstream/FormWriter.h"

ReloadResult ReloadForm(const QByteArray& in)
{
    ReloadResult result;
    Form form;
    LoadedForm loaded;
    try {
        loaded = LoadForm(form, in, [&result](const QString& message) { result.messages << message; });
    } catch (const kit::Error& e) {
        if (result.messages.isEmpty())
            throw;
        // what the list showed comes first: a broken stream fails again after it
        throw kit::Error(result.messages.join(QStringLiteral("; ")) + QStringLiteral("; ") + e.message());
    }
    kit::FormObject out;
    out.className = loaded.className;
    out.name = loaded.name;
    if (loaded.rootIsDocs) {
        out.properties = loaded.components.front()->StoredProperties();
    } else {
        for (kit::Component* object : loaded.objects) {
            if (auto* docs = qobject_cast<TDocs*>(object))
                out.children.push_back({"TDocs", docs->Name().toLatin1(), docs->StoredProperties(), {}});
            else if (auto* point = qobject_cast<TDesignPoint*>(object))
                out.children.push_back({"TDesignPoint", point->Name().toLatin1(), point->StoredProperties(), {}});
        }
    }
    const QByteArray written = kit::FormWriter::writeForm(out);
    if (result.messages.isEmpty())
        result.data = written;
    return result;
}
