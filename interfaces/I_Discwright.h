// The disc burning component: recorder scan, disc query, burn and eject, each
// started by one call and polled from the caller's thread.
#pragma once

#include <cstdint>

#include "DiscRecords.h"
#include "I_Plug.h"

struct I_Discwright : I_Plug {
    // Runs the burner tools' warm-up program once and waits for it; false when it cannot start.
    virtual bool __stdcall RunTestProgram() = 0;
    // 1 while a scan, disc query or burn owns the component, else 0.
    virtual int32_t __stdcall IsBusy() = 0;
    // Stops the running tool; returns true.
    virtual bool __stdcall Stop() = 0;
    // Starts or polls the bus scan: -1 while it runs, -2 when it cannot start or
    // another operation runs, else the number of recorders found.
    virtual int32_t __stdcall ScanBus() = 0;
    // Writes the finished scan's records (at most kMaxDeviceInfos) and ends the scan; returns true.
    virtual bool __stdcall GetDevices(DeviceInfo* devices) = 0;
    // Starts or polls the query of the drive at address: false while it runs;
    // true once info is filled, or with info untouched when it cannot run.
    virtual bool __stdcall GetDiscInfo(const wchar_t* address, CDROMInfo* info) = 0;
    // Starts burning folder (which holds VIDEO_TS) to the drive at address;
    // volumeLabel may be null or empty, speed 0 or less means the drive's own,
    // eject nonzero opens the tray at the end. False when it cannot start.
    virtual bool __stdcall Burn(const wchar_t* folder, const wchar_t* address, const wchar_t* volumeLabel,
                                int32_t speed, int32_t eject) = 0;
    // Polls the burn: true with the percentage while it runs; false at the end
    // with 100 or a negative value on failure; false with nothing written when no burn runs.
    virtual bool __stdcall GetProgress(float* percent) = 0;
    // Opens the tray of the drive at address; true when the tool started.
    virtual bool __stdcall Eject(const wchar_t* address) = 0;

protected:
    ~I_Discwright() = default;
};
