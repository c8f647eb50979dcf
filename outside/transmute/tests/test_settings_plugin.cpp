// A stand-in for the settings component: the bit-rate key in its node
// holds what the environment variable TRANSMUTE_TEST_BITRATE says (absent
// when it is not set); every other key is absent.
#include <windows.h>

#include <atomic>
#include <cwchar>
#include <string>

#include "framework/PlugRegistry.h"
#include "interfaces/I_SaveOptionXml.h"
#include "settings/SettingsKeys.h"

namespace {

class TestSettings final : public I_SaveOptionXml {
public:
    bool __stdcall InitInstance() override { return true; }
    int32_t __stdcall AddRef() override { return ++refs_; }
    void __stdcall Release() override {
        // The count starts at 1 for whoever created the object, so the Release that matches the
        // creation deletes it.
        if (--refs_ == 0) delete this;
    }
    bool __stdcall SelfTest() override { return true; }
    bool __stdcall Load(const wchar_t*) override {
        loaded_ = true;  // another file: the encoder section is not there
        return true;
    }
    bool __stdcall Save() override { return true; }
    const wchar_t* __stdcall GetString(const wchar_t*) override { return L""; }
    bool __stdcall GetInt(const wchar_t* key, int32_t* value) override {
        // The key is answered only while its own node is selected and no other file has been
        // loaded; the flag set by Load is never taken back in this object.
        if (loaded_ || !inEncoder_ || std::wcscmp(key, settings::keys::MP2_bitrate.name) != 0) return false;
        wchar_t text[32] = {};
        // A result of 0 means that the variable is not set or empty, and the key then counts as
        // absent, with *value untouched.
        if (::GetEnvironmentVariableW(L"TRANSMUTE_TEST_BITRATE", text, 32) == 0) return false;
        *value = static_cast<int32_t>(std::wcstol(text, nullptr, 10));
        return true;
    }
    bool __stdcall UnusedSlot8() override { return false; }
    bool __stdcall SetInt(const wchar_t*, int32_t) override { return true; }
    bool __stdcall UnusedSlot10() override { return false; }
    bool __stdcall SetString(const wchar_t*, const wchar_t*) override { return true; }
    bool __stdcall UnusedSlot12() override { return false; }
    bool __stdcall UnusedSlot13() override { return false; }
    bool __stdcall SelectNode(bool enter, const wchar_t* name) override {
        // Entering any other node, or passing a null name, also ends access to the key. The result
        // is true either way, so the caller learns of a missing key from GetInt.
        if (enter) inEncoder_ = name && std::wcscmp(name, settings::keys::MP2_bitrate.node) == 0;
        else inEncoder_ = false;
        return true;
    }

private:
    std::atomic<int32_t> refs_{1};
    bool loaded_ = false;
    bool inEncoder_ = false;
};

I_Plug* CreateTestSettings() { return new TestSettings(); }
// This static object is constructed when the library is loaded, so loading alone registers the
// component under the name.
PlugStandard::AutoReg s_reg("SaveOptionXml", &CreateTestSettings);

}  // namespace
