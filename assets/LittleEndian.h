// Little-endian fields of the stored pictures, icons and sounds.
#pragma once

#include <QByteArray>
#include <QtEndian>

namespace LittleEndian {

inline void append16(QByteArray& out, int value)
{
    char bytes[2];
    qToLittleEndian<quint16>(quint16(value), bytes);
    out.append(bytes, 2);
}

inline void append32(QByteArray& out, int value)
{
    char bytes[4];
    qToLittleEndian<quint32>(quint32(value), bytes);
    out.append(bytes, 4);
}

// Fields read at offsets the caller has checked to lie inside the bytes.
inline quint16 read16(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

inline quint32 read32(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

// Overwrites a field at an offset the caller has checked.
inline void write16(QByteArray& bytes, int offset, int value)
{
    qToLittleEndian<quint16>(quint16(value), bytes.data() + offset);
}

inline void write32(QByteArray& bytes, int offset, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + offset);
}

} // namespace LittleEndian
