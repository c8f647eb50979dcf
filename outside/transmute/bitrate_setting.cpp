#include "bitrate_setting.h"

#include <objbase.h>
#include <windows.h>

#include "framework/Plug/PlugAutoPtr"
#include "interfaces/I_SaveOptionXml.h"
#include "mp2/mp2_encoder.h"
#include "pipeline.h"

namespace transmute {

namespace {

// COM for this thread for as long as the settings component is in use: it may
// keep its document in an XML object of the platform.
class ComScope {
public:
    ComScope() : initialised_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComScope() {
        if (initialised_) ::CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool initialised_;
};

}  // namespace

bool IsUsableBitrate(int kbps) { return audio::mp2::BitrateAllowsChannels(kbps, 2); }

int ReadConfiguredBitrate() {
    ComScope com;
    int32_t value = 0;
    {
        PlugPtr<I_SaveOptionXml> settings;
        if (!settings.Create("SaveOptionXml")) return audio::kDefaultBitrateKbps;
        // A new instance works on the system settings file.
        settings->SelectNode(true, L"Encoder");
        settings->GetInt(L"MP2\\bitrate", &value);
        settings->SelectNode(false, L"Encoder");
    }
    return IsUsableBitrate(value) ? value : audio::kDefaultBitrateKbps;
}

}  // namespace transmute
