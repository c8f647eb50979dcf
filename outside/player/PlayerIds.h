// Control identifiers of the player stand-in's window, shared with its tests.
#pragma once

namespace player {

constexpr const wchar_t* kWindowClass = L"SonorvanePlayer";
constexpr int kPathEditId = 101;
constexpr int kStatusId = 102;

constexpr const wchar_t* kFileExists = L"The file exists.";
constexpr const wchar_t* kFileMissing = L"The file does not exist.";
constexpr const wchar_t* kNoFile = L"No file was given.";

}  // namespace player
