// Wraps 8-bit unsigned mono samples in a RIFF WAVE file: "fmt " (18 bytes), optional "PAD ", "fact", "data".
#pragma once

class QByteArray;

class WavWriter
{
public:
    // padBytes > 0 adds a zero-filled "PAD " chunk of that size between "fmt " and "fact"
    static QByteArray write(const QByteArray& samples, int sampleRate, int padBytes = 0);

private:
    static void appendChunk(QByteArray& out, const char* id, const QByteArray& body);
};
