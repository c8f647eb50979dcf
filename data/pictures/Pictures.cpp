/*
 * Draws the pictures in code on Canvas objects and packs them into named file contents. Helpers
 * paint the shared motifs (badge, sheet, folder, disc, round button face), and the picture
 * functions layer glyphs over them. A fill goes over what is already there, so the order of calls
 * is the stacking order, shadows first. AllPictureFiles at the end calls the picture functions and
 * encodes their canvases.
 */
#include "data/pictures/Pictures.h"

#include <cmath>

namespace pictures {

namespace {

// These colours are set by calls to Rgb during program start-up, so draw pictures only once main
// is running, not from another file's static initialisers. Names ending in 0 and 1 are the two
// ends of a gradient, the lighter one first.
const Color kWhite = Rgb(255, 255, 255);
const Color kPaper0 = Rgb(255, 255, 255), kPaper1 = Rgb(222, 230, 240);
const Color kOutline = Rgb(92, 104, 122);
const Color kBlue0 = Rgb(88, 160, 245), kBlue1 = Rgb(24, 84, 178);
const Color kGreen0 = Rgb(112, 208, 96), kGreen1 = Rgb(34, 132, 44);
const Color kRed0 = Rgb(242, 104, 92), kRed1 = Rgb(176, 30, 28);
const Color kOrange0 = Rgb(255, 196, 88), kOrange1 = Rgb(214, 118, 12);
const Color kFolder0 = Rgb(255, 222, 120), kFolder1 = Rgb(226, 164, 36);
const Color kDisc0 = Rgb(236, 240, 246), kDisc1 = Rgb(160, 172, 190);

// A round badge in the lower right corner of a 64 x 64 picture.
constexpr float kBadgeX = 46, kBadgeY = 46, kBadgeR = 15;

// The white disc has radius 16 and the coloured one 15, which leaves a white ring one pixel wide
// between the badge and the picture beneath. The ring ends at 46 + 16 = 62, inside the 64 pixel
// canvas.
void Badge(Canvas& c, Color top, Color bottom) {
    const Shape disc = Circle(kBadgeX, kBadgeY, kBadgeR);
    c.Shadow(disc, 1, 1.5f, 0.35f);
    c.Fill(Circle(kBadgeX, kBadgeY, kBadgeR + 1), kWhite);
    // The gradient runs straight down, from y = 31 to y = 61, because both ends share the same x.
    c.Fill(disc, Gradient(kBadgeX, kBadgeY - kBadgeR, top, kBadgeX, kBadgeY + kBadgeR, bottom));
}

void PlusBadge(Canvas& c) {
    Badge(c, kGreen0, kGreen1);
    // Two bars 18 long and 5 thick, crossing at the badge centre: the level one covers x 37 to 55
    // and y 43.5 to 48.5.
    c.Fill(Union(Rect(kBadgeX - 9, kBadgeY - 2.5f, kBadgeX + 9, kBadgeY + 2.5f),
                 Rect(kBadgeX - 2.5f, kBadgeY - 9, kBadgeX + 2.5f, kBadgeY + 9)),
           kWhite);
}

void CrossBadge(Canvas& c) {
    Badge(c, kRed0, kRed1);
    c.Fill(Union(Line(kBadgeX - 6, kBadgeY - 6, kBadgeX + 6, kBadgeY + 6, 5),
                 Line(kBadgeX - 6, kBadgeY + 6, kBadgeX + 6, kBadgeY - 6, 5)),
           kWhite);
}

// A sheet of paper with a folded corner and a musical note.
void Document(Canvas& c, float x0, float y0, float x1, float y1) {
    // The corner is cut at 45 degrees. For the sheet (10, 4) to (48, 58) the cut runs from (34, 4)
    // to (48, 18).
    const float fold = 14;
    const Shape sheet = Polygon({{x0, y0}, {x1 - fold, y0}, {x1, y0 + fold}, {x1, y1}, {x0, y1}});
    c.Shadow(sheet, 1.5f, 2, 0.3f);
    // The outline is the whole sheet in the outline colour, and the paper laid over it is 2 pixels
    // smaller on each side.
    c.Fill(sheet, kOutline);
    // The 0.8 keeps the border even along the cut: both ends move 2.8 across the diagonal, and 2.8
    // / 1.414 is about 2 pixels, as on the straight sides.
    const Shape inner = Polygon({{x0 + 2, y0 + 2}, {x1 - fold - 0.8f, y0 + 2}, {x1 - 2, y0 + fold + 0.8f},
                                 {x1 - 2, y1 - 2}, {x0 + 2, y1 - 2}});
    c.Fill(inner, Gradient(x0, y0, kPaper0, x1, y1, kPaper1));
    // The turned-down flap comes after the paper, so it also covers the outline along the cut.
    c.Fill(Polygon({{x1 - fold, y0}, {x1, y0 + fold}, {x1 - fold, y0 + fold}}), Rgb(196, 206, 220));
    // The note: a stem, a flag and a head.
    const float nx = x0 + (x1 - x0) * 0.42f, ny = y0 + (y1 - y0) * 0.62f;
    // Only the note's position follows the size of the sheet; its own measures are fixed pixels.
    // The stem's right edge, nx + 6, meets the head's rightmost point, and the flag starts from
    // that same edge.
    c.Fill(Ellipse(nx, ny, 6, 4.5f), kBlue1);
    c.Fill(Rect(nx + 3.5f, ny - 20, nx + 6, ny), kBlue1);
    c.Fill(Polygon({{nx + 6, ny - 20}, {nx + 14, ny - 14}, {nx + 14, ny - 10}, {nx + 6, ny - 15}}), kBlue1);
}

void Folder(Canvas& c) {
    // The tab and the body overlap from y = 18 to 24, which hides the tab's lower round corners.
    // As one union they cast a single shadow.
    const Shape back = Union(RoundRect(6, 14, 30, 24, 3), RoundRect(6, 18, 58, 52, 4));
    c.Shadow(back, 1.5f, 2, 0.3f);
    c.Fill(back, Gradient(0, 14, kFolder1, 0, 52, Rgb(196, 132, 20)));
    // The front flap is wider at the top (4 to 60) than at the bottom (8 to 56), so the folder
    // looks slightly open.
    const Shape front = Polygon({{4, 26}, {60, 26}, {56, 54}, {8, 54}});
    c.Fill(front, Gradient(0, 26, kFolder0, 0, 54, kFolder1));
}

// A disc seen from the front.
void Disc(Canvas& c, float cx, float cy, float r) {
    // The hole is cut out of the shape, not painted, so whatever lies under the disc shows through
    // its middle.
    const Shape disc = Minus(Circle(cx, cy, r), Circle(cx, cy, r * 0.16f));
    c.Shadow(disc, 1.5f, 2, 0.3f);
    c.Fill(disc, Gradient(cx - r, cy - r, kDisc0, cx + r, cy + r, kDisc1));
    // A soft coloured sheen over the recorded area.
    c.Fill(Minus(Circle(cx, cy, r * 0.92f), Circle(cx, cy, r * 0.42f)),
           Gradient(cx - r, cy + r, Rgb(120, 190, 255, 0.35f), cx + r, cy - r, Rgb(255, 170, 220, 0.35f)));
    // The hub and the rim come after the sheen, so their edges stay crisp. The hub scales with r,
    // while the rim is 1.2 pixels wide at any size.
    c.Fill(Minus(Circle(cx, cy, r * 0.34f), Circle(cx, cy, r * 0.16f)), Rgb(250, 252, 255));
    c.Fill(Minus(Circle(cx, cy, r), Circle(cx, cy, r - 1.2f)), Rgb(128, 140, 160));
}

// A round button face with a white glyph.
void RoundFace(Canvas& c, Color top, Color bottom) {
    // The centre and radius are fixed for a 64 x 64 canvas. As with the badge, a white disc one
    // pixel larger forms the rim.
    const Shape face = Circle(32, 32, 26);
    c.Shadow(face, 1.5f, 2, 0.35f);
    c.Fill(Circle(32, 32, 27), kWhite);
    c.Fill(face, Gradient(32, 6, top, 32, 58, bottom));
    // A highlight on the upper half.
    c.Fill(Ellipse(32, 20, 18, 10), Color{1, 1, 1, 0.22f});
}

Canvas ArrowPicture(bool down) {
    Canvas c(kToolPictureSize, kToolPictureSize);
    RoundFace(c, kBlue0, kBlue1);
    // s mirrors the arrow head about y = 32: its tip lies at 32 + 17 = 49 for down and at 32 - 17
    // = 15 for up.
    const float s = down ? 1.0f : -1.0f;
    c.Fill(Union(Rect(27, 32 - s * 15 - (down ? 0 : 2), 37, 32 + s * 2 + (down ? 2 : 0)),
                 Polygon({{16, 32 + s * 0}, {48, 32 + s * 0}, {32, 32 + s * 17}})),
           kWhite);
    return c;
}

}  // namespace

// The index is also the number in the file name toolN.bmp, so a new order here changes which
// picture each file holds. An index outside the cases gives a fully transparent canvas.
Canvas ToolPicture(int index) {
    Canvas c(kToolPictureSize, kToolPictureSize);
    switch (index) {
    case 0:  // add files
        Document(c, 10, 4, 48, 58);
        PlusBadge(c);
        break;
    case 1:  // add folder
        Folder(c);
        PlusBadge(c);
        break;
    case 2:  // delete the selected rows
        Document(c, 10, 4, 48, 58);
        CrossBadge(c);
        break;
    case 3: {  // clear the list: a waste bin
        const Shape bin = Polygon({{14, 18}, {50, 18}, {46, 58}, {18, 58}});
        c.Shadow(bin, 1.5f, 2, 0.3f);
        // Both ends have y = 0, so the shade changes only from left to right and the bin looks
        // round.
        c.Fill(bin, Gradient(14, 0, Rgb(176, 190, 210), 50, 0, Rgb(112, 126, 148)));
        for (float x : {24.0f, 32.0f, 40.0f}) c.Fill(RoundRect(x - 1.5f, 24, x + 1.5f, 52, 1.5f), Rgb(80, 92, 112));
        // The lid ends at y = 18, where the bin begins, and the handle reaches one pixel into the
        // lid so that no gap shows.
        c.Fill(RoundRect(10, 11, 54, 18, 2.5f), Rgb(96, 110, 132));
        c.Fill(RoundRect(25, 6, 39, 12, 2), Rgb(96, 110, 132));
        break;
    }
    case 4:
        return ArrowPicture(true);
    case 5:
        return ArrowPicture(false);
    case 6:  // start: a disc with a play sign
        // The disc sits up and left of the centre, covering 4 to 52, to leave the lower right
        // corner to the badge.
        Disc(c, 28, 28, 24);
        Badge(c, kGreen0, kGreen1);
        // The triangle reaches 5 to the left but 8 to the right, since its centre of gravity, (41
        // + 41 + 54) / 3 = 45.3, then lies near the badge centre at 46.
        c.Fill(Polygon({{kBadgeX - 5, kBadgeY - 8}, {kBadgeX + 8, kBadgeY}, {kBadgeX - 5, kBadgeY + 8}}), kWhite);
        break;
    case 7:  // stop
        RoundFace(c, kRed0, kRed1);
        c.Fill(RoundRect(21, 21, 43, 43, 3), kWhite);
        break;
    case 8:  // pause, shown while the job runs
        RoundFace(c, kOrange0, kOrange1);
        c.Fill(Union(RoundRect(21, 18, 29, 46, 2), RoundRect(35, 18, 43, 46, 2)), kWhite);
        break;
    case 9:  // continue, shown while the job is paused
        RoundFace(c, kGreen0, kGreen1);
        c.Fill(Polygon({{25, 17}, {47, 32}, {25, 47}}), kWhite);
        break;
    default:
        break;
    }
    return c;
}

// Everything is laid out on a 48 pixel grid and scaled by s. At size 32, s is 0.667 and the disc's
// radius 14.7, so each size is drawn afresh, not shrunk from a bitmap.
Canvas AppIcon(int size) {
    Canvas c(size, size);
    const float s = size / 48.0f;
    Disc(c, 24 * s, 24 * s, 22 * s);
    // A note over the disc.
    const float nx = 22 * s, ny = 32 * s;
    c.Fill(Ellipse(nx, ny, 5.5f * s, 4 * s), kBlue1);
    c.Fill(Rect(nx + 3 * s, ny - 19 * s, nx + 5.5f * s, ny), kBlue1);
    c.Fill(Polygon({{nx + 5.5f * s, ny - 19 * s}, {nx + 14 * s, ny - 13 * s}, {nx + 14 * s, ny - 9 * s},
                    {nx + 5.5f * s, ny - 14 * s}}),
           kBlue1);
    return c;
}

Canvas ScanPicture() {
    Canvas c(41, 44);
    Disc(c, 18, 18, 16);
    // A magnifying glass over the disc.
    c.Fill(Line(28, 30, 37, 40, 6), Rgb(70, 60, 50));
    c.Fill(Minus(Circle(25, 27, 9), Circle(25, 27, 6.5f)), kOutline);
    // The glass fills exactly the ring's opening, and at 0.55 opacity the disc stays visible
    // through it.
    c.Fill(Circle(25, 27, 6.5f), Rgb(200, 230, 255, 0.55f));
    return c;
}

Canvas WarningPicture() {
    Canvas c(41, 41);
    const Shape sign = Polygon({{20.5f, 3}, {39, 37}, {2, 37}});
    c.Shadow(sign, 1, 1.5f, 0.3f);
    c.Fill(sign, Gradient(0, 3, kOrange0, 0, 37, kOrange1));
    // The exclamation mark's bar narrows from 3 to 1.6 pixels; the dot starts 2.5 pixels below it.
    c.Fill(Polygon({{19, 14}, {22, 14}, {21.3f, 27}, {19.7f, 27}}), Rgb(60, 40, 10));
    c.Fill(Circle(20.5f, 31.5f, 2), Rgb(60, 40, 10));
    return c;
}

Canvas CompletePicture() {
    Canvas c(41, 33);
    const Shape face = Circle(20.5f, 16.5f, 15);
    c.Shadow(face, 1, 1.5f, 0.3f);
    c.Fill(face, Gradient(0, 1, kGreen0, 0, 32, kGreen1));
    // Both strokes meet at (18.5, 22.5), where their round ends make a smooth corner.
    c.Fill(Union(Line(13, 17, 18.5f, 22.5f, 4.5f), Line(18.5f, 22.5f, 28.5f, 11, 4.5f)), kWhite);
    return c;
}

Canvas CompletionSidePicture() {
    Canvas c(177, 305, Rgb(255, 255, 255));
    c.Fill(Rect(0, 0, 177, 305), Gradient(0, 0, Rgb(36, 92, 180), 177, 305, Rgb(12, 40, 96)));
    // Six faint circles step left and down while they shrink, from radius 46 at (140, 40) to
    // radius 21 at (50, 260). Neighbours overlap, so the white adds up there.
    for (int i = 0; i < 6; ++i)
        c.Fill(Circle(140 - i * 18.0f, 40 + i * 44.0f, 46 - i * 5.0f), Color{1, 1, 1, 0.05f});
    Disc(c, 88, 150, 62);
    const float nx = 80, ny = 178;
    c.Fill(Ellipse(nx, ny, 14, 10), kBlue1);
    c.Fill(Rect(nx + 8, ny - 48, nx + 14, ny), kBlue1);
    c.Fill(Polygon({{nx + 14, ny - 48}, {nx + 34, ny - 34}, {nx + 34, ny - 24}, {nx + 14, ny - 36}}), kBlue1);
    return c;
}

Canvas AboutBanner() {
    Canvas c(401, 121);
    c.Fill(Rect(0, 0, 401, 121), Gradient(0, 0, Rgb(30, 84, 170), 401, 121, Rgb(14, 42, 98)));
    // The lines start 9 pixels apart and fan out by a sine at their right ends, while their
    // opacity grows from 0.08 to 0.22. They begin at x = 120, clear of the disc, which ends at
    // 106.
    for (int i = 0; i < 8; ++i) {
        const float y = 30 + i * 9.0f;
        c.Fill(Line(120, y, 390, y + std::sin(i * 0.7f) * 12, 2), Color{1, 1, 1, 0.08f + 0.02f * i});
    }
    Disc(c, 60, 60, 46);
    return c;
}

std::vector<PictureFile> AllPictureFiles() {
    std::vector<PictureFile> files;
    for (int i = 0; i < kToolPictureCount; ++i)
        files.push_back({"tool" + std::to_string(i) + ".bmp", EncodeBmp32(ToolPicture(i))});
    // EncodeIco takes pointers, so both canvases are named locals that live through the call.
    const Canvas icon48 = AppIcon(48), icon32 = AppIcon(32);
    files.push_back({"app.ico", EncodeIco({&icon48, &icon32})});
    files.push_back({"scan.bmp", EncodeBmp32(ScanPicture())});
    files.push_back({"warning.bmp", EncodeBmp32(WarningPicture())});
    files.push_back({"complete.bmp", EncodeBmp32(CompletePicture())});
    // These two pictures cover their whole canvas, so they need no alpha and are stored with 24
    // bits.
    files.push_back({"completion.bmp", EncodeBmp24(CompletionSidePicture(), Rgb(255, 255, 255))});
    files.push_back({"about.bmp", EncodeBmp24(AboutBanner(), Rgb(255, 255, 255))});
    return files;
}

}  // namespace pictures
