// Formats of the stored assets: sizes, depths and resolutions shared by the generator and the store.
#pragma once

namespace AssetCatalogue {

// One stored picture format: an uncompressed bottom-up device-independent bitmap.
struct PictureFormat
{
    int width;
    int height;
    int bitsPerPixel;   // 24 (blue, green, red) or 8 (linear grey palette)
    int pixelsPerMetre;
    bool fileHeader;    // complete bitmap file rather than a bare DIB

    constexpr int rowBytes() const { return ((width * bitsPerPixel + 31) / 32) * 4; }
    constexpr int paletteEntries() const { return bitsPerPixel == 8 ? 256 : 0; }
    constexpr int paletteBytes() const { return paletteEntries() * 4; }
    constexpr int pixelBytes() const { return rowBytes() * height; }
    constexpr int dibBytes() const { return InfoHeaderBytes + paletteBytes() + pixelBytes(); }
    constexpr int storedBytes() const { return (fileHeader ? FileHeaderBytes : 0) + dibBytes(); }

    static constexpr int FileHeaderBytes = 14;
    static constexpr int InfoHeaderBytes = 40;
};

constexpr int Dpi72 = 2834;
constexpr int Dpi96 = 3780;

constexpr PictureFormat Clear{600, 480, 24, Dpi72, false};
constexpr PictureFormat Fuzzy{600, 480, 8, Dpi72, false};
constexpr PictureFormat Sprite{60, 60, 24, Dpi96, false};
constexpr PictureFormat Cover{617, 497, 24, Dpi72, true};
constexpr PictureFormat About{96, 96, 24, Dpi72, true};

static_assert(Clear.dibBytes() == 864040, "clear picture size");
static_assert(Fuzzy.dibBytes() == 289064, "obscured picture size");
static_assert(Sprite.dibBytes() == 10840, "sprite size");
static_assert(Cover.storedBytes() == 920498, "cover size");

// the cover's photograph sits inside a black frame
constexpr int CoverFrameX = 4;
constexpr int CoverFrameY = 3;

constexpr int PictureCount = 7;
constexpr int VariantCount = 4;

// sounds: RIFF WAVE, PCM, mono, 8-bit unsigned
constexpr int SampleRate = 22050;
constexpr int Sound1Samples = 6690;
constexpr int Sound2Samples = 8965;
constexpr int Sound3Samples = 28770;
constexpr int Sound1PadBytes = 4044;

constexpr int IconSize = 32;
// the scalable icon's renders, "ICON<size>.png", for the window icon above 32 px and the icon theme
constexpr int IconRenderSizes[] = {32, 48, 64, 128, 256};

} // namespace AssetCatalogue
