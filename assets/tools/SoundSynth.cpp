/*
 * Computes each sound as a wave of doubles, one value per sample, and passes it to quantised,
 * which scales it to a chosen peak and converts it to bytes. Because of that scaling, only the
 * proportions inside a wave matter, not its absolute size. The two noisy sounds use fixed seeds
 * and draw once per sample, so an added draw would change the rest of the sound.
 */
#include "assets/tools/SoundSynth.h"
#include "assets/tools/SeededNoise.h"

// assets
#include "assets/AssetCatalogue.h"

// Qt
#include <QByteArray>

// std
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double Rate = AssetCatalogue::SampleRate;
constexpr double Pi = 3.14159265358979323846;

} // namespace

QByteArray SoundSynth::knock()
{
    const int count = AssetCatalogue::Sound1Samples;
    SeededNoise noise(0x5011D1);
    std::vector<double> wave(std::size_t(count), 0.0);
    double low = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = i / Rate;
        // a body thump under a burst of filtered noise, dying away over the first fifth of a second
        low += 0.35 * (noise.signedUnit() - low);
        const double thump = std::sin(2.0 * Pi * 170.0 * t) * std::exp(-t / 0.05);
        const double rattle = low * 2.2 * std::exp(-t / 0.045);
        // The 1.5 ms rise starts the wave at zero, which avoids a click.
        const double attack = std::min(1.0, t / 0.0015);
        // Fades to exact silence between 0.17 s and 0.20 s; at 0.185 s the factor is 0.5.
        const double tail = t < 0.17 ? 1.0 : std::max(0.0, 1.0 - (t - 0.17) / 0.03);
        wave[std::size_t(i)] = (0.8 * thump + rattle) * attack * tail;
    }
    // A positive extreme comes to about 255.5 and is clamped to 255 in quantised.
    return quantised(wave.data(), count, 127.5);
}

QByteArray SoundSynth::swish()
{
    const int count = AssetCatalogue::Sound2Samples;
    const double length = count / Rate;
    SeededNoise noise(0x5011D2);
    std::vector<double> wave(std::size_t(count), 0.0);
    double band = 0.0;
    double lower = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = i / Rate;
        // the noise band sweeps upward, as a brush stroke does
        const double cut = 0.08 + 0.35 * (t / length);
        // A larger cut follows the noise faster and lets higher frequencies through; it climbs
        // from 0.08 to 0.43. Subtracting the slow follower below removes the low rumble.
        band += cut * (noise.signedUnit() - band);
        lower += 0.02 * (band - lower);
        const double envelope = std::sin(Pi * t / length) * std::exp(-2.5 * t / length);
        wave[std::size_t(i)] = (band - lower) * envelope;
    }
    return quantised(wave.data(), count, 64.0);
}

QByteArray SoundSynth::whistle()
{
    const int count = AssetCatalogue::Sound3Samples;
    const double length = count / Rate;
    const double from = 300.0;
    const double to = 5000.0;
    std::vector<double> wave(std::size_t(count), 0.0);
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = i / Rate;
        // Equal times give equal pitch ratios, so halfway through the tone is at about 1225 Hz,
        // not 2650.
        const double frequency = from * std::pow(to / from, t / length);
        // The phase is summed step by step because the frequency changes; sin(2 * Pi * frequency *
        // t) would run through the wrong pitches.
        phase += 2.0 * Pi * frequency / Rate;
        const double attack = std::min(1.0, t / 0.01);
        const double release = std::min(1.0, (length - t) / 0.02);
        const double fade = 1.0 - 0.8 * (t / length);
        wave[std::size_t(i)] = std::sin(phase) * attack * release * fade;
    }
    return quantised(wave.data(), count, 110.0);
}

QByteArray SoundSynth::quantised(const double* wave, int count, double peak)
{
    double largest = 0.0;
    for (int i = 0; i < count; ++i)
        largest = std::max(largest, std::abs(wave[i]));
    // A wave of zeros has no peak to scale by; scale 0 turns it into plain silence, 128.
    const double scale = largest > 0.0 ? peak / largest : 0.0;
    QByteArray samples(count, char(128));
    for (int i = 0; i < count; ++i)
        samples[i] = char(std::clamp(std::lround(128.0 + wave[i] * scale), 0L, 255L));
    return samples;
}
