/*
 * Reads a form stream through one position that moves forward over the bytes. The small readers
 * check the kind byte and the bytes left before they move, and the recursive ones build values,
 * property lists and objects out of them, passing a nesting level down. Every error goes through
 * fail, which names a text line when line marks were given and a byte offset otherwise. A caller
 * starting at the head of a stream reads the signature before the object, as readForm does.
 */
#include "kit/formstream/FormReader.h"

#include "kit/formstream/Cp1251.h"
#include "kit/formstream/FormStreamError.h"

#include <QtEndian>

#include <algorithm>
#include <iterator>

namespace {
std::string kindText(quint8 kind)
{
    return std::string(formKindName(kind)) + " (kind " + std::to_string(kind) + ")";
}
} // namespace

FormReader::FormReader(QByteArray data) : m_data(std::move(data)) {}

FormReader::FormReader(QByteArray data, FormLines lines) : m_data(std::move(data)), m_lines(std::move(lines)) {}

int FormReader::lineOf(qsizetype offset) const
{
    // the line of the last mark at or before the offset
    auto after = std::upper_bound(m_lines.begin(), m_lines.end(), offset,
                                  [](qsizetype o, const std::pair<qsizetype, int>& mark) { return o < mark.first; });
    return after == m_lines.begin() ? 1 : std::prev(after)->second;
}

QString FormReader::placeOf(qsizetype offset) const
{
    if (m_lines.empty())
        return QStringLiteral("at offset %1").arg(offset);
    return QStringLiteral("line %1").arg(lineOf(offset));
}

void FormReader::fail(const std::string& what, qsizetype at) const
{
    if (!m_lines.empty())
        throw FormStreamError::onLine("form text: " + what, lineOf(at));
    throw FormStreamError::atOffset("form stream: " + what, at);
}

void FormReader::need(qsizetype count, const char* what) const
{
    // Comparing with the bytes left avoids the sum m_pos + count, which a huge count could
    // overflow.
    const qsizetype left = m_data.size() - m_pos;
    if (count > left) {
        fail(std::string("truncated ") + what + ": " + std::to_string(count) + " bytes needed, "
                 + std::to_string(left) + " left",
             m_pos);
    }
}

quint8 FormReader::peekByte(const char* what) const
{
    if (atEnd())
        fail(std::string("expected ") + what + ", found the end of the data", m_pos);
    return quint8(m_data[m_pos]);
}

void FormReader::enterLevel(int level) const
{
    if (level > FormMaxNesting)
        fail("nesting deeper than " + std::to_string(FormMaxNesting) + " levels", m_pos);
}

void FormReader::readSignature()
{
    if (m_data.size() - m_pos < 4 || m_data.mid(m_pos, 4) != "TPF0")
        fail("expected the signature TPF0", m_pos);
    m_pos += 4;
}

quint32 FormReader::readLE32(const char* what)
{
    need(4, what);
    const quint32 v = qFromLittleEndian<quint32>(m_data.constData() + m_pos);
    m_pos += 4;
    return v;
}

QByteArray FormReader::takeBytes(qsizetype count, const char* what)
{
    need(count, what);
    QByteArray out = m_data.mid(m_pos, count);
    m_pos += count;
    return out;
}

QByteArray FormReader::readShortString(const char* what)
{
    // A missing length byte is reported as "expected ... found the end of the data", a body that
    // is too short as "truncated".
    const quint8 length = peekByte(what);
    ++m_pos;
    return takeBytes(length, what);
}

QByteArray FormReader::readName()
{
    // Taken before the length byte, so the error points to where the name starts and not behind
    // it.
    const qsizetype at = m_pos;
    QByteArray name = readShortString("a name");
    if (!isFormName(name.constData(), name.size()))
        fail("expected a name (letters, digits, '_' and dots)", at);
    return name;
}

QByteArray FormReader::readObjectName()
{
    const qsizetype at = m_pos;
    QByteArray name = readShortString("an object name");
    // An empty name, a lone zero length byte, stands for an unnamed object.
    if (!name.isEmpty() && !isFormName(name.constData(), name.size()))
        fail("expected an object name (letters, digits, '_' and dots)", at);
    return name;
}

FormKind FormReader::nextKind() const
{
    const quint8 kind = peekByte("a value kind");
    if (!isFormKind(kind))
        fail("unknown value kind " + std::to_string(kind), m_pos);
    return FormKind(kind);
}

FormKind FormReader::readKind()
{
    const FormKind kind = nextKind();
    ++m_pos;
    return kind;
}

FormKind FormReader::expectKind(std::initializer_list<FormKind> kinds, const char* what)
{
    // The position moves on a match alone; on a mismatch the error names the offending byte, and
    // the reader still stands on it.
    const quint8 kind = peekByte(what);
    for (FormKind k : kinds) {
        if (quint8(k) == kind) {
            ++m_pos;
            return k;
        }
    }
    fail(std::string("expected ") + what + ", found " + kindText(kind), m_pos);
}

// In a value list the byte seen here is the length of the next name, at least 1 for a valid name,
// so 0 can mean nothing but the end.
bool FormReader::endOfList() const { return peekByte("a value or an end mark") == quint8(FormKind::End); }
void FormReader::readListEnd() { expectKind({FormKind::End}, "an end mark"); }
void FormReader::readItemStart() { expectKind({FormKind::ItemStart}, "an item start"); }
void FormReader::readCollectionStart() { expectKind({FormKind::Collection}, "a collection"); }

qint32 FormReader::readInteger()
{
    switch (expectKind({FormKind::Int8, FormKind::Int16, FormKind::Int32}, "an integer")) {
    case FormKind::Int8: {
        need(1, "8-bit integer");
        // The cast through qint8 extends the sign: byte 0xFF gives -1, not 255.
        return qint8(m_data[m_pos++]);
    }
    case FormKind::Int16: {
        need(2, "16-bit integer");
        const qint16 v = qFromLittleEndian<qint16>(m_data.constData() + m_pos);
        m_pos += 2;
        return v;
    }
    default:
        // Values above 2147483647 come out negative here with their bits intact; readUnsigned
        // turns them back.
        return qint32(readLE32("32-bit integer"));
    }
}

bool FormReader::readBoolean()
{
    return expectKind({FormKind::False, FormKind::True}, "a boolean") == FormKind::True;
}

QByteArray FormReader::readStringBody(FormKind kind)
{
    if (kind == FormKind::String)
        return readShortString("string");
    const quint32 length = readLE32("long string length");
    return takeBytes(qsizetype(length), "long string");
}

QString FormReader::readWideBody()
{
    const quint32 count = readLE32("wide text count");
    // Checked before the text is allocated, so a false count fails here instead of reserving
    // memory for it. A count of 3 needs 6 bytes.
    need(qsizetype(count) * 2, "wide text");
    QString text(qsizetype(count), Qt::Uninitialized);
    QChar* out = text.data();
    for (quint32 i = 0; i < count; ++i) {
        out[i] = QChar(qFromLittleEndian<quint16>(m_data.constData() + m_pos));
        m_pos += 2;
    }
    return text;
}

QByteArray FormReader::readBytes()
{
    return readStringBody(expectKind({FormKind::String, FormKind::LongString}, "a string"));
}

QString FormReader::readText()
{
    const FormKind kind = expectKind({FormKind::String, FormKind::LongString, FormKind::WideText}, "a text");
    if (kind == FormKind::WideText)
        return readWideBody();
    return Cp1251::decode(readStringBody(kind));
}

QByteArray FormReader::readIdentifier()
{
    expectKind({FormKind::Identifier}, "an identifier");
    const qsizetype at = m_pos;
    QByteArray word = readShortString("identifier");
    if (!isFormIdentifier(word.constData(), word.size()))
        fail("expected an identifier (letters, digits, '_' and dots, not True or False)", at);
    return word;
}

void FormReader::skipValue() { skipValueAt(0); }

void FormReader::skipValueAt(int level)
{
    // nextKind does not consume the byte, so this offset still finds the kind for the message in
    // the last case.
    const qsizetype at = m_pos;
    switch (nextKind()) {
    case FormKind::Int8: case FormKind::Int16: case FormKind::Int32: readInteger(); break;
    case FormKind::False: case FormKind::True: ++m_pos; break;
    case FormKind::String: case FormKind::LongString: {
        // Strings are passed over by their length alone, without copying their bytes.
        const FormKind kind = readKind();
        if (kind == FormKind::String) {
            const quint8 length = peekByte("string");
            ++m_pos;
            need(length, "string");
            m_pos += length;
        } else {
            const quint32 length = readLE32("long string length");
            need(qsizetype(length), "long string");
            m_pos += qsizetype(length);
        }
        break;
    }
    case FormKind::WideText: {
        ++m_pos;
        const quint32 count = readLE32("wide text count");
        need(qsizetype(count) * 2, "wide text");
        m_pos += qsizetype(count) * 2;
        break;
    }
    case FormKind::Identifier: readIdentifier(); break;
    case FormKind::Collection:
        // A collection lies one level below its owner; the limit bounds the recursion, and with it
        // the stack that nested data can use up.
        enterLevel(level + 1);
        ++m_pos;
        while (!endOfList()) {
            readItemStart();
            while (!endOfList()) {
                readName();
                skipValueAt(level + 1);
            }
            // Passes the item's end mark; the one after the outer loop passes the collection's.
            ++m_pos;
        }
        ++m_pos;
        break;
    case FormKind::End: case FormKind::ItemStart:
        fail("expected a value, found " + kindText(quint8(m_data[at])), at);
    }
}

FormValue FormReader::readValue() { return readValueAt(0); }

FormValue FormReader::readValueAt(int level)
{
    const qsizetype at = m_pos;
    switch (nextKind()) {
    case FormKind::Int8: case FormKind::Int16: return FormValue::fromInteger(readInteger());
    case FormKind::Int32: {
        // a pattern that would fit a smaller kind as a signed value was written as unsigned
        const qint32 v = readInteger();
        // The bytes FF FF FF FF read as -1 and become 4294967295, whereas -40000 needs four bytes
        // even as a signed value and stays signed.
        return v < 0 && v >= -32768 ? FormValue::fromUnsigned(quint32(v)) : FormValue::fromInteger(v);
    }
    case FormKind::False: case FormKind::True: return FormValue::fromBoolean(readBoolean());
    case FormKind::String: case FormKind::LongString: return FormValue::fromBytes(readBytes());
    case FormKind::WideText: return FormValue::fromWideText(readText());
    case FormKind::Identifier: return FormValue::fromIdentifier(readIdentifier());
    case FormKind::Collection: {
        enterLevel(level + 1);
        ++m_pos;
        std::vector<FormProperties> items;
        // Each round takes an item start and then a property list, which consumes the item's own
        // end mark; the mark left over closes the collection.
        while (!endOfList()) {
            readItemStart();
            items.push_back(readPropertiesAt(level + 1));
        }
        ++m_pos;
        return FormValue::fromItems(std::move(items));
    }
    case FormKind::End: case FormKind::ItemStart:
        break;
    }
    fail("expected a value, found " + kindText(quint8(m_data[at])), at);
}

FormProperties FormReader::readProperties() { return readPropertiesAt(0); }

FormProperties FormReader::readPropertiesAt(int level)
{
    FormProperties properties;
    while (!endOfList()) {
        QByteArray name = readName();
        FormValue value = readValueAt(level);
        if (m_integerTyping && value.type == FormValue::Type::Integer) {
            // A name the typing knows overrides the guess made from the kind. The flag changes and
            // the 32 bits do not: 4294967295 under a signed name becomes -1 again.
            switch (m_integerTyping(name)) {
            case FormIntegerType::Signed: value.isUnsigned = false; break;
            case FormIntegerType::Unsigned: value.isUnsigned = true; break;
            case FormIntegerType::Either: break;
            }
        }
        properties.emplace_back(std::move(name), std::move(value));
    }
    ++m_pos;
    return properties;
}

FormObject FormReader::readObject() { return readObjectAt(0); }

FormObject FormReader::readObjectAt(int level)
{
    // The root is level 0, so 64 levels below it are accepted. Objects and collections share the
    // count: a collection in an object at level 3 is at level 4.
    enterLevel(level);
    FormObject object;
    const qsizetype at = m_pos;
    object.className = readShortString("a class name");
    if (!isFormName(object.className.constData(), object.className.size()))
        fail("expected a class name (letters, digits, '_' and dots)", at);
    object.name = readObjectName();
    object.properties = readPropertiesAt(level);
    // Owned objects have no start mark. Each begins with the length of its class name, which
    // cannot be 0 in valid data, so a 0 here is the end mark.
    while (peekByte("an owned object or an end mark") != quint8(FormKind::End))
        object.children.push_back(readObjectAt(level + 1));
    ++m_pos;
    return object;
}

FormObject FormReader::readForm(const QByteArray& data, FormIntegerTyping typing)
{
    FormReader reader(data);
    // Must come before readObject, because integers are typed while their property list is read.
    reader.setIntegerTyping(typing);
    reader.readSignature();
    FormObject root = reader.readObject();
    if (!reader.atEnd())
        reader.fail("unexpected data after the object's end", reader.m_pos);
    return root;
}
