// Shared by the framework tests: loading the test plug-ins, their load log,
// and the registry as raw bytes through its named mapping.
#pragma once

#include "framework/tests/test_plugin.h"
#include "testing/file_util.h"
#include "win/Handle.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace plugtest {

inline win::Library LoadTestPlugin(const wchar_t* name) {
    return win::Library((testing::TestBinDir() + name + L".dll").c_str());
}

// The registry as another module sees it: only the mapping's name and the
// byte offsets of the record and the table are used.
struct RawEntry {
    std::string name;
    uintptr_t factory;
};

inline bool RegistryExists() {
    const std::string name = std::to_string(::GetCurrentProcessId()) + " PlugMemoryShare2.6";
    win::Handle mapping(::OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str()));
    return mapping.IsValid();
}

inline std::vector<RawEntry> ReadRegistry() {
    std::vector<RawEntry> entries;
    const std::string name = std::to_string(::GetCurrentProcessId()) + " PlugMemoryShare2.6";
    win::Handle mapping(::OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str()));
    if (!mapping) return entries;
    win::MappedView view(mapping.Get(), FILE_MAP_READ, 8);
    uint32_t recordAddress = 0;
    std::memcpy(&recordAddress, view.Get(), 4);
    const auto* record = reinterpret_cast<const unsigned char*>(static_cast<uintptr_t>(recordAddress));
    uint32_t handleValue = 0, tableAddress = 0;
    std::memcpy(&handleValue, record + 0, 4);
    std::memcpy(&tableAddress, record + 4, 4);
    EXPECT_NE(0u, handleValue) << "the creator keeps the mapping handle in the record";
    const auto* table = reinterpret_cast<const unsigned char*>(static_cast<uintptr_t>(tableAddress));
    int32_t count = 0;
    std::memcpy(&count, table + 9216, 4);
    for (int32_t i = 0; i < count; ++i) {
        const char* entryName = reinterpret_cast<const char*>(table + 36 * i);
        uint32_t factory = 0;
        std::memcpy(&factory, table + 36 * i + 32, 4);
        entries.push_back({std::string(entryName, strnlen(entryName, 32)), factory});
    }
    return entries;
}

inline std::vector<std::string> Names(const std::vector<RawEntry>& entries) {
    std::vector<std::string> names;
    for (const RawEntry& e : entries) names.push_back(e.name);
    return names;
}

// Points the plug-ins' load log at a fresh file for the test's length.
class LoadLogFile {
public:
    LoadLogFile() : folder_(testing::MakeTempFolder(L"plugin-log")), path_(folder_ + L"log.txt") {
        ::SetEnvironmentVariableW(TEST_PLUGIN_LOG_VARIABLE, path_.c_str());
    }
    ~LoadLogFile() {
        ::SetEnvironmentVariableW(TEST_PLUGIN_LOG_VARIABLE, nullptr);
        testing::DeleteFolderTree(folder_);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::string text = testing::ReadFileBytes(path_), line;
        for (char c : text) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        return lines;
    }

private:
    std::wstring folder_, path_;
};

}  // namespace plugtest
