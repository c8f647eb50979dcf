// Times one conversion cycle's two waits as the user interface pays them for
// every list row: from CreateModule("TransmuteCmd") until Connect answers true
// (the host process starts and answers the hand-shake), and from the last
// Release until it returns (the host process has ended). Runs from an install
// copy with the scripted converter in PlugDll\; prints each cycle and a summary.
#include "conversion-host/tests/harness/ConversionHarness.h"
#include "framework/PlugLoader.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace conversiontest;

namespace {

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER Now() {
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return now;
}

void Summary(const char* what, std::vector<double> times, double aim) {
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times) sum += t;
    const double median = times[times.size() / 2];
    std::printf("%-34s min %7.1f  median %7.1f  mean %7.1f  max %7.1f ms   (aim: under %.0f ms: %s)\n", what,
                times.front(), median, sum / times.size(), times.back(), aim, median < aim ? "met" : "missed");
}

}  // namespace

int main(int argc, char** argv) {
    const int cycles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    InitPlug plugins;
    ClientWindow client;
    std::vector<double> connectTimes, releaseTimes;
    for (int i = 0; i < cycles; ++i) {
        const LARGE_INTEGER created = Now();
        Proxy proxy;
        if (!proxy) {
            std::fprintf(stderr, "cycle %d: the proxy could not be created\n", i);
            return 1;
        }
        client.Attach(proxy.get());
        if (!proxy.Connect(client)) {
            std::fprintf(stderr, "cycle %d: the host never answered\n", i);
            return 1;
        }
        const LARGE_INTEGER connected = Now();
        RecordingSink sink;
        proxy->SetEventSink(&sink);
        TransmuteOptions options{};
        options.value7 = 160;
        options.byte2 = 1;
        ItemInfo task{};
        proxy->SetOptions(options);
        proxy->AddTask(&task);
        while (!proxy->Start()) PumpMessages(1);
        int32_t progress = 0, second = 0, third = 0;
        while (!proxy->GetProgress(&progress, &second, &third)) PumpMessages(1);

        const LARGE_INTEGER releasing = Now();
        proxy.Release();
        const LARGE_INTEGER released = Now();
        client.Attach(nullptr);
        connectTimes.push_back(Milliseconds(created, connected));
        releaseTimes.push_back(Milliseconds(releasing, released));
        std::printf("cycle %2d: create to connected %7.1f ms, release %7.1f ms\n", i + 1, connectTimes.back(),
                    releaseTimes.back());
    }
    std::printf("\n%d cycles\n", cycles);
    Summary("CreateModule -> Connect true:", connectTimes, 150);
    Summary("Release -> return:", releaseTimes, 50);
    return 0;
}
