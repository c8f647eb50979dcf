#include "outside/burner-tools/ToolConsole.h"

#include <shellapi.h>

#include "win/AnsiText.h"
#include "win/Handle.h"

namespace burnertools {

std::vector<std::wstring> ProgramArguments() {
    std::vector<std::wstring> arguments;
    int count = 0;
    LPWSTR* words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (words == nullptr) return arguments;
    for (int i = 1; i < count; ++i) arguments.emplace_back(words[i]);
    ::LocalFree(words);
    return arguments;
}

std::string Utf8(const std::wstring& text) { return win::AnsiFromWide(text, CP_UTF8); }
std::wstring FromUtf8(const std::string& text) { return win::WideFromAnsi(text, CP_UTF8); }
std::wstring FromAnsi(const std::string& bytes) { return win::WideFromAnsi(bytes); }
std::string ToAnsi(const std::wstring& text) { return win::AnsiFromWide(text); }

bool WriteAll(HANDLE handle, const void* data, size_t bytes) {
    const char* p = static_cast<const char*>(data);
    while (bytes > 0) {
        DWORD written = 0;
        const DWORD piece = bytes > (1u << 20) ? (1u << 20) : static_cast<DWORD>(bytes);
        if (!::WriteFile(handle, p, piece, &written, nullptr) || written == 0) return false;
        p += written;
        bytes -= written;
    }
    return true;
}

bool WriteText(DWORD standardHandle, const std::string& text) {
    return WriteAll(::GetStdHandle(standardHandle), text.data(), text.size());
}

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    folder.resize(folder.find_last_of(L'\\') + 1);
    return folder;
}

bool ReadWholeFile(const std::wstring& path, std::string* bytes) {
    win::Handle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return false;
    bytes->clear();
    char buffer[65536];
    DWORD got = 0;
    while (::ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
        bytes->append(buffer, got);
        if (bytes->size() > (16u << 20)) return false;  // no command or scenario file is that large
    }
    return true;
}

void AppendLine(const std::wstring& path, const std::string& line) {
    win::Handle file(::CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    const std::string text = line + "\n";
    DWORD written = 0;
    ::WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace burnertools
