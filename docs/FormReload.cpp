#include "docs/FormReload.h"

#include "docs/TDocList.h"
#include "docs/TDocs.h"
#include "kit/Error.h"
#include "kit/ErrorDisplay.h"
#include "kit/Form.h"
#include "kit/FormObject.h"
#include "kit/FormReader.h"
#include "kit/FormWriter.h"

#include <memory>
#include <vector>

namespace {

// Shows the messages of the list's reading and writing to the caller instead of a message box.
class CollectMessages
{
public:
    explicit CollectMessages(QStringList& into)
        : m_previous(ErrorDisplay::setHandler([&into](const QString& m) { into << m; }))
    {
    }
    ~CollectMessages() { ErrorDisplay::setHandler(m_previous); }

private:
    ErrorDisplay::Handler m_previous;
};

bool isDocs(const kit::FormObject& object)
{
    return object.className == "TDocs";
}

[[noreturn]] void cannotReload(const kit::FormObject& object)
{
    throw kit::Error(QStringLiteral("Cannot reload an object of class %1.").arg(QString::fromLatin1(object.className)));
}

kit::FormObject reloadDocs(Form& form, const kit::FormObject& stored)
{
    if (!stored.children.empty())
        cannotReload(stored.children.front());
    auto* docs = new TDocs(&form);
    docs->SetName(QString::fromLatin1(stored.name));
    form.SetLoading(true);
    docs->SetLoading(true);
    docs->LoadStoredProperties(stored.properties);
    docs->SetLoading(false);
    form.SetLoading(false);
    docs->ResolveReferences();
    kit::FormObject out;
    out.className = stored.className;
    out.name = stored.name;
    out.properties = docs->StoredProperties();
    return out;
}

} // namespace

ReloadResult ReloadForm(const QByteArray& in)
{
    const kit::FormObject root = kit::FormReader::readForm(in);
    ReloadResult result;
    CollectMessages collect(result.messages);
    Form form;
    kit::FormObject out;
    if (isDocs(root)) {
        out = reloadDocs(form, root);
    } else {
        if (!root.properties.empty())
            cannotReload(root);
        form.setObjectName(QString::fromLatin1(root.name));
        out.className = root.className;
        out.name = root.name;
        for (const kit::FormObject& child : root.children) {
            if (!isDocs(child))
                cannotReload(child);
            out.children.push_back(reloadDocs(form, child));
        }
    }
    const QByteArray written = kit::FormWriter::writeForm(out);
    if (result.messages.isEmpty())
        result.data = written;
    return result;
}
