/*
 * Loads a stored form into a temporary Form and writes it out again from the resulting components.
 * Messages from the document lists are collected along the way, and a single one is enough to
 * leave the result without data.
 */
#include "docs/FormReload.h"

#include "docs/FormLoader.h"
#include "docs/TDocs.h"
#include "macro/TDesignPoint.h"
#include "kit/formstream/Error.h"
#include "kit/objects/Form.h"
#include "kit/formstream/FormObject.h"
#include "kit/formstream/FormWriter.h"

ReloadResult FormReload::reloadForm(const QByteArray& in)
{
    // Declared before form so that it outlives it: the document lists on the form keep a callback
    // that adds to result.messages.
    ReloadResult result;
    Form form;
    LoadedForm loaded;
    try {
        loaded = FormLoader::loadForm(form, in, [&result](const QString& message) { result.messages << message; });
    } catch (const Error& e) {
        // With no messages the exception keeps its type; otherwise it becomes a plain Error whose
        // text reads "first; second; error".
        if (result.messages.isEmpty())
            throw;
        // what the list showed comes first: a broken stream fails again after it
        throw Error(result.messages.join(QStringLiteral("; ")) + QStringLiteral("; ") + e.message());
    }
    // written straight from the components, item by item, into about the room the input took
    FormWriter writer;
    writer.reserve(in.size());
    writer.writeSignature();
    writer.writeObjectStart(loaded.className, loaded.name);
    if (loaded.rootIsDocs) {
        // A root of this kind is the only set read, so front() exists and is the root itself.
        loaded.components.front()->writeStoredValues(writer);
    } else {
        // Closes the root's empty property list; the writeListEnd after the loop closes its list
        // of children.
        writer.writeListEnd();
        for (Component* object : loaded.objects) {
            if (auto* docs = qobject_cast<TDocs*>(object)) {
                writer.writeObjectStart("TDocs", docs->Name().toLatin1());
                docs->writeStoredValues(writer);
            } else if (auto* point = qobject_cast<TDesignPoint*>(object)) {
                writer.writeObjectStart("TDesignPoint", point->Name().toLatin1());
                writer.writeProperties(point->storedProperties());
            } else {
                continue;
            }
            writer.writeListEnd();
        }
    }
    writer.writeListEnd();
    const QByteArray written = writer.data();
    // Checked after writing, because the lists can report errors while they are being written too.
    if (result.messages.isEmpty())
        result.data = written;
    return result;
}
