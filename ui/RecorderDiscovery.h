// The recorders: the start-up scan of the drives, the preferred recorder the
// user works with, and the job's choice of a recorder that holds a disc the
// output fits on. All drive work goes through the burning component, which
// this object holds for the whole run; every wait on it is bounded and lets
// the window's messages run. The fields keep the names the main window's
// design gives them.
#pragma once

#include "framework/HeldComponent.h"
#include "interfaces/DiscRecords.h"
#include "interfaces/I_Discwright.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// What the discovery needs of the window that shows it.
class RecorderView {
public:
    // The small wait window over the main window, for one wait.
    virtual void ShowWaitWindow() = 0;
    virtual void CloseWaitWindow() = 0;
    // The controls a wait turns off and on again as one set (the job's start included).
    virtual void SetWaitControls(bool enabled) = 0;
    // The recorder in the status bar.
    virtual void ShowRecorder(const std::wstring& name) = 0;
    // A translated question with Yes and No; true for Yes.
    virtual bool Ask(const wchar_t* textKey) = 0;
    // A translated message with OK.
    virtual void Tell(const wchar_t* textKey) = 0;
    // Offers a folder on the hard disk when the start-up scan found no drive.
    virtual void OfferHardDiskOutput() = 0;
    // The start-up scan has ended: its timer stops.
    virtual void StartupScanEnded() = 0;
    // The pause between two polls: lets messages run, at most `ms` long.
    virtual void Pause(unsigned ms) = 0;

protected:
    ~RecorderView() = default;
};

// How a job's recorder choice ended.
enum class RecorderChoice {
    Found,         // a recorder with a usable disc (or an accepted rewritable one); its address is given
    NoRecorder,    // the scan found no recorder at all
    NoUsableDisc,  // recorders, but none holds a disc with room; the preferred one's address is given when known
};

class RecorderDiscovery {
public:
    explicit RecorderDiscovery(RecorderView& view);
    RecorderDiscovery(const RecorderDiscovery&) = delete;
    RecorderDiscovery& operator=(const RecorderDiscovery&) = delete;

    // One tick of the start-up scan: the component and its warm-up run on
    // the first, the bus scan polled across ticks, then the preferred
    // recorder chosen once.
    void StartupDeviceScan();
    bool StartupScanDone() const { return startupDone_; }

    // The job's recorder for an output of `neededBytes`; `address` receives
    // the address the outcome names.
    RecorderChoice ChooseJobRecorder(int64_t neededBytes, wchar_t (&address)[kDeviceAddressChars]);
    // The two halves of the choice: the preferred recorder, then a full scan.
    bool CheckPreferredRecorder(int64_t neededBytes, wchar_t (&address)[kDeviceAddressChars]);
    bool ScanForJobRecorder(int64_t neededBytes, wchar_t (&address)[kDeviceAddressChars], bool& scanFailed);
    // True when a drive of the start-up scan has the preferred recorder's
    // name; `address` then holds the address of the last such drive.
    bool FindDeviceByName(wchar_t (&address)[kDeviceAddressChars]) const;

    // The drives of the start-up scan, in scan order.
    const std::vector<DeviceInfo>& Devices() const { return m_Devices; }
    // The preferred recorder's name, or "NoFoundDevice" after a scan without drives.
    const std::wstring& RecorderName() const { return m_RecorderName; }
    // The burning component, for the burn and the eject.
    HeldComponent<I_Discwright>& Burner() { return m_Discwright; }

private:
    // The bus scan to its end: the drive count, or -2 when it cannot run.
    int32_t BusScanWait();
    // One drive's disc to the end of its query; false when the query never ended.
    bool DiscQueryWait(const wchar_t* address, CDROMInfo* info);
    // The first drive of the scan that `isTaken` accepts after its disc query.
    template <class Test>
    const DeviceInfo* FirstQueried(Test isTaken);
    void FinishStartup(int32_t count);

    RecorderView& view_;
    HeldComponent<I_Discwright> m_Discwright;
    std::vector<DeviceInfo> m_Devices;
    std::wstring m_RecorderName;
    bool startupDone_ = false;
    bool startupWarmedUp_ = false;
    uint32_t startupScanStart_ = 0;  // tick count of the first poll of the start-up scan
};

}  // namespace ui
