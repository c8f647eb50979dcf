// What the conversion proxy and the conversion host exchange: the window
// messages, the names they find each other by, and the records that travel in
// the one shared block of each proxy and host pair. All integers little-endian,
// all records packed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ItemInfo.h"
#include "Utf16Field.h"

namespace TransmuteProtocol {

// Message numbers, from the first one above the Windows user-message base.
// Requests go from the proxy to the host window and are sent unless noted;
// events go from the host to the client window and are posted unless noted.
inline constexpr uint32_t kHeartbeat = 1025;       // host -> client, every 10 s; no data
inline constexpr uint32_t kSetOptions = 1026;      // block: TransmuteOptions
inline constexpr uint32_t kAddTask = 1027;         // block: ItemInfo
inline constexpr uint32_t kGetProgress = 1028;     // answer in the block: ProgressValues
inline constexpr uint32_t kSetFlags = 1029;        // posted; wParam, lParam: low bytes of the two flags
inline constexpr uint32_t kStart = 1030;
inline constexpr uint32_t kStop = 1031;
inline constexpr uint32_t kPause = 1032;
inline constexpr uint32_t kResume = 1033;
inline constexpr uint32_t kGettingInfo = 1034;     // lParam: task index
inline constexpr uint32_t kSetPosFailed = 1035;    // lParam: task index
inline constexpr uint32_t kInitialization = 1036;  // lParam: task index
inline constexpr uint32_t kFileInfo = 1037;        // sent; lParam: task index; block: FileInfoValues
inline constexpr uint32_t kFileStart = 1038;       // lParam: task index; block: FileStartRecord
inline constexpr uint32_t kFailed = 1039;          // lParam: task index; block: int32 value
inline constexpr uint32_t kNotify = 1040;          // lParam: task index; block: int32 value
// Hand-shake: the proxy posts it as a thread message to the host's main thread
// with lParam = client window; the host answers by sending it to the client
// window with lParam = host window.
inline constexpr uint32_t kHandshake = 1041;

inline constexpr uint32_t kFirstMessage = kHeartbeat;
inline constexpr uint32_t kFirstEvent = kGettingInfo;  // events the proxy turns into sink calls
inline constexpr uint32_t kLastEvent = kNotify;

// Name of the shared block's paging-file mapping, created by the proxy.
inline constexpr wchar_t kSharedDataName[] = L"TransmuteCmdSharedData";
// Class and title of the host's hidden window; only one may exist at a time.
inline constexpr wchar_t kHostWindowClass[] = L"TransmuteExe";
inline constexpr wchar_t kHostWindowTitle[] = L"TransmuteExe";
// The host program, in the application's folder.
inline constexpr wchar_t kHostProgramFile[] = L"TransmuteExe.exe";

// The host's heartbeat period; a tick that cannot reach the client ends the host.
inline constexpr uint32_t kHeartbeatIntervalMs = 10000;
// Pause between two posts of the hand-shake while the host has no message queue yet.
inline constexpr uint32_t kHandshakeRetryMs = 100;

}  // namespace TransmuteProtocol

#pragma pack(push, 1)

// Conversion options, passed by value and copied whole. The meaning of the
// values is the converter's; the comments give what the user interface passes.
struct TransmuteOptions {
    int32_t value1;  // 0
    int32_t value2;  // 0
    int32_t value3;  // 0
    int32_t value4;  // 0
    int32_t value5;  // 0
    int32_t value6;  // 0
    int32_t value7;  // 160
    uint8_t byte1;   // 0
    uint8_t byte2;   // 1
};

inline constexpr std::size_t kFileStartTextChars = 260;  // at most 259 characters, then NUL and zeros

// The data of the file-start event.
struct FileStartRecord {
    Utf16Unit text[kFileStartTextChars];
    int32_t value1;
    int32_t value2;
    int32_t value3;
    int32_t value4;
};

// The host's answer to a progress request: the first value is the current
// task's progress in 1/10000; the other two are carried but not interpreted.
struct ProgressValues {
    int32_t progress;
    int32_t second;
    int32_t third;
};

// The data of the file-information event: the source's duration in 100 ns
// units, split into its 32-bit halves.
struct FileInfoValues {
    int32_t low;
    int32_t high;
};

inline constexpr std::size_t kSharedDataSize = 1582;

// The shared block. It holds the data of one message at a time, always from
// offset 0; the member to use is the one the message number names.
union TransmuteCmdSharedData {
    uint8_t bytes[kSharedDataSize];
    TransmuteOptions options;    // kSetOptions
    ItemInfo task;               // kAddTask
    ProgressValues progress;     // kGetProgress (answer)
    FileInfoValues fileInfo;     // kFileInfo
    FileStartRecord fileStart;   // kFileStart
    int32_t eventValue;          // kFailed, kNotify
};

#pragma pack(pop)

static_assert(sizeof(TransmuteOptions) == 30, "TransmuteOptions is a fixed 30-byte record");
static_assert(offsetof(TransmuteOptions, value1) == 0, "TransmuteOptions layout");
static_assert(offsetof(TransmuteOptions, value2) == 4, "TransmuteOptions layout");
static_assert(offsetof(TransmuteOptions, value3) == 8, "TransmuteOptions layout");
static_assert(offsetof(TransmuteOptions, value4) == 12, "TransmuteOptions layout");
static_assert(offsetof(TransmuteOptions, value5) == 16, "TransmuteOptions layout");
static_assert(offsetof(TransmuteOptions, value6) == 20, "TransmuteOptions layout");
static_assert(offsetof(TransmuteOptions, value7) == 24, "TransmuteOptions layout");
static_assert(offsetof(TransmuteOptions, byte1) == 28, "TransmuteOptions layout");
static_assert(offsetof(TransmuteOptions, byte2) == 29, "TransmuteOptions layout");

static_assert(sizeof(FileStartRecord) == 536, "FileStartRecord is a fixed 536-byte record");
static_assert(offsetof(FileStartRecord, text) == 0, "FileStartRecord layout");
static_assert(offsetof(FileStartRecord, value1) == 520, "FileStartRecord layout");
static_assert(offsetof(FileStartRecord, value2) == 524, "FileStartRecord layout");
static_assert(offsetof(FileStartRecord, value3) == 528, "FileStartRecord layout");
static_assert(offsetof(FileStartRecord, value4) == 532, "FileStartRecord layout");

static_assert(sizeof(ProgressValues) == 12, "ProgressValues layout");
static_assert(offsetof(ProgressValues, progress) == 0, "ProgressValues layout");
static_assert(offsetof(ProgressValues, second) == 4, "ProgressValues layout");
static_assert(offsetof(ProgressValues, third) == 8, "ProgressValues layout");

static_assert(sizeof(FileInfoValues) == 8, "FileInfoValues layout");
static_assert(offsetof(FileInfoValues, low) == 0, "FileInfoValues layout");
static_assert(offsetof(FileInfoValues, high) == 4, "FileInfoValues layout");

static_assert(sizeof(TransmuteCmdSharedData) == kSharedDataSize, "the shared block is 1582 bytes");
static_assert(offsetof(TransmuteCmdSharedData, options) == 0, "every message's data starts at 0");
static_assert(offsetof(TransmuteCmdSharedData, task) == 0, "every message's data starts at 0");
static_assert(offsetof(TransmuteCmdSharedData, progress) == 0, "every message's data starts at 0");
static_assert(offsetof(TransmuteCmdSharedData, fileInfo) == 0, "every message's data starts at 0");
static_assert(offsetof(TransmuteCmdSharedData, fileStart) == 0, "every message's data starts at 0");
static_assert(offsetof(TransmuteCmdSharedData, eventValue) == 0, "every message's data starts at 0");
