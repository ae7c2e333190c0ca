/*
 * Reads a binary form stream into components owned by a form. loadForm puts the form in its
 * loading state and runs readForm, which accepts either a single TDocs as root or a form without
 * properties whose children are TDocs and TDesignPoint objects. Each object is found or created by
 * componentNamed, entered in the LoadedForm and then filled by its own readStoredValues.
 * References are resolved at the end, on success and on failure alike, since a stored name may
 * belong to something read later.
 */
#include "docs/FormLoader.h"

#include "docs/TDocList.h"
#include "docs/TDocs.h"
#include "macro/TDesignPoint.h"
#include "kit/formstream/Error.h"
#include "kit/objects/Form.h"
#include "kit/formstream/FormReader.h"
#include "kit/formstream/FormStreamError.h"
#include "kit/objects/Ownership.h"

#include <algorithm>
#include <utility>

namespace {

// The component of that name and class on the form, or a new one; none of that name may have
// been read before.
template <class C>
C* componentNamed(Form& form, const QByteArray& name, const LoadedForm& read)
{
    const QString wanted = QString::fromLatin1(name);
    // A component already on the form is filled in place, so pointers to it stay valid. Only one
    // entered in read.objects counts as a duplicate; unnamed objects are exempt from that check.
    if (QObject* existing = Ownership::findComponent(&form, wanted)) {
        auto* component = qobject_cast<C*>(existing);
        if (!component)
            throw Error(QStringLiteral("A component named %1 already exists.").arg(wanted));
        // an object read twice would take the first one's place
        if (!wanted.isEmpty() && std::find(read.objects.begin(), read.objects.end(), component) != read.objects.end())
            throw Error(QStringLiteral("Duplicate component name %1.").arg(wanted));
        return component;
    }
    auto* component = new C(&form);
    component->SetName(wanted);
    return component;
}

void readDocs(Form& form, FormReader& reader, qsizetype objectStart, const QByteArray& name, LoadedForm& out)
{
    // objectStart is the offset before the class name, so that an error over the name points to
    // the start of the object.
    TDocs* docs = reader.naming(objectStart, [&] { return componentNamed<TDocs>(form, name, out); });
    // Entered before its values are read: if reading them fails, loadForm still finds this set in
    // out.components and resolves its references.
    out.components.push_back(docs);
    out.objects.push_back(docs);
    // Has to precede readStoredValues, during which the list may already have errors to report.
    if (reader.reporter())
        docs->DocList()->setErrorReporter(reader.reporter());
    docs->readStoredValues(reader);
    // The object's own values are finished here, so anything but an end mark would be a child
    // object, which a document set cannot have.
    if (!reader.endOfList()) {
        throw reader.placed(Error(QStringLiteral("Cannot read an object owned by %1.").arg(docs->Name())),
                                 reader.offset());
    }
    reader.readListEnd();
}

void readPoint(Form& form, FormReader& reader, qsizetype objectStart, const QByteArray& name, LoadedForm& out)
{
    TDesignPoint* point = reader.naming(objectStart, [&] { return componentNamed<TDesignPoint>(form, name, out); });
    out.points.push_back(point);
    out.objects.push_back(point);
    point->readStoredValues(reader);
    if (!reader.endOfList()) {
        throw reader.placed(Error(QStringLiteral("Cannot read an object owned by %1.").arg(point->Name())),
                                 reader.offset());
    }
    reader.readListEnd();
}

// Expected order: signature, class name, object name, properties up to an end mark, child objects
// up to a second end mark, then the end of the data.
void readForm(Form& form, FormReader& reader, LoadedForm& out)
{
    reader.readSignature();
    const qsizetype rootStart = reader.offset();
    out.className = reader.readName();
    out.name = reader.readObjectName();
    if (out.className == "TDocs") {
        out.rootIsDocs = true;
        readDocs(form, reader, rootStart, out.name, out);
    } else {
        if (!reader.endOfList()) {
            // Taken before readName moves the reader on, so the error names where the property
            // starts.
            const qsizetype at = reader.offset();
            throw reader.placed(Error(QStringLiteral("Property %1 does not exist in %2.")
                                                    .arg(QString::fromLatin1(reader.readName()), QString::fromLatin1(out.className))),
                                     at);
        }
        reader.readListEnd();
        while (!reader.endOfList()) {
            const qsizetype objectStart = reader.offset();
            const QByteArray className = reader.readName();
            if (className == "TDocs") {
                readDocs(form, reader, objectStart, reader.readObjectName(), out);
            } else if (className == "TDesignPoint") {
                readPoint(form, reader, objectStart, reader.readObjectName(), out);
            } else {
                throw reader.placed(
                    Error(QStringLiteral("Cannot read an object of class %1.").arg(QString::fromLatin1(className))),
                    objectStart);
            }
        }
        reader.readListEnd();
    }
    if (!reader.atEnd())
        throw FormStreamError::atOffset("form stream: unexpected data after the object's end", reader.offset());
}

} // namespace

LoadedForm FormLoader::loadForm(Form& form, const QByteArray& data, std::function<void(const QString& message)> report)
{
    LoadedForm out;
    FormReader reader(data);
    reader.setReporter(std::move(report));
    // The earlier state is restored rather than cleared, so a load begun while the form is already
    // loading does not end the outer one.
    const bool wasLoading = form.isLoading();
    form.setLoading(true);
    auto finish = [&] {
        form.setLoading(wasLoading);
        for (TDocs* docs : out.components)
            docs->resolveReferences();
    };
    try {
        // The exception is rethrown unchanged after finish(), so callers can still tell a
        // FormStreamError from another Error. The LoadedForm is lost then, but the components
        // remain on the form.
        readForm(form, reader, out);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return out;
}

FormIntegerType FormLoader::storedFormIntegerType(const QByteArray& name)
{
    // Either counts as no answer from TDocs and passes the question to TDesignPoint; for a name
    // both know, TDocs decides.
    const FormIntegerType docs = TDocs::storedIntegerType(name);
    return docs != FormIntegerType::Either ? docs : TDesignPoint::storedIntegerType(name);
}
