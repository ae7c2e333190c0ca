// Synthesises the three game sounds as 8-bit unsigned mono samples at 22,050 Hz (128 is silence).
#pragma once

class QByteArray;

class SoundSynth
{
public:
    // short loud noisy knock, reaching full scale and dying away after about 0.2 s
    static QByteArray knock();
    // softer noisy swish peaking at about half scale
    static QByteArray swish();
    // whistle gliding up from about 300 Hz to about 5 kHz while fading
    static QByteArray whistle();

private:
    // scales so the largest deviation from silence is `peak` and quantises around 128
    static QByteArray quantised(const double* wave, int count, double peak);
};
