#include "data/pictures/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pictures {

Color Rgb(int r, int g, int b, float a) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a}; }

Color Mix(const Color& x, const Color& y, float t) {
    return Color{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Shape Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        const float u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1.0f;
    };
}

Shape Rect(float x0, float y0, float x1, float y1) {
    return [=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

Shape RoundRect(float x0, float y0, float x1, float y1, float radius) {
    return [=](float x, float y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
        const float cx = std::clamp(x, x0 + radius, x1 - radius), cy = std::clamp(y, y0 + radius, y1 - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}

Shape Polygon(std::vector<std::pair<float, float>> points) {
    return [points](float x, float y) {
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto [xi, yi] = points[i];
            const auto [xj, yj] = points[j];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
        }
        return inside;
    };
}

Shape Line(float x0, float y0, float x1, float y1, float thickness) {
    return [=](float x, float y) {
        const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
        float t = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0;
        t = std::clamp(t, 0.0f, 1.0f);
        const float px = x0 + t * dx - x, py = y0 + t * dy - y;
        return px * px + py * py <= thickness * thickness / 4;
    };
}

Shape Union(Shape a, Shape b) {
    return [a, b](float x, float y) { return a(x, y) || b(x, y); };
}

Shape Minus(Shape a, Shape b) {
    return [a, b](float x, float y) { return a(x, y) && !b(x, y); };
}

Paint Solid(Color c) {
    return [c](float, float) { return c; };
}

Paint Gradient(float x0, float y0, Color c0, float x1, float y1, Color c1) {
    return [=](float x, float y) {
        const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
        const float t = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f) : 0.0f;
        return Mix(c0, c1, t);
    };
}

Canvas::Canvas(int width, int height, Color background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, background) {}

namespace {

// Source over destination, both with straight alpha.
Color Over(const Color& src, const Color& dst) {
    const float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return Color{};
    auto channel = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    return Color{channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), a};
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutInfoHeader(std::vector<uint8_t>& out, int width, int height, int bits, uint32_t imageBytes) {
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bits));
    Put32(out, 0);  // BI_RGB
    Put32(out, imageBytes);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
}

}  // namespace

void Canvas::Fill(const Shape& shape, const Paint& paint) {
    constexpr int kSamples = 4;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    if (shape(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples)) ++hits;
            if (hits == 0) continue;
            Color c = paint(x + 0.5f, y + 0.5f);
            c.a *= float(hits) / (kSamples * kSamples);
            Color& dst = pixels_[static_cast<size_t>(y) * width_ + x];
            dst = Over(c, dst);
        }
    }
}

void Canvas::Shadow(const Shape& shape, float dx, float dy, float opacity) {
    // Three widening rings of falling opacity make the blur.
    for (int ring = 3; ring >= 1; --ring) {
        const float grow = ring * 0.8f;
        Shape spread = [shape, dx, dy, grow](float x, float y) {
            return shape(x - dx, y - dy) || shape(x - dx - grow, y - dy) || shape(x - dx + grow, y - dy) ||
                   shape(x - dx, y - dy - grow) || shape(x - dx, y - dy + grow);
        };
        Fill(spread, Color{0, 0, 0, opacity / (ring + 1)});
    }
}

std::vector<uint8_t> Canvas::BgraBottomUp() const {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(width_) * height_ * 4);
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            const Color& c = At(x, y);
            out.push_back(Byte(c.b));
            out.push_back(Byte(c.g));
            out.push_back(Byte(c.r));
            out.push_back(Byte(c.a));
        }
    }
    return out;
}

std::vector<uint8_t> Canvas::BgrBottomUp(Color background) const {
    background.a = 1;
    std::vector<uint8_t> out;
    const int stride = (width_ * 3 + 3) / 4 * 4;
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            const Color c = Over(At(x, y), background);
            out.push_back(Byte(c.b));
            out.push_back(Byte(c.g));
            out.push_back(Byte(c.r));
        }
        for (int pad = width_ * 3; pad < stride; ++pad) out.push_back(0);
    }
    return out;
}

namespace {

std::vector<uint8_t> EncodeBmp(int width, int height, int bits, const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> out{'B', 'M'};
    Put32(out, static_cast<uint32_t>(14 + 40 + pixels.size()));
    Put32(out, 0);
    Put32(out, 14 + 40);
    PutInfoHeader(out, width, height, bits, static_cast<uint32_t>(pixels.size()));
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

}  // namespace

std::vector<uint8_t> EncodeBmp32(const Canvas& canvas) {
    return EncodeBmp(canvas.Width(), canvas.Height(), 32, canvas.BgraBottomUp());
}

std::vector<uint8_t> EncodeBmp24(const Canvas& canvas, Color background) {
    return EncodeBmp(canvas.Width(), canvas.Height(), 24, canvas.BgrBottomUp(background));
}

std::vector<uint8_t> EncodeIco(const std::vector<const Canvas*>& images) {
    std::vector<std::vector<uint8_t>> entries;
    for (const Canvas* c : images) {
        std::vector<uint8_t> e;
        const std::vector<uint8_t> pixels = c->BgraBottomUp();
        const int maskStride = (c->Width() + 31) / 32 * 4;
        // The AND mask: set where the picture is fully transparent.
        std::vector<uint8_t> mask(static_cast<size_t>(maskStride) * c->Height(), 0);
        for (int y = 0; y < c->Height(); ++y)
            for (int x = 0; x < c->Width(); ++x)
                if (c->At(x, c->Height() - 1 - y).a <= 0)
                    mask[static_cast<size_t>(y) * maskStride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        PutInfoHeader(e, c->Width(), c->Height() * 2, 32, static_cast<uint32_t>(pixels.size() + mask.size()));
        e.insert(e.end(), pixels.begin(), pixels.end());
        e.insert(e.end(), mask.begin(), mask.end());
        entries.push_back(std::move(e));
    }
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);  // icon
    Put16(out, static_cast<uint32_t>(images.size()));
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        out.push_back(static_cast<uint8_t>(images[i]->Width() >= 256 ? 0 : images[i]->Width()));
        out.push_back(static_cast<uint8_t>(images[i]->Height() >= 256 ? 0 : images[i]->Height()));
        out.push_back(0);  // no palette
        out.push_back(0);
        Put16(out, 1);   // planes
        Put16(out, 32);  // bits per pixel
        Put32(out, static_cast<uint32_t>(entries[i].size()));
        Put32(out, offset);
        offset += static_cast<uint32_t>(entries[i].size());
    }
    for (const auto& e : entries) out.insert(out.end(), e.begin(), e.end());
    return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace pictures
