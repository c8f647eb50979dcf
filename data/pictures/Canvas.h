// A small RGBA canvas with anti-aliased shapes, for the application's pictures.
// Portable: no Windows headers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pictures {

struct Color {
    float r = 0, g = 0, b = 0, a = 0;  // 0..1, straight (not premultiplied) alpha
};
Color Rgb(int r, int g, int b, float a = 1.0f);
Color Mix(const Color& x, const Color& y, float t);

// A shape: is the point (x, y) inside? Coordinates in pixels, y downwards.
using Shape = std::function<bool(float x, float y)>;
// A paint: the colour at a point.
using Paint = std::function<Color(float x, float y)>;

Shape Circle(float cx, float cy, float r);
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape Rect(float x0, float y0, float x1, float y1);
Shape RoundRect(float x0, float y0, float x1, float y1, float radius);
Shape Polygon(std::vector<std::pair<float, float>> points);
// A segment of the given thickness with round ends.
Shape Line(float x0, float y0, float x1, float y1, float thickness);
Shape Union(Shape a, Shape b);
Shape Minus(Shape a, Shape b);

Paint Solid(Color c);
// From c0 at (x0, y0) to c1 at (x1, y1).
Paint Gradient(float x0, float y0, Color c0, float x1, float y1, Color c1);

class Canvas {
public:
    Canvas(int width, int height, Color background = Color{});
    int Width() const { return width_; }
    int Height() const { return height_; }
    const Color& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    // Paints the shape over what is there, with 4 x 4 samples per pixel.
    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, Color color) { Fill(shape, Solid(color)); }
    // A soft shadow of the shape, offset down and right.
    void Shadow(const Shape& shape, float dx, float dy, float opacity);

    // Rows bottom-up, BGRA bytes, as a 32-bit DIB stores them.
    std::vector<uint8_t> BgraBottomUp() const;
    // Rows bottom-up, BGR bytes padded to 4, over an opaque background.
    std::vector<uint8_t> BgrBottomUp(Color background) const;

private:
    int width_, height_;
    std::vector<Color> pixels_;
};

// A 32-bit BMP with alpha (BITMAPINFOHEADER, BI_RGB).
std::vector<uint8_t> EncodeBmp32(const Canvas& canvas);
// A 24-bit BMP, the picture laid over `background`.
std::vector<uint8_t> EncodeBmp24(const Canvas& canvas, Color background);
// An icon file with one 32-bit image per canvas (each with its AND mask).
std::vector<uint8_t> EncodeIco(const std::vector<const Canvas*>& images);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace pictures
