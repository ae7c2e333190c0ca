/*
 * Serialises a tree of objects and values into one growing byte buffer, least significant byte
 * first. An object goes out as class name, object name, its values, an end mark, its child objects
 * and a second end mark, and collections recurse through the same property-list code. Values are
 * dispatched on their type to the typed write methods, each of which puts a kind byte before its
 * data. Names and identifiers are checked before their own bytes are added, and nesting before an
 * object or collection is begun.
 */
#include "kit/formstream/FormWriter.h"

#include "kit/formstream/Cp1251.h"
#include "kit/formstream/FormKind.h"
#include "kit/formstream/FormStreamError.h"

#include <QtEndian>

#include <limits>

namespace {
void appendLE32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Level FormMaxNesting itself still passes; only a deeper one throws. Objects and collections draw
// on the same count, so a collection in an object at level 3 is at level 4.
void checkLevel(int level)
{
    if (level > FormMaxNesting)
        throw FormStreamError("form writer: nesting deeper than " + std::to_string(FormMaxNesting) + " levels");
}
} // namespace

void FormWriter::writeKind(quint8 kind) { m_data.append(char(kind)); }

void FormWriter::mark()
{
    // The offset is taken before the element's first byte, so calls must come ahead of the write
    // they describe.
    if (m_marks)
        m_marks->push_back(m_data.size());
}

// The length is one byte, so callers must pass at most 255 bytes.
void FormWriter::writeShortString(const QByteArray& bytes)
{
    m_data.append(char(quint8(bytes.size())));
    m_data.append(bytes);
}

void FormWriter::writeSignature() { m_data.append("TPF0", 4); }

void FormWriter::writeName(const QByteArray& name)
{
    if (!isFormName(name.constData(), name.size()))
        throw FormStreamError("form writer: '" + name.left(300).toStdString() + "' is not a valid name");
    writeShortString(name);
}

void FormWriter::writeObjectStart(const QByteArray& className, const QByteArray& objectName)
{
    writeName(className);
    // An unnamed object is stored as a single zero length byte, bypassing the name check.
    if (objectName.isEmpty())
        writeShortString(objectName);
    else
        writeName(objectName);
}

void FormWriter::writeListEnd() { writeKind(quint8(FormKind::End)); }
void FormWriter::writeItemStart() { writeKind(quint8(FormKind::ItemStart)); }
void FormWriter::writeCollectionStart() { writeKind(quint8(FormKind::Collection)); }

// 127 takes one data byte, 128 takes two (80 00) and 40000 takes four.
void FormWriter::writeInteger(qint32 value)
{
    if (value >= -128 && value <= 127) {
        writeKind(quint8(FormKind::Int8));
        m_data.append(char(qint8(value)));
    } else if (value >= -32768 && value <= 32767) {
        writeKind(quint8(FormKind::Int16));
        char b[2];
        qToLittleEndian(qint16(value), b);
        m_data.append(b, 2);
    } else {
        writeKind(quint8(FormKind::Int32));
        appendLE32(m_data, quint32(value));
    }
}

void FormWriter::writeUnsigned(quint32 value)
{
    if (value <= quint32(std::numeric_limits<qint32>::max())) {
        writeInteger(qint32(value));
        return;
    }
    // Going through writeInteger would turn 4294967295 into -1 and store it as one byte; here it
    // stays FF FF FF FF.
    writeKind(quint8(FormKind::Int32));
    appendLE32(m_data, value);
}

void FormWriter::writeBoolean(bool value)
{
    writeKind(quint8(value ? FormKind::True : FormKind::False));
}

void FormWriter::writeBytes(const QByteArray& bytes)
{
    // 255 bytes still fit the one-byte length; from 256 on the length takes four bytes.
    if (bytes.size() <= 255) {
        writeKind(quint8(FormKind::String));
        writeShortString(bytes);
    } else {
        writeKind(quint8(FormKind::LongString));
        appendLE32(m_data, quint32(bytes.size()));
        m_data.append(bytes);
    }
}

void FormWriter::writeText(const QString& text, bool wide)
{
    QByteArray bytes;
    if (!wide && Cp1251::encode(text, &bytes)) {
        writeBytes(bytes);
        return;
    }
    writeKind(quint8(FormKind::WideText));
    // The length counts UTF-16 units, not bytes or characters: a surrogate pair counts as 2 and
    // fills four bytes.
    appendLE32(m_data, quint32(text.size()));
    for (QChar c : text) {
        char b[2];
        qToLittleEndian(quint16(c.unicode()), b);
        m_data.append(b, 2);
    }
}

void FormWriter::writeIdentifier(const QByteArray& identifier)
{
    if (!isFormIdentifier(identifier.constData(), identifier.size()))
        throw FormStreamError("form writer: '" + identifier.left(300).toStdString() + "' is not a valid identifier");
    writeKind(quint8(FormKind::Identifier));
    writeShortString(identifier);
}

void FormWriter::writeValue(const FormValue& value) { writeValueAt(value, 0); }

void FormWriter::writeValueAt(const FormValue& value, int level)
{
    switch (value.type) {
    case FormValue::Type::Integer:
        if (value.isUnsigned)
            writeUnsigned(quint32(value.integer));
        else
            writeInteger(value.integer);
        break;
    case FormValue::Type::Boolean: writeBoolean(value.boolean); break;
    case FormValue::Type::Bytes: writeBytes(value.bytes); break;
    case FormValue::Type::Text: writeText(value.text, value.wide); break;
    case FormValue::Type::Identifier: writeIdentifier(value.bytes); break;
    case FormValue::Type::Collection:
        // Checked before the kind byte, so a refused collection adds nothing of its own.
        checkLevel(level + 1);
        writeCollectionStart();
        for (const FormProperties& item : value.items) {
            mark();
            writeItemStart();
            writePropertiesAt(item, level + 1);
        }
        mark();
        writeListEnd();
        break;
    }
}

void FormWriter::writeProperties(const FormProperties& properties) { writePropertiesAt(properties, 0); }

void FormWriter::writePropertiesAt(const FormProperties& properties, int level)
{
    for (const auto& [name, value] : properties) {
        // The mark falls on the name, so a value's offset covers its name as well.
        mark();
        writeName(name);
        writeValueAt(value, level);
    }
    mark();
    writeListEnd();
}

void FormWriter::writeObject(const FormObject& object) { writeObjectAt(object, 0); }

void FormWriter::writeObjectAt(const FormObject& object, int level)
{
    checkLevel(level);
    mark();
    writeObjectStart(object.className, object.name);
    // Values stay at the object's level; only child objects and collections go one deeper. This
    // call also writes the first of the object's two end marks.
    writePropertiesAt(object.properties, level);
    for (const FormObject& child : object.children)
        writeObjectAt(child, level + 1);
    mark();
    writeListEnd();
}

QByteArray FormWriter::writeForm(const FormObject& root)
{
    return writeForm(root, nullptr);
}

QByteArray FormWriter::writeForm(const FormObject& root, std::vector<qsizetype>* marks)
{
    FormWriter w;
    // Offsets are appended without clearing the vector. The first one is 4, just past the
    // signature.
    w.m_marks = marks;
    w.writeSignature();
    w.writeObject(root);
    return w.m_data;
}
