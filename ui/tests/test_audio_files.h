// Audio files for the file list's tests: silent 16-bit mono WAV files of an
// exact length, optionally followed by an ID3v1 tag.
#pragma once

#include "win/Handle.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace uitest {

// The lowest rate the readers take: the smallest files for a given length.
constexpr uint32_t kTestSampleRate = 1000;

inline std::string WavHeader(uint64_t frames) {
    const uint32_t dataBytes = static_cast<uint32_t>(frames * 2);
    std::string h;
    auto u32 = [&h](uint32_t v) { for (int i = 0; i < 4; ++i) h.push_back(char((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&h](uint16_t v) { h.push_back(char(v & 0xFF)); h.push_back(char(v >> 8)); };
    h += "RIFF";
    u32(36 + dataBytes);
    h += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kTestSampleRate);
    u32(kTestSampleRate * 2);
    u16(2);
    u16(16);
    h += "data";
    u32(dataBytes);
    return h;
}

// A WAV file of `milliseconds`, then `trailer` (for example an ID3v1 tag).
inline bool WriteWav(const std::wstring& path, uint64_t milliseconds, const std::string& trailer = {}) {
    const uint64_t frames = milliseconds * kTestSampleRate / 1000;
    const std::string bytes = WavHeader(frames) + std::string(frames * 2, '\0') + trailer;
    win::Handle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD wrote = 0;
    return file && ::WriteFile(file.Get(), bytes.data(), DWORD(bytes.size()), &wrote, nullptr) && wrote == bytes.size();
}

// A WAV file of `seconds` whose samples are a hole in the file: the file
// system stores none of them, so long files cost nothing.
inline bool WriteLongWav(const std::wstring& path, uint64_t seconds) {
    const uint64_t frames = seconds * kTestSampleRate;
    const std::string header = WavHeader(frames);
    win::Handle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD wrote = 0;
    if (!file || !::WriteFile(file.Get(), header.data(), DWORD(header.size()), &wrote, nullptr)) return false;
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(header.size() + frames * 2);
    return ::SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file.Get());
}

// An ID3v1 tag: the three letters as given, a 30-byte title, the rest zero.
inline std::string Id3Tag(const char* letters, const std::string& title) {
    std::string tag(128, '\0');
    tag.replace(0, 3, letters, 3);
    tag.replace(3, std::min<size_t>(title.size(), 30), title.substr(0, 30));
    return tag;
}

}  // namespace uitest
