/*
 * Turns a name into a ready component: the registry supplies the factory, the factory makes the
 * object, and InitInstance decides whether the caller gets it. A refused object is released here,
 * so null leaves the caller nothing to release.
 */
#include "framework/PlugCreate.h"

#include "framework/PlugDiagnostics.h"
#include "framework/PlugRegistry.h"

#include <cstring>
#include <string>

namespace {

std::wstring Widen(const char* ascii) {
    std::wstring out;
    for (const char* c = ascii; *c; ++c) out += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return out;
}

}  // namespace

I_Plug* CreateModule(const char* name) {
    char key[PlugStandard::kNameBytes] = {};
    // Copies at most 31 characters, so the zeroed last byte ends the key; a 40-character name is
    // looked up by its first 31.
    if (name != nullptr) std::strncpy(key, name, sizeof key - 1);

    bool found = false;  // a registry created here stays, empty, for the process's life
    PlugStandard::PlugMemoryShare* record = PlugStandard::OpenPlugMemoryShare(&found);
    PlugStandard::PlugEntry* entry = record ? record->table->Find(key) : nullptr;
    if (entry == nullptr) {
        PlugStandard::ReportDiagnostic(L"找不到组件,创建失败: " + Widen(key));
        return nullptr;
    }

    I_Plug* object = nullptr;
    try {
        object = entry->factory();
        if (object == nullptr) return nullptr;
        if (object->InitInstance()) return object;
        PlugStandard::ReportDiagnostic(L"创建组件在InitInstance时失败: " + Widen(key));
        object->Release();
        return nullptr;
    } catch (...) {
        PlugStandard::ReportDiagnostic(L"create module TRY failed:  " + Widen(key));
        // An object whose InitInstance threw is released, so that it does not leak.
        if (object != nullptr) {
            // An exception from this Release stays inside, so the caller still gets null.
            try {
                object->Release();
            } catch (...) {
            }
        }
        return nullptr;
    }
}
