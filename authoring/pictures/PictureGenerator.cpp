// Draws the pictures the authoring component ships: the default menu
// background, the still shown while a track plays and the menus' highlight
// sub-picture, all 720 x 480, 24-bit BMP.
//
//     picture_generator <output folder>
//
// Built and run on the build machine; portable C++ only.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "authoring/BitmapFileLayout.h"
#include "authoring/PageLayout.h"

namespace {

constexpr int kWidth = menu::kPageWidth;
constexpr int kHeight = menu::kNtscHeight;
constexpr float kPi = 3.14159265f;

struct Colour {
    float r, g, b;
};

Colour Mix(Colour a, Colour b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

class Picture {
public:
    Picture() : pixels_(static_cast<size_t>(kWidth) * kHeight, Colour{0, 0, 0}) {}
    // A picture that fades from `top` to `bottom`.
    static Picture VerticalGradient(Colour top, Colour bottom) {
        Picture p;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) p.At(x, y) = Mix(top, bottom, static_cast<float>(y) / (kHeight - 1));
        return p;
    }

    Colour& At(int x, int y) { return pixels_[static_cast<size_t>(y) * kWidth + x]; }

    // Blends `colour` over every pixel by the coverage the shape gives it (0 to 1).
    template <class Coverage>
    void Paint(Colour colour, Coverage coverage) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const float c = coverage(x + 0.5f, y + 0.5f);
                if (c > 0) At(x, y) = Mix(At(x, y), colour, c);
            }
    }

    bool Save(const std::string& path) const {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return false;
        const auto headers = bmp::Headers24(kWidth, kHeight);
        bool ok = std::fwrite(headers.data(), 1, headers.size(), file) == headers.size();
        std::vector<unsigned char> row(bmp::RowBytes24(kWidth), 0);
        for (int y = kHeight - 1; y >= 0 && ok; --y) {  // bottom row first
            for (int x = 0; x < kWidth; ++x) {
                const Colour& c = pixels_[static_cast<size_t>(y) * kWidth + x];
                row[3 * x + 0] = Byte(c.b);
                row[3 * x + 1] = Byte(c.g);
                row[3 * x + 2] = Byte(c.r);
            }
            ok = std::fwrite(row.data(), 1, row.size(), file) == row.size();
        }
        return std::fclose(file) == 0 && ok;
    }

private:
    static unsigned char Byte(float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 255.0f))); }
    std::vector<Colour> pixels_;
};

// Coverage of a soft disc.
auto Glow(float cx, float cy, float radius, float strength) {
    return [=](float x, float y) {
        const float d = std::hypot(x - cx, y - cy) / radius;
        return strength * std::exp(-d * d);
    };
}

// Coverage of a line `thickness` wide along a sine wave.
auto Wave(float baseline, float amplitude, float period, float phase, float thickness, float strength) {
    return [=](float x, float y) {
        const float curve = baseline + amplitude * std::sin(2 * kPi * x / period + phase);
        const float fade = Smooth(0, 120, x) * Smooth(0, 120, kWidth - x);
        return strength * fade * (1 - Smooth(thickness * 0.5f, thickness * 0.5f + 1.2f, std::fabs(y - curve)));
    };
}

// Coverage of an anti-aliased shape given by its signed distance (negative inside).
template <class Distance>
auto Solid(Distance distance) {
    return [=](float x, float y) { return std::clamp(0.5f - distance(x, y), 0.0f, 1.0f); };
}

float EllipseDistance(float x, float y, float cx, float cy, float rx, float ry, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float u = ((x - cx) * c + (y - cy) * s) / rx;
    const float v = (-(x - cx) * s + (y - cy) * c) / ry;
    return (std::sqrt(u * u + v * v) - 1) * std::min(rx, ry);
}

float BoxDistance(float x, float y, float left, float top, float right, float bottom) {
    const float dx = std::max(left - x, x - right);
    const float dy = std::max(top - y, y - bottom);
    return std::max(dx, dy);
}

// A band between two points, `half` thick on each side.
float BandDistance(float x, float y, float x0, float y0, float x1, float y1, float half) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - half;
}

// Deep blue to plum, a warm glow in a corner, faint sound waves under the
// page bar: quiet enough behind gold text everywhere the grid reaches.
Picture MenuBackground() {
    Picture p = Picture::VerticalGradient({10, 16, 40}, {34, 14, 44});
    p.Paint({70, 44, 70}, Glow(640, 40, 260, 0.45f));
    p.Paint({20, 40, 90}, Glow(80, 300, 300, 0.35f));
    const Colour line{120, 96, 40};
    p.Paint(line, Wave(22, 0, 1e9f, 0, 1.0f, 0.55f));
    p.Paint(line, Wave(414, 0, 1e9f, 0, 1.0f, 0.55f));
    p.Paint({90, 120, 200}, Wave(448, 9, 260, 0.0f, 1.6f, 0.55f));
    p.Paint({150, 90, 170}, Wave(452, 7, 180, 1.9f, 1.4f, 0.45f));
    p.Paint({200, 160, 70}, Wave(446, 5, 120, 3.1f, 1.2f, 0.40f));
    return p;
}

// The still while a track plays: teal to night blue with a pair of beamed
// eighth notes in soft gold.
Picture PlayingStill() {
    Picture p = Picture::VerticalGradient({8, 52, 66}, {10, 14, 36});
    p.Paint({60, 110, 120}, Glow(360, 220, 240, 0.5f));
    p.Paint({120, 150, 220}, Wave(400, 14, 300, 0.4f, 2.0f, 0.35f));
    p.Paint({220, 170, 90}, Wave(410, 10, 200, 2.2f, 1.6f, 0.30f));

    const Colour gold{255, 206, 84};
    const Colour shadow{0, 0, 0};
    for (int pass = 0; pass < 2; ++pass) {
        const float o = pass == 0 ? 5.0f : 0.0f;  // a soft shadow first, then the notes
        const Colour c = pass == 0 ? shadow : gold;
        const float strength = pass == 0 ? 0.35f : 1.0f;
        auto notes = [o](float x, float y) {
            x -= o;
            y -= o;
            float d = EllipseDistance(x, y, 306, 318, 34, 24, -0.35f);
            d = std::min(d, EllipseDistance(x, y, 436, 294, 34, 24, -0.35f));
            d = std::min(d, BoxDistance(x, y, 329, 140, 339, 312));
            d = std::min(d, BoxDistance(x, y, 459, 116, 469, 288));
            d = std::min(d, BandDistance(x, y, 334, 150, 464, 126, 13));
            return d;
        };
        p.Paint(c, [&](float x, float y) { return strength * Solid(notes)(x, y); });
    }
    return p;
}

// The highlight sub-picture: a plain black field with a bar under every
// button place of a menu page (the 33 grid cells and the three page bar
// labels), in one pure colour so the highlight colours map cleanly.
Picture HighlightSubPicture() {
    Picture p;
    const Colour mark{255, 255, 255};
    const menu::PageGrid grid;
    auto underline = [&](const menu::CellRect& cell) {
        for (int y = cell.bottom - 4; y < cell.bottom - 1; ++y)
            for (int x = cell.left + 6; x < cell.right - 6; ++x) p.At(x, y) = mark;
    };
    for (uint32_t entry = 1; entry <= grid.EntriesPerPage(); ++entry) underline(menu::EntryCell(entry, grid));
    for (menu::BarLabel label : {menu::BarLabel::PrevPage, menu::BarLabel::MainPage, menu::BarLabel::NextPage})
        underline(menu::BarLabelCell(label, grid));
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture_generator <output folder>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const bool ok = MenuBackground().Save(folder + "background.bmp") && PlayingStill().Save(folder + "MainBkPic.bmp") &&
                    HighlightSubPicture().Save(folder + "SubPic.bmp");
    if (!ok) std::fprintf(stderr, "picture_generator: cannot write the pictures to %s\n", folder.c_str());
    return ok ? 0 : 1;
}
