// Arbitrary scenario files: parsed, then rendered as every report.
#include <cstddef>
#include <cstdint>
#include <string>

#include "outside/burner-tools/CdrecordReport.h"
#include "outside/burner-tools/RecorderScenario.h"

// Nothing is kept between calls: each input builds its own scenario, so a failing input can be
// replayed alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const burnertools::RecorderScenario s = burnertools::ParseRecorderScenario(std::string(reinterpret_cast<const char*>(data), size));
    (void)burnertools::ScanBusReport(s);
    // When no device was parsed, only the bus report runs.
    for (const auto& d : s.devices) {
        (void)burnertools::CapabilitiesReport(d);
        (void)burnertools::MediumReport(d);
    }
    return 0;
}
