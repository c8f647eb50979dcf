// Times what the authoring component does before the authoring tool starts:
// drawing and writing every menu page and the project file.
//
//     authoring_bench.exe <work folder> <background.bmp> [tracks] [runs]
//
// Prints one line per run and the best time in milliseconds.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "authoring/MenuPages.h"
#include "authoring/ProjectFile.h"
#include "win/Handle.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: authoring_bench <work folder> <background.bmp> [tracks] [runs]\n");
        return 2;
    }
    // Text that is not a number gives 0 tracks, and the bench then runs with an empty list.
    const uint32_t tracks = argc > 3 ? static_cast<uint32_t>(std::wcstoul(argv[3], nullptr, 10)) : 1000;
    // At least one run, so that the best time printed at the end is a measured one.
    const int runs = argc > 4 ? std::max(1, _wtoi(argv[4])) : 5;
    TrackList list;
    // The last letter cycles through the alphabet: track 1 ends in B, track 25 in Z and track 26
    // in A.
    for (uint32_t t = 1; t <= tracks; ++t) list.push_back({u"A track title of ordinary length " + std::u16string(1, u'A' + t % 26), 1800000000});

    menu::PageSet set;
    set.workFolder = argv[1];
    set.background = argv[2];
    // The set keeps only a pointer, so the list must outlive every drawing call below.
    set.tracks = &list;
    mxp::ProjectInputs project;
    project.destination = "C:\\DO3Zurarer\\VIDEO_TS";
    project.sourceFolder = "C:\\DO3Zurarer\\temp";
    project.workFolder = "C:\\DO3Zurarer\\muxmanfile";
    project.subPicture = "c:\\SubPic.bmp";
    project.mainStill = "c:\\MainBkPic.bmp";
    for (const TrackEntry& t : list) project.durations.push_back(t.duration);
    const std::wstring projectPath = set.workFolder + L"\\mxpqorvel200804031654.mxp";

    LARGE_INTEGER frequency, start, end;
    ::QueryPerformanceFrequency(&frequency);
    // Far above a real run's time, so the first run replaces it.
    double best = 1e30;
    // The inputs are built once, outside the clock. Each run draws all pages again and
    // CREATE_ALWAYS empties the project file, so the runs do the same work.
    for (int run = 1; run <= runs; ++run) {
        ::QueryPerformanceCounter(&start);
        menu::DrawTrackPages(set);
        menu::DrawMainPage(set);
        const std::string text = mxp::ProjectText(project);
        win::Handle file(::CreateFileW(projectPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        ::WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        // Closed before the second reading, so that the time includes closing the file.
        file.Reset();
        ::QueryPerformanceCounter(&end);
        // Ticks divided by ticks per second, in milliseconds: 2,500,000 ticks at 10,000,000 per
        // second are 250 ms.
        const double ms = 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
        best = std::min(best, ms);
        // The page count adds one to the track pages for the main page.
        std::printf("run %d: %u tracks, %u pages and the project file in %.0f ms\n", run, tracks,
                    menu::TrackPageCount(tracks, set.grid) + 1, ms);
    }
    std::printf("best %.0f ms\n", best);
    return 0;
}
