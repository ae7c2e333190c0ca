// Writes a binary form stream piece by piece.
#pragma once

#include "kit/formstream/FormObject.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Appends to an in-memory stream. Integers take the smallest kind that holds them; text takes 1251
// bytes when every character has one, wide text otherwise. Whatever this writer produces, FormReader
// reads back and the text notation carries over unchanged. Refused input (an invalid name, nesting
// deeper than FormMaxNesting) throws FormStreamError and leaves what was written before it.
class FormWriter
{
public:
    const QByteArray& data() const { return m_data; }
    qsizetype size() const { return m_data.size(); }
    // Room for that many bytes, so that a stream of about a known size grows in place.
    void reserve(qsizetype size) { m_data.reserve(size); }
    // Drops what was written from that offset on (to write something else there instead).
    void truncate(qsizetype size) { m_data.truncate(size); }

    void writeSignature();
    // A class, object or value name: length byte and characters, no kind. Object names may be empty.
    void writeName(const QByteArray& name);
    // Class name and object name of an object; its values, an end mark, owned objects and an end mark follow.
    void writeObjectStart(const QByteArray& className, const QByteArray& objectName);

    void writeListEnd();
    void writeItemStart();
    void writeCollectionStart();

    void writeInteger(qint32 value);
    // Below 2^31 as writeInteger; from 2^31 up always kind 4 with the 32-bit pattern.
    void writeUnsigned(quint32 value);
    void writeBoolean(bool value);
    void writeBytes(const QByteArray& bytes);
    // Code page 1251 bytes when every character has one, else wide text; wide text always when wide.
    void writeText(const QString& text, bool wide = false);
    void writeIdentifier(const QByteArray& identifier);

    void writeValue(const FormValue& value);
    // Name and value of each, then the end mark.
    void writeProperties(const FormProperties& properties);
    void writeObject(const FormObject& object);

    // "TPF0" and the object.
    static QByteArray writeForm(const FormObject& root);
    // The same, and the offset at which each object, value, item and end mark starts, in the
    // order they are written: the order in which the form text names them.
    static QByteArray writeForm(const FormObject& root, std::vector<qsizetype>* marks);

private:
    void writeKind(quint8 kind);
    void writeShortString(const QByteArray& bytes);
    void writeValueAt(const FormValue& value, int level);
    void writePropertiesAt(const FormProperties& properties, int level);
    void writeObjectAt(const FormObject& object, int level);

    void mark();

    QByteArray m_data;
    std::vector<qsizetype>* m_marks = nullptr;
};
