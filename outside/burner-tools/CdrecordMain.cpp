// cdrecord stand-in: plays the recorders of a scenario file (the file named
// by CDRECORD_SCENARIO, else cdrecord.scenario beside this program). Without
// a scenario the bus holds no recorder.
#include <windows.h>

#include <string>
#include <vector>

#include "outside/burner-tools/CdrecordReport.h"
#include "outside/burner-tools/RecorderScenario.h"
#include "outside/burner-tools/ToolConsole.h"
#include "win/Handle.h"

using namespace burnertools;

namespace {

constexpr size_t kPieceBytes = 64 * 1024;

RecorderScenario LoadScenario() {
    wchar_t named[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"CDRECORD_SCENARIO", named, MAX_PATH);
    const std::wstring path = length > 0 && length < MAX_PATH ? std::wstring(named) : ProgramFolder() + L"cdrecord.scenario";
    std::string text;
    if (!ReadWholeFile(path, &text)) return RecorderScenario{};
    return ParseRecorderScenario(text);
}

int Fail(const std::string& message) {
    WriteText(STD_ERROR_HANDLE, "cdrecord: " + message + "\n");
    return 255;
}

// Reads the track from standard input to its end and checks it against -tsize.
int WriteTrack(const ScenarioDevice& device, const CdrecordOptions& options, const RecorderScenario& scenario) {
    if (device.writeFails) return Fail(device.failText);
    if (options.trackSectors < 0) return Fail("Cannot write a track from standard input without -tsize.");
    const uint64_t expected = static_cast<uint64_t>(options.trackSectors) * 2048;
    WriteText(STD_OUTPUT_HANDLE, "Starting to write CD/DVD at speed " + std::to_string(options.speed > 0 ? options.speed : device.dvdSpeed) +
                                     " in real SAO mode for single session.\n");

    win::Handle image;
    if (!device.saveImage.empty())
        image.Reset(::CreateFileW(FromUtf8(device.saveImage).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    std::vector<char> piece(kPieceBytes);
    uint64_t received = 0;
    uint64_t reportedMiB = 0;
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(input, piece.data(), static_cast<DWORD>(piece.size()), &got, nullptr) || got == 0) break;
        received += got;
        if (image) WriteAll(image.Get(), piece.data(), got);
        if (received / (1024 * 1024) != reportedMiB || received == expected) {
            reportedMiB = received / (1024 * 1024);
            WriteText(STD_OUTPUT_HANDLE, WriteProgressLine(received, expected));
        }
        if (device.writeDelayMs > 0) ::Sleep(static_cast<DWORD>(device.writeDelayMs));
    }
    if (received != expected)
        return Fail("Input/output error. Cannot write the track: it has " + std::to_string(received) + " bytes, -tsize gave " +
                    std::to_string(expected) + ".");
    WriteText(STD_OUTPUT_HANDLE, "\nTrack 01: Total bytes read/written: " + std::to_string(received) + "/" +
                                     std::to_string(received) + " (" + std::to_string(received / 2048) + " sectors).\n");
    WriteText(STD_OUTPUT_HANDLE, "Fixating...\nFixating time:    0.010s\n");
    if (options.eject && !scenario.log.empty()) AppendLine(FromUtf8(scenario.log), "ejected " + device.Address());
    return 0;
}

}  // namespace

int main() {
    const std::vector<std::wstring> wide = ProgramArguments();
    std::vector<std::string> arguments;
    for (const std::wstring& a : wide) arguments.push_back(Utf8(a));
    const RecorderScenario scenario = LoadScenario();
    if (scenario.startDelayMs > 0) ::Sleep(static_cast<DWORD>(scenario.startDelayMs));
    if (!scenario.log.empty()) {
        std::string line = "cdrecord";
        for (const std::string& a : arguments) line += "\t" + a;
        AppendLine(FromUtf8(scenario.log), line);
    }

    WriteText(STD_OUTPUT_HANDLE, kCdrecordBanner);
    if (arguments.empty()) {
        WriteText(STD_ERROR_HANDLE, "cdrecord: No tracks specified. Need at least one.\nUsage: cdrecord [options] track1...trackn\n");
        return 1;
    }
    const CdrecordOptions options = ParseCdrecordOptions(arguments);
    if (options.scanBus) {
        const std::string report = ScanBusReport(scenario);
        WriteText(STD_OUTPUT_HANDLE, report);
        return 0;
    }
    const ScenarioDevice* device = scenario.Find(options.device);
    if (device == nullptr) return Fail("No such device '" + options.device + "'. Cannot open SCSI driver.");
    if (options.printCapabilities) {
        WriteText(STD_OUTPUT_HANDLE, CapabilitiesReport(*device));
        return 0;
    }
    if (options.mediumInfo) {
        WriteText(STD_OUTPUT_HANDLE, MediumReport(*device));
        return device->current == "none" ? 255 : 0;
    }
    if (options.trackFromStdin) return WriteTrack(*device, options, scenario);
    if (options.eject) {
        if (!scenario.log.empty()) AppendLine(FromUtf8(scenario.log), "ejected " + device->Address());
        return 0;
    }
    return Fail("No tracks specified. Need at least one.");
}
