#include "docs/FormReload.h"

#include "docs/FormLoader.h"
#include "docs/ShownMessages.h"
#include "docs/TDocs.h"
#include "kit/Form.h"
#include "kit/FormObject.h"
#include "kit/FormWriter.h"

ReloadResult ReloadForm(const QByteArray& in)
{
    ReloadResult result;
    ShownMessages collect(result.messages);
    Form form;
    const LoadedForm loaded = LoadForm(form, in);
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
