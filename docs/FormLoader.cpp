#include "docs/FormLoader.h"

#include "docs/TDocs.h"
#include "kit/formstream/Error.h"
#include "kit/objects/Form.h"
#include "kit/formstream/FormReader.h"
#include "kit/formstream/FormStreamError.h"
#include "kit/objects/Ownership.h"

namespace {

TDocs* docsNamed(Form& form, const QByteArray& name)
{
    const QString wanted = QString::fromLatin1(name);
    if (QObject* existing = kit::findComponent(&form, wanted)) {
        if (auto* docs = qobject_cast<TDocs*>(existing))
            return docs;
        throw kit::Error(QStringLiteral("A component named %1 already exists.").arg(wanted));
    }
    auto* docs = new TDocs(&form);
    docs->SetName(wanted);
    return docs;
}

void readDocs(Form& form, kit::FormReader& reader, const QByteArray& name, LoadedForm& out)
{
    TDocs* docs = docsNamed(form, name);
    out.components.push_back(docs);
    docs->ReadStoredValues(reader);
    if (!reader.endOfList())
        throw kit::Error(QStringLiteral("Cannot read an object owned by %1.").arg(docs->Name()));
    reader.readListEnd();
}

void readForm(Form& form, kit::FormReader& reader, LoadedForm& out)
{
    reader.readSignature();
    out.className = reader.readName();
    out.name = reader.readObjectName();
    if (out.className == "TDocs") {
        out.rootIsDocs = true;
        readDocs(form, reader, out.name, out);
    } else {
        if (!reader.endOfList()) {
            throw kit::Error(QStringLiteral("Property %1 does not exist in %2.")
                                 .arg(QString::fromLatin1(reader.readName()), QString::fromLatin1(out.className)));
        }
        reader.readListEnd();
        while (!reader.endOfList()) {
            const QByteArray className = reader.readName();
            if (className != "TDocs")
                throw kit::Error(QStringLiteral("Cannot read an object of class %1.").arg(QString::fromLatin1(className)));
            readDocs(form, reader, reader.readObjectName(), out);
        }
        reader.readListEnd();
    }
    if (!reader.atEnd())
        throw kit::FormStreamError::atOffset("form stream: unexpected data after the object's end", reader.offset());
}

} // namespace

LoadedForm LoadForm(Form& form, const QByteArray& data)
{
    LoadedForm out;
    kit::FormReader reader(data);
    const bool wasLoading = form.IsLoading();
    form.SetLoading(true);
    auto finish = [&] {
        form.SetLoading(wasLoading);
        for (TDocs* docs : out.components)
            docs->ResolveReferences();
    };
    try {
        readForm(form, reader, out);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return out;
}
