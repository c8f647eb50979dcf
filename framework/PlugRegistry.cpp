#include "framework/PlugRegistry.h"

#include "framework/PlugDiagnostics.h"
#include "win/Handle.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace PlugStandard {

namespace {

bool NameFits(const char* name) {
    return name != nullptr && std::memchr(name, '\0', kNameBytes) != nullptr;
}

}  // namespace

bool PlugModuleManage::Add(const char* name, PlugFactory factory) {
    if (!NameFits(name) || factory == nullptr) {
        ReportDiagnostic(L"registration refused: name missing, of 32 characters or more, or no factory");
        return false;
    }
    if (count < 0 || count >= kMaxComponents) {
        ReportDiagnostic(L"registration refused: the component table is full");
        return false;
    }
    PlugEntry& entry = entries[count];
    std::memcpy(entry.name, name, std::strlen(name) + 1);
    entry.factory = factory;
    ++count;
    return true;
}

PlugEntry* PlugModuleManage::Find(const char* name) {
    if (name == nullptr) return nullptr;
    for (int32_t i = 0; i < count && i < kMaxComponents; ++i) {
        // Byte for byte up to and including the NUL; stored names always end
        // inside their field, so the comparison never reads past it.
        if (std::strcmp(entries[i].name, name) == 0) return &entries[i];
    }
    return nullptr;
}

void PlugModuleManage::Remove(const char* name) {
    PlugEntry* entry = Find(name);
    if (entry == nullptr) return;
    const int32_t i = static_cast<int32_t>(entry - entries);
    entry->factory = nullptr;
    std::memmove(&entries[i], &entries[i + 1], sizeof(PlugEntry) * static_cast<size_t>(count - i - 1));
    --count;
}

void RegistryMappingName(char (&out)[48]) {
    std::snprintf(out, sizeof out, "%lu PlugMemoryShare2.6", static_cast<unsigned long>(::GetCurrentProcessId()));
}

namespace {

PlugMemoryShare* ReadRecord(HANDLE mapping) {
    win::MappedView view(mapping, FILE_MAP_ALL_ACCESS);
    if (!view) return nullptr;
    PlugMemoryShare* record = nullptr;
    std::memcpy(&record, view.Get(), sizeof record);
    return record;
}

}  // namespace

PlugMemoryShare* FindPlugMemoryShare() {
    char name[48];
    RegistryMappingName(name);
    win::Handle existing(::OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name));
    return existing ? ReadRecord(existing.Get()) : nullptr;
}

PlugMemoryShare* OpenPlugMemoryShare(bool* found) {
    char name[48];
    RegistryMappingName(name);

    win::Handle existing(::OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name));
    if (existing) {
        *found = true;
        return ReadRecord(existing.Get());
    }

    win::Handle mapping(::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 8, name));
    if (!mapping) {
        ReportDiagnostic(L"the component registry's mapping cannot be created");
        *found = true;  // nothing of ours to free later
        return nullptr;
    }
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        // It came into being after the open above failed: use it, never
        // overwrite the record address another module wrote.
        *found = true;
        return ReadRecord(mapping.Get());
    }
    win::MappedView view(mapping.Get(), FILE_MAP_ALL_ACCESS);
    if (!view) {
        ReportDiagnostic(L"the component registry's mapping cannot be mapped");
        *found = true;
        return nullptr;
    }
    auto* record = new PlugMemoryShare;
    std::memcpy(view.Get(), &record, sizeof record);
    view.Reset();
    // The table is not cleared: only the count marks the live entries.
    record->table = static_cast<PlugModuleManage*>(::operator new(sizeof(PlugModuleManage)));
    record->table->count = 0;
    record->mappingHandle = mapping.Detach();
    *found = false;
    return record;
}

AutoReg::AutoReg(const char* name, PlugFactory factory) : name_{}, found_(true), record_(nullptr) {
    if (NameFits(name)) std::memcpy(name_, name, std::strlen(name) + 1);
    record_ = OpenPlugMemoryShare(&found_);
    if (record_ != nullptr) record_->table->Add(name, factory);
}

AutoReg::~AutoReg() {
    if (!found_) {
        // This module created the registry, so its record is still ours.
        record_->table->Remove(name_);
        ::operator delete(record_->table);
        ::CloseHandle(static_cast<HANDLE>(record_->mappingHandle));
        delete record_;
        return;
    }
    // Look the registry up again instead of trusting the kept address: should
    // the creator have been unloaded first, the old record is gone.
    if (PlugMemoryShare* record = FindPlugMemoryShare()) record->table->Remove(name_);
}

}  // namespace PlugStandard
