// A float grey picture with the filters the obscured pictures are made of.
#pragma once

#include <cstdint>
#include <vector>

class QImage;

class GreyPlane
{
public:
    GreyPlane(int width, int height, float fill = 0.0f);

    // luma (0 black .. 255 white) of a colour picture
    static GreyPlane fromImage(const QImage& image);
    // smooth value noise in [-1, 1] with features about cellSize pixels wide
    static GreyPlane valueNoise(int width, int height, int cellSize, std::uint64_t seed);
    // independent noise per pixel, uniform in [0, 1)
    static GreyPlane whiteNoise(int width, int height, std::uint64_t seed);

    int width() const { return m_width; }
    int height() const { return m_height; }
    float at(int x, int y) const { return m_values[std::size_t(y) * m_width + x]; }
    float& at(int x, int y) { return m_values[std::size_t(y) * m_width + x]; }
    // bilinear sample with the border repeated outward
    float sample(float x, float y) const;
    double mean() const;

    // approximately Gaussian: three box passes of the given radius
    GreyPlane blurred(int radius, int passes = 3) const;
    // grey erosion: every pixel takes the darkest value within the square of the radius
    GreyPlane darkestAround(int radius) const;
    // moved along the field (dx, dy)
    GreyPlane displaced(const GreyPlane& dx, const GreyPlane& dy, float amount) const;

private:
    void boxPassHorizontal(std::vector<float>& out, int radius) const;

    int m_width;
    int m_height;
    std::vector<float> m_values;
};
