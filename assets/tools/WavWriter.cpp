/*
 * Assembles the chunks in a separate body first, because the RIFF header in front must state the
 * body's length.
 */
#include "assets/tools/WavWriter.h"

#include "assets/LittleEndian.h"

// Qt
#include <QByteArray>

using LittleEndian::append16;
using LittleEndian::append32;

QByteArray WavWriter::write(const QByteArray& samples, int sampleRate, int padBytes)
{
    QByteArray format;
    append16(format, 1);          // PCM
    append16(format, 1);          // mono
    append32(format, sampleRate);
    append32(format, sampleRate); // bytes per second
    append16(format, 1);          // block align
    append16(format, 8);          // bits per sample
    append16(format, 0);          // no extra format bytes

    QByteArray body("WAVE");
    appendChunk(body, "fmt ", format);
    if (padBytes > 0)
        appendChunk(body, "PAD ", QByteArray(padBytes, '\0'));
    QByteArray sampleCount;
    // With one byte per sample and one channel, the byte count is also the sample count.
    append32(sampleCount, int(samples.size()));
    appendChunk(body, "fact", sampleCount);
    appendChunk(body, "data", samples);

    QByteArray out("RIFF");
    // The length covers "WAVE" and the chunks but not the eight bytes of "RIFF" and the length
    // itself.
    append32(out, int(body.size()));
    out += body;
    return out;
}

void WavWriter::appendChunk(QByteArray& out, const char* id, const QByteArray& body)
{
    out.append(id, 4);
    // The stored length leaves out the padding byte: a 3-byte body records 3 but takes up 4.
    append32(out, int(body.size()));
    out += body;
    if (body.size() % 2 != 0)
        out.append('\0'); // chunks start on even offsets
}
