// The recorders: the start-up scan of the drives, the preferred recorder the
// user works with, and the job's choice of a recorder that holds a disc the
// output fits on. All drive work goes through the burning component, which
// this object holds for the whole run. The fields keep the names the main
// window's design gives them.
#pragma once

#include "framework/HeldComponent.h"
#include "interfaces/DiscRecords.h"
#include "interfaces/I_Discwright.h"

#include <string>
#include <vector>

namespace ui {

class RecorderDiscovery {
public:
    RecorderDiscovery() = default;
    RecorderDiscovery(const RecorderDiscovery&) = delete;
    RecorderDiscovery& operator=(const RecorderDiscovery&) = delete;

    // The drives of the start-up scan, in scan order.
    const std::vector<DeviceInfo>& Devices() const { return m_Devices; }
    // The preferred recorder's name, or "NoFoundDevice" after a scan without drives.
    const std::wstring& RecorderName() const { return m_RecorderName; }

private:
    HeldComponent<I_Discwright> m_Discwright;
    std::vector<DeviceInfo> m_Devices;
    std::wstring m_RecorderName;
};

}  // namespace ui
