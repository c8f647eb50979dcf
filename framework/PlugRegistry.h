// The per-process registry of named component factories.
//
// Every module of a process (the program and each library, each with its own
// runtime and heap) reaches the same table: it is found through a named file
// mapping whose name holds the process id and whose content is the address of
// the registry record. The layouts are fixed byte for byte because modules
// built by different compilers share them.
#pragma once

#include "interfaces/I_Plug.h"

#include <cstddef>
#include <cstdint>

namespace PlugStandard {

constexpr int kMaxComponents = 256;
constexpr int kNameBytes = 32;  // NUL-terminated, so at most 31 characters

struct PlugEntry {
    char name[kNameBytes];
    PlugFactory factory;
};

struct PlugModuleManage {
    PlugEntry entries[kMaxComponents];
    int32_t count;

    // Appends an entry. A null or over-long name, a null factory or a full
    // table leaves the table unchanged and answers false.
    bool Add(const char* name, PlugFactory factory);
    // The first live entry whose name equals `name` byte for byte, or null.
    PlugEntry* Find(const char* name);
    // Removes the first live entry with that name, closing the gap.
    void Remove(const char* name);
};

struct PlugMemoryShare {
    void* mappingHandle;  // kept open by the creator for the registry's life
    PlugModuleManage* table;
};

// One static object per component library: registers at load, removes at unload.
class AutoReg {
public:
    AutoReg(const char* name, PlugFactory factory);
    ~AutoReg();
    AutoReg(const AutoReg&) = delete;
    AutoReg& operator=(const AutoReg&) = delete;

    // True when the registry already existed when this module registered.
    bool Found() const { return found_; }

private:
    char name_[kNameBytes];
    bool found_;
    PlugMemoryShare* record_;
};

// The registry record of this process, created when it does not exist yet.
// `found` is set to true when it was opened, false when this call created it.
PlugMemoryShare* OpenPlugMemoryShare(bool* found);

// The record of this process if the registry exists, else null; never creates.
PlugMemoryShare* FindPlugMemoryShare();

// The mapping's name: "<process id> PlugMemoryShare2.6".
void RegistryMappingName(char (&out)[48]);

}  // namespace PlugStandard

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(PlugStandard::PlugEntry) == 36, "registry entry is 36 bytes");
static_assert(offsetof(PlugStandard::PlugEntry, factory) == 32, "factory follows the name");
static_assert(sizeof(PlugStandard::PlugModuleManage) == 9220, "registry table is 9220 bytes");
static_assert(offsetof(PlugStandard::PlugModuleManage, count) == 9216, "count follows 256 entries");
static_assert(sizeof(PlugStandard::PlugMemoryShare) == 8, "registry record is 8 bytes");
static_assert(offsetof(PlugStandard::PlugMemoryShare, table) == 4, "table address at offset 4");
#endif
