/*
 * Draws text pages into one GDI bitmap and saves each as a bitmap file. DrawTrackPages and
 * DrawMainPage ask the page layout functions which entries go where, and a PageCanvas holds the
 * contexts, fonts and bitmap that the pages of a run share. Each page goes through StartPage, then
 * the entries and labels, then Write; StartPage comes first because it covers what the previous
 * page left in the shared bitmap. WriteBitmapFile reads the pixels back as 24-bit rows and puts
 * the headers in front.
 */
#include "authoring/MenuPages.h"

#include <vector>

#include "authoring/BitmapFileLayout.h"
#include "win/Gdi.h"
#include "win/Handle.h"

namespace menu {

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 text goes to the wide API as it is");

// The pointer leads into the string's own storage, so it holds only while the string lives
// unchanged.
const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

std::wstring PagePath(const std::wstring& folder, uint32_t page) {
    return folder + L"\\" + std::to_wstring(page) + L".bmp";
}

// One page bitmap and one background context serve every page of a run:
// each page starts as a copy of the background, gets its texts and is written.
class PageCanvas {
public:
    PageCanvas(const PageSet& set, LONG fontWeight)
        : height_(PageHeight(set.isPAL)), page_(screen_.Get()), backgroundDc_(screen_.Get()) {
        ::SetTextColor(page_.Get(), kTextColour);
        ::SetBkMode(page_.Get(), TRANSPARENT);
        // Made compatible with the screen, not with page_: a new memory context starts out with a
        // monochrome bitmap, and a bitmap compatible with that would be monochrome too.
        pageBitmap_.Reset(::CreateCompatibleBitmap(screen_.Get(), kPageWidth, height_));
        pageSelection_.Select(page_.Get(), pageBitmap_.Get());

        // A failed load, or a picture under 720 x 480 (720 x 576 for PAL), leaves hasBackground_
        // false, and StartPage fills with the plain brush instead. A larger picture is not scaled:
        // its top left part is copied.
        background_.Reset(static_cast<HBITMAP>(::LoadImageW(nullptr, set.background.c_str(), IMAGE_BITMAP, 0, 0,
                                                             LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_DEFAULTSIZE)));
        BITMAP info{};
        // A picture smaller than the page would leave part of it undefined.
        if (background_ && ::GetObjectW(background_.Get(), sizeof info, &info) == sizeof info &&
            info.bmWidth >= kPageWidth && info.bmHeight >= height_) {
            backgroundSelection_.Select(backgroundDc_.Get(), background_.Get());
            hasBackground_ = true;
        }
        plainBrush_.Reset(::CreateSolidBrush(kPlainBackground));

        font_.Reset(PageFont(kEntryFontHeight, fontWeight));
        barFont_.Reset(PageFont(kBarFontHeight, fontWeight));
        fontSelection_.Select(page_.Get(), font_.Get());
    }

    void StartPage() {
        if (hasBackground_) {
            ::BitBlt(page_.Get(), 0, 0, kPageWidth, height_, backgroundDc_.Get(), 0, 0, SRCCOPY);
        } else {
            RECT all{0, 0, kPageWidth, height_};
            ::FillRect(page_.Get(), &all, plainBrush_.Get());
        }
    }

    // Text that does not fit is clipped at the cell; '&' is an ordinary character.
    void DrawEntry(const CellRect& cell, const std::u16string& text) {
        Draw(cell, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    void DrawBarLabel(BarLabel label, const PageGrid& grid) {
        // The smaller font is meant for this call alone; the next page's entries need the font the
        // constructor selected.
        win::Selection bar(page_.Get(), barFont_.Get());
        Draw(BarLabelCell(label, grid), BarLabelText(label), DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    }

    // An existing file of this name is replaced. When the file cannot be created the page is
    // skipped before the selection is touched, so the canvas stays ready for the next page.
    void Write(const std::wstring& path) {
        win::Handle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                       nullptr));
        if (!file) return;
        // The pixels are read while the bitmap is in no device context.
        pageSelection_.Restore();
        WriteBitmapFile(file.Get(), pageBitmap_.Get());
        // Without this the next page would not be drawn into the bitmap that gets written.
        pageSelection_.Select(page_.Get(), pageBitmap_.Get());
    }

    int32_t Height() const { return height_; }

private:
    void Draw(const CellRect& cell, const std::u16string& text, UINT format) {
        RECT r{cell.left, cell.top, cell.right, cell.bottom};
        ::DrawTextW(page_.Get(), Wide(text), static_cast<int>(text.size()), &r, format);
    }

    // The order of the members matters. height_ and screen_ come first because the constructor
    // uses them to set up the rest. Members are destroyed in reverse, so each selection stands
    // after the context and the object it joins and goes before them.
    const int32_t height_;
    win::WindowDC screen_;
    win::MemoryDC page_;
    win::GdiObject<HBITMAP> pageBitmap_;
    win::Selection pageSelection_;
    win::MemoryDC backgroundDc_;
    win::GdiObject<HBITMAP> background_;
    win::Selection backgroundSelection_;
    bool hasBackground_ = false;
    win::GdiObject<HBRUSH> plainBrush_;
    // The stock system font's description at a page's height and weight.
    static HFONT PageFont(LONG height, LONG weight) {
        LOGFONTW description{};
        ::GetObjectW(::GetStockObject(SYSTEM_FONT), sizeof description, &description);
        description.lfHeight = height;
        // Zero lets the font mapper pick a width that suits the new height; the stock font's own
        // width would distort the glyphs.
        description.lfWidth = 0;
        description.lfWeight = weight;
        return ::CreateFontIndirectW(&description);
    }

    win::GdiObject<HFONT> font_;
    win::GdiObject<HFONT> barFont_;
    win::Selection fontSelection_;
};

// Tracks count from 1 and the list from 0. The list must not be null and the track must lie
// between 1 and its size.
const std::u16string& TitleOf(const PageSet& set, uint32_t track) { return (*set.tracks)[track - 1].title; }

}  // namespace

bool DrawTrackPages(const PageSet& set) {
    const uint32_t tracks = set.tracks ? static_cast<uint32_t>(set.tracks->size()) : 0;
    const uint32_t pages = TrackPageCount(tracks, set.grid);
    // A null or empty list, or a grid without cells, needs no track page, so the canvas and its
    // background are not even set up.
    if (pages == 0) return true;
    PageCanvas canvas(set, kTrackPageWeight);
    for (uint32_t page = 1; page <= pages; ++page) {
        canvas.StartPage();
        // The number of tracks on the earlier pages. With 33 entries to a page and 70 tracks, page
        // 3 gets first = 66 and count = 4, so it shows tracks 67 to 70.
        const uint32_t first = set.grid.EntriesPerPage() * (page - 1);
        const uint32_t count = TracksOnPage(page, tracks, set.grid);
        for (uint32_t entry = 1; entry <= count; ++entry) {
            const uint32_t track = first + entry;
            canvas.DrawEntry(EntryCell(entry, set.grid), TrackEntryText(track, TitleOf(set, track)));
        }
        // The first page has no Prev Page and the last no Next Page. WriteBarButtons in
        // ProjectFile.cpp uses the same conditions, so labels and buttons have to change together.
        if (page > 1) canvas.DrawBarLabel(BarLabel::PrevPage, set.grid);
        canvas.DrawBarLabel(BarLabel::MainPage, set.grid);
        if (page < pages) canvas.DrawBarLabel(BarLabel::NextPage, set.grid);
        canvas.Write(PagePath(set.workFolder, page));
    }
    return true;
}

// Page 0 is written even without tracks and then shows the background alone.
bool DrawMainPage(const PageSet& set) {
    const uint32_t tracks = set.tracks ? static_cast<uint32_t>(set.tracks->size()) : 0;
    const uint32_t pages = TrackPageCount(tracks, set.grid);
    PageCanvas canvas(set, kMainPageWeight);
    canvas.StartPage();
    for (uint32_t page = 1; page <= pages; ++page) {
        // Lines past the grid run on down the last column while they fit.
        const CellRect cell = EntryCell(page, set.grid);
        if (!CellOnPage(cell, canvas.Height())) break;
        const uint32_t first = set.grid.EntriesPerPage() * (page - 1) + 1;
        // The last line ends at the real track count: 70 tracks give 67 to 70, not 67 to 99.
        const uint32_t last = page == pages ? tracks : set.grid.EntriesPerPage() * page;
        canvas.DrawEntry(cell, MainLineText(first, last));
    }
    canvas.Write(PagePath(set.workFolder, 0));
    return true;
}

// Both handles stay with the caller. Output starts at the file's current position, so the file
// should be freshly opened.
bool WriteBitmapFile(HANDLE file, HBITMAP bitmap) {
    BITMAP info{};
    if (::GetObjectW(bitmap, sizeof info, &info) != sizeof info) return false;
    const int32_t width = info.bmWidth;
    const int32_t height = info.bmHeight;
    const auto headers = bmp::Headers24(width, height);

    BITMAPINFO request{};
    request.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    request.bmiHeader.biWidth = width;
    request.bmiHeader.biHeight = height;  // bottom-up
    request.bmiHeader.biPlanes = 1;
    request.bmiHeader.biBitCount = 24;
    request.bmiHeader.biCompression = BI_RGB;
    // GetDIBits pads each row to a multiple of 4 bytes, and ImageBytes24 counts the same way: a
    // 720-pixel row takes 2160 bytes, a 480-line page 1036800.
    std::vector<uint8_t> pixels(bmp::ImageBytes24(width, height));
    win::WindowDC screen;
    // The return value is the number of lines copied. Anything short of the full height ends the
    // call before a byte is written.
    if (::GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(height), pixels.data(), &request, DIB_RGB_COLORS) !=
        height)
        return false;

    // A short write counts as a failure, and the pixels are not attempted once the headers have
    // failed.
    auto put = [file](const void* data, size_t size) {
        DWORD written = 0;
        return ::WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) && written == size;
    };
    return put(headers.data(), headers.size()) && put(pixels.data(), pixels.size());
}

}  // namespace menu
