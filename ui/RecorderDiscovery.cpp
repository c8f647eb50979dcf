#include "ui/RecorderDiscovery.h"

#include "settings/Settings.h"
#include "ui/RecorderRules.h"
#include "ui/WaitBounds.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace ui {

namespace {

constexpr int32_t kScanRunning = -1;
constexpr int32_t kScanFailed = -2;
constexpr unsigned kPollPauseMs = 20;

// How long a bus scan and one disc query may take before they are stopped.
uint32_t BusScanBoundMs() { return BoundFromEnvironment(L"SONORVANE_BUS_SCAN_MS", 60000); }
uint32_t DiscQueryBoundMs() { return BoundFromEnvironment(L"SONORVANE_DISC_QUERY_MS", 90000); }

void CopyAddress(const Utf16Unit (&from)[kDeviceAddressChars], wchar_t (&to)[kDeviceAddressChars]) {
    std::copy(std::begin(from), std::end(from), to);
    to[kDeviceAddressChars - 1] = 0;
}

std::wstring NameOf(const DeviceInfo& device) {
    const Utf16Unit* end = std::find(std::begin(device.name), std::end(device.name), Utf16Unit(0));
    return std::wstring(std::begin(device.name), end);
}

// The drives of a finished scan: at most the room the component fills.
std::vector<DeviceInfo> CollectDevices(I_Discwright& burner, int32_t count) {
    std::vector<DeviceInfo> buffer(kMaxDeviceInfos);  // value-initialised: zeroed
    if (!burner.GetDevices(buffer.data())) return {};
    buffer.resize(static_cast<size_t>(std::min(count, kMaxDeviceInfos)));
    return buffer;
}

// Shows the wait window for as long as it lives.
class WaitWindow {
public:
    explicit WaitWindow(RecorderView& view) : view_(view) {
        view_.ShowWaitWindow();
        view_.SetWaitControls(false);
    }
    ~WaitWindow() { view_.CloseWaitWindow(); }
    WaitWindow(const WaitWindow&) = delete;
    WaitWindow& operator=(const WaitWindow&) = delete;

private:
    RecorderView& view_;
};

}  // namespace

RecorderDiscovery::RecorderDiscovery(RecorderView& view) : view_(view) {}

int32_t RecorderDiscovery::BusScanWait() {
    if (!m_Discwright) return kScanFailed;
    const DWORD start = ::GetTickCount();
    int32_t count;
    while ((count = m_Discwright->ScanBus()) == kScanRunning) {
        if (::GetTickCount() - start >= BusScanBoundMs()) {
            // Stopped, the scan keeps what it read; a scan that still runs has failed.
            m_Discwright->Stop();
            count = m_Discwright->ScanBus();
            return count == kScanRunning ? kScanFailed : count;
        }
        view_.Pause(kPollPauseMs);
    }
    return count;
}

bool RecorderDiscovery::DiscQueryWait(const wchar_t* address, CDROMInfo* info) {
    if (!m_Discwright) return false;
    const DWORD start = ::GetTickCount();
    while (!m_Discwright->GetDiscInfo(address, info)) {
        if (::GetTickCount() - start >= DiscQueryBoundMs()) {
            // Stopped, the query hands out what it has.
            m_Discwright->Stop();
            return m_Discwright->GetDiscInfo(address, info);
        }
        view_.Pause(kPollPauseMs);
    }
    return true;
}

template <class Test>
const DeviceInfo* RecorderDiscovery::FirstQueried(Test isTaken) {
    for (const DeviceInfo& device : m_Devices) {
        // Zeroed before every query: a drive whose query cannot start is not
        // judged by the drive before it.
        CDROMInfo info{};
        DiscQueryWait(device.address, &info);
        if (isTaken(info)) return &device;
    }
    return nullptr;
}

void RecorderDiscovery::StartupDeviceScan() {
    if (startupDone_) return;
    if (!startupWarmedUp_) {
        startupWarmedUp_ = true;
        if (m_Discwright.Create("Discwright")) m_Discwright->RunTestProgram();
        startupScanStart_ = ::GetTickCount();
    }
    int32_t count = kScanFailed;
    if (m_Discwright) {
        count = m_Discwright->ScanBus();
        if (count == kScanRunning) {
            // Polled across the timer's ticks, within one bound for the whole scan.
            if (::GetTickCount() - startupScanStart_ < BusScanBoundMs()) return;
            m_Discwright->Stop();
            count = m_Discwright->ScanBus();
            if (count == kScanRunning) count = kScanFailed;
        }
    }
    startupDone_ = true;
    view_.StartupScanEnded();
    FinishStartup(count);
}

void RecorderDiscovery::FinishStartup(int32_t count) {
    std::wstring shown;
    if (count > 0) {
        for (const DeviceInfo& device : CollectDevices(*m_Discwright.get(), count)) m_Devices.push_back(device);
    } else {
        shown = m_RecorderName = settings::kNoFoundDevice;
    }
    settings::AppSettings settings;
    const std::wstring preferred = settings.PreferredRecorder();
    const auto named = std::find_if(m_Devices.begin(), m_Devices.end(),
                                    [&](const DeviceInfo& d) { return NameOf(d) == preferred; });
    if (named != m_Devices.end()) {
        // The user's recorder is there: taken without a disc query.
        shown = m_RecorderName = NameOf(*named);
        view_.CloseWaitWindow();
    } else if (!m_Devices.empty()) {
        const DeviceInfo* taken = FirstQueried([](const CDROMInfo& info) { return info.maxDvdSpeed != 0; });
        if (!taken) taken = FirstQueried([](const CDROMInfo& info) { return info.maxCdSpeed != 0; });
        if (taken) {
            shown = m_RecorderName = NameOf(*taken);
            settings.SetPreferredRecorder(m_RecorderName);
            settings.Save();
        }
        view_.CloseWaitWindow();
    } else {
        view_.CloseWaitWindow();
        if (view_.Ask(L"NoScanDevice")) view_.OfferHardDiskOutput();
        view_.SetWaitControls(true);
        shown = m_RecorderName = settings::kNoFoundDevice;
        settings.SetPreferredRecorder(m_RecorderName);
        settings.Save();
    }
    view_.ShowRecorder(L"Recorder: " + shown);
    view_.SetWaitControls(true);
}

bool RecorderDiscovery::FindDeviceByName(wchar_t (&address)[kDeviceAddressChars]) const {
    if (m_RecorderName.empty()) return false;
    bool found = false;
    for (const DeviceInfo& device : m_Devices) {
        if (NameOf(device) != m_RecorderName) continue;
        CopyAddress(device.address, address);
        found = true;
    }
    return found;
}

bool RecorderDiscovery::CheckPreferredRecorder(int64_t neededBytes, wchar_t (&address)[kDeviceAddressChars]) {
    wchar_t preferred[kDeviceAddressChars] = {};
    if (!FindDeviceByName(preferred)) return false;
    CDROMInfo info{};
    {
        WaitWindow wait(view_);
        DiscQueryWait(preferred, &info);
    }
    // The controls stay off: the job start turns them on again.
    if (!IsWriter(info) || !IsUsableDisc(info, neededBytes)) return false;
    std::copy(std::begin(preferred), std::end(preferred), address);
    return true;
}

bool RecorderDiscovery::ScanForJobRecorder(int64_t neededBytes, wchar_t (&address)[kDeviceAddressChars],
                                           bool& scanFailed) {
    int32_t count;
    {
        WaitWindow wait(view_);
        count = BusScanWait();
    }
    if (count == kScanFailed) {
        view_.Tell(L"ScanFailed");
        view_.SetWaitControls(true);
        scanFailed = true;
        return false;
    }
    if (count <= 0) {
        scanFailed = true;
        return false;
    }
    std::vector<DeviceInfo> writers;
    std::vector<CDROMInfo> writerDiscs;
    {
        WaitWindow wait(view_);
        const std::vector<DeviceInfo> drives = m_Discwright ? CollectDevices(*m_Discwright.get(), count) : std::vector<DeviceInfo>{};
        for (const DeviceInfo& drive : drives) {
            CDROMInfo info{};
            DiscQueryWait(drive.address, &info);
            if (!IsWriter(info)) continue;
            writers.push_back(drive);
            writerDiscs.push_back(info);
            if (IsUsableDisc(info, neededBytes)) {
                CopyAddress(drive.address, address);
                return true;
            }
        }
    }
    if (writers.empty()) {
        scanFailed = true;
        return false;
    }
    // A rewritable disc with room, though it holds data, is offered to the user.
    for (size_t i = 0; i < writers.size(); ++i) {
        const CDROMInfo& disc = writerDiscs[i];
        if (int64_t(disc.capacitySectors) * 2048 < neededBytes || !IsRewritable(disc)) continue;
        if (view_.Ask(L"Disk_Data")) {
            CopyAddress(writers[i].address, address);
            return true;
        }
    }
    return false;
}

RecorderChoice RecorderDiscovery::ChooseJobRecorder(int64_t neededBytes, wchar_t (&address)[kDeviceAddressChars]) {
    if (CheckPreferredRecorder(neededBytes, address)) return RecorderChoice::Found;
    bool scanFailed = false;
    if (ScanForJobRecorder(neededBytes, address, scanFailed)) return RecorderChoice::Found;
    if (scanFailed) return RecorderChoice::NoRecorder;
    // The preferred recorder's tray can be opened for a disc.
    FindDeviceByName(address);
    return RecorderChoice::NoUsableDisc;
}

}  // namespace ui
