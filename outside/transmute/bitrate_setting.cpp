#include "bitrate_setting.h"

#include <objbase.h>
#include <windows.h>

#include "settings/Settings.h"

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

int ReadConfiguredBitrate() {
    ComScope com;
    settings::SystemSettings system(settings::IfMissing::UseDefaults);
    return system.Bitrate();
}

}  // namespace transmute
