#include "WavWriter.h"

// Qt
#include <QByteArray>
#include <QtEndian>

namespace {

QByteArray le16(int value)
{
    char bytes[2];
    qToLittleEndian<quint16>(quint16(value), bytes);
    return QByteArray(bytes, 2);
}

QByteArray le32(int value)
{
    char bytes[4];
    qToLittleEndian<quint32>(quint32(value), bytes);
    return QByteArray(bytes, 4);
}

} // namespace

QByteArray WavWriter::write(const QByteArray& samples, int sampleRate, int padBytes)
{
    QByteArray format;
    format += le16(1);          // PCM
    format += le16(1);          // mono
    format += le32(sampleRate);
    format += le32(sampleRate); // bytes per second
    format += le16(1);          // block align
    format += le16(8);          // bits per sample
    format += le16(0);          // no extra format bytes

    QByteArray body("WAVE");
    appendChunk(body, "fmt ", format);
    if (padBytes > 0)
        appendChunk(body, "PAD ", QByteArray(padBytes, '\0'));
    appendChunk(body, "fact", le32(int(samples.size())));
    appendChunk(body, "data", samples);

    QByteArray out("RIFF");
    out += le32(int(body.size()));
    out += body;
    return out;
}

void WavWriter::appendChunk(QByteArray& out, const char* id, const QByteArray& body)
{
    out.append(id, 4);
    out += le32(int(body.size()));
    out += body;
    if (body.size() % 2 != 0)
        out.append('\0'); // chunks start on even offsets
}
