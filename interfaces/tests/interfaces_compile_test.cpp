// Every component interface, checked the way a module built by another
// compiler uses it: through the raw operation table, with each argument as it
// lies on the stack. The records' sizes and offsets are checked at compile
// time in their headers; this file includes every header so that those checks
// run in the Windows build.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "DiscRecords.h"
#include "I_AutoShutDown.h"
#include "I_Discwright.h"
#include "I_MediaInfo.h"
#include "I_MultiLang.h"
#include "I_Plug.h"
#include "I_QUORIX.h"
#include "I_SaveOptionXml.h"
#include "I_Transmute.h"
#include "I_TransmuteCmd.h"
#include "I_TransmuteEvent.h"
#include "I_Vobsmith.h"
#include "ItemInfo.h"
#include "MediaInfoRecord.h"
#include "TransmuteProtocol.h"
#include "Utf16Field.h"
#include "WindowHandles.h"

// Calls components through their operation tables by slot number and checks that the right
// function answers with its arguments intact. Fake implementations stand behind the interfaces:
// each operation notes its name in a log and stores arguments or returns fixed values. CallSlot
// takes the table from the object's first word and calls the entry with a hand-written signature.
// The tests call the slots in ascending order and compare the whole log with the expected names,
// so a moved, missing or extra operation shows up as a wrong name or a wrong count. Stored values
// show whether arguments arrived unshifted.
static_assert(std::is_same_v<HWND, HWND__*>, "interface window handles are the API's HWND");
static_assert(std::is_same_v<HICON, HICON__*>, "interface icon handles are the API's HICON");
static_assert(std::is_same_v<Utf16Unit, wchar_t>, "record text goes straight to the wide API");
// WM_USER is 1024 (0x400), so the first message, kHeartbeat, must be 1025.
static_assert(TransmuteProtocol::kFirstMessage == WM_USER + 1, "protocol starts above the user base");
// In 32-bit code each argument fills whole 4-byte stack words. The tests rely on it when they pass
// a bool as a uint32_t, a 64-bit duration as two words and a 30-byte record as eight.
static_assert(sizeof(void*) == 4, "the operation tables below assume 32-bit code");

namespace {

// Calls operation `slot` of the table of `object` as a foreign module would:
// object first, then the arguments, callee cleans the stack. The object goes
// through a volatile so that the compiler cannot see which function the slot
// holds and call it directly with its own idea of the argument types.
template <typename Ret, typename... Args>
Ret CallSlot(void* object, int slot, Args... args) {
    using Fn = Ret(__stdcall*)(void*, Args...);
    // Only the pointer itself is volatile: it must be read back from memory, so what the compiler
    // knows about the object's type is lost here.
    void* volatile opaque = object;
    void* self = opaque;
    // The first word of the object is the address of its table. This holds for a pointer to the
    // interface, and for a pointer to a fake because the interface is the fake's first base.
    void** table = *static_cast<void***>(self);
    // Nothing compares Ret and Args with the interface, so each call site has to spell them
    // correctly. Because the callee removes its own arguments, a list of the wrong total size
    // would leave the stack pointer off after the call returns.
    return reinterpret_cast<Fn>(table[slot])(self, args...);
}

// Each implementation below notes the name of every operation called on it.
struct CallLog {
    // Kept in call order with repeats, so comparing it with a list of names checks order and count
    // at once.
    std::vector<std::string> calls;
    void Hit(const char* name) { calls.emplace_back(name); }
};

// Supplies the three base operations to the fakes whose interface starts with them. Interface must
// stay the first base: with CallLog in front, a pointer to the fake passed straight to CallSlot
// might no longer lead to the interface's table.
template <typename Interface>
struct Recorder : Interface, CallLog {
    bool __stdcall InitInstance() override { Hit("InitInstance"); return true; }
    // A fixed answer, not a count. Being different from the 1 that InitInstance gives, it lets
    // CallBaseSlots tell slot 1 from slot 0.
    int32_t __stdcall AddRef() override { Hit("AddRef"); return 2; }
    // Destroys nothing, so the fakes can live on a test's stack and still be used after
    // CallBaseSlots has called Release.
    void __stdcall Release() override { Hit("Release"); }
};

// Calls the three base operations through the table.
template <typename Interface>
void CallBaseSlots(Interface* object) {
    // A bool result is read as uint8_t because it comes back in the low byte of the return
    // register; the upper bytes may hold anything.
    EXPECT_EQ(CallSlot<uint8_t>(object, 0), 1);
    EXPECT_EQ(CallSlot<int32_t>(object, 1), 2);
    // Returns nothing to check; that slot 2 was reached shows in the log alone.
    CallSlot<void>(object, 2);
}

using Names = std::vector<std::string>;
// Same order as the calls in CallBaseSlots. A change to one needs the same change in the other, or
// the tests that use WithBase fail.
const Names kBase = {"InitInstance", "AddRef", "Release"};

// Works on a copy, so the shared kBase stays the same for the next test.
Names WithBase(const Names& rest) {
    Names all = kBase;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

// ---------------------------------------------------------------- Vobsmith

struct FakeVobsmith : Recorder<I_Vobsmith> {
    // The arguments as they arrived in the callee, for the tests to compare with what was sent.
    bool isPAL = false;
    int64_t duration = 0;
    std::wstring title;
    bool __stdcall SelfTest() override { Hit("SelfTest"); return true; }
    int32_t __stdcall SetProject(const wchar_t*, const wchar_t*, bool pal, const wchar_t*) override {
        Hit("SetProject");
        isPAL = pal;
        return 1;
    }
    bool __stdcall AddTrack(int64_t d, const wchar_t* t) override {
        Hit("AddTrack");
        duration = d;
        // A null title is stored as empty text, since a std::wstring must not be assigned from a
        // null pointer.
        title = t ? t : L"";
        return true;
    }
    bool __stdcall StartMux() override { Hit("StartMux"); return true; }
    bool __stdcall PollProgress(int32_t* progress) override {
        Hit("PollProgress");
        *progress = 10000;
        return true;
    }
    // Both 32-bit halves are 1, so a result that lost its upper half would read as 1 and fail the
    // comparison.
    int64_t __stdcall GetStatus() override { Hit("GetStatus"); return 0x100000001; }
};

TEST(InterfaceTables, Vobsmith) {
    FakeVobsmith impl;
    I_Vobsmith* object = &impl;
    CallBaseSlots(object);
    EXPECT_EQ(CallSlot<uint8_t>(object, 3), 1);
    // The bool parameter is sent as a full word, 1u, because it takes four bytes on the stack; the
    // background path after it is found only if that width is right.
    EXPECT_EQ((CallSlot<int32_t, const wchar_t*, const wchar_t*, uint32_t, const wchar_t*>(object, 4, L"D:\\o",
                                                                                          L"D:\\s", 1u, L"b")),
              1);
    EXPECT_EQ((CallSlot<uint8_t, int64_t, const wchar_t*>(object, 5, int64_t{7}, L"t")), 1);
    EXPECT_EQ(CallSlot<uint8_t>(object, 6), 1);
    int32_t progress = 0;
    EXPECT_EQ((CallSlot<uint8_t, int32_t*>(object, 7, &progress)), 1);
    EXPECT_EQ(progress, 10000);
    EXPECT_EQ(CallSlot<int64_t>(object, 8), 0x100000001);
    // The list follows slots 3 to 8. A new operation in the middle of the interface would shift
    // the later slots and break this comparison.
    EXPECT_EQ(impl.calls,
              WithBase({"SelfTest", "SetProject", "AddTrack", "StartMux", "PollProgress", "GetStatus"}));
}

TEST(InterfaceTables, VobsmithPalFlagCountsOnlyItsLowByte) {
    FakeVobsmith impl;
    // The word is what the caller pushes and pal is what the callee must see. 0xFFFFFF01 ends in
    // byte 01 and counts as true; 0x00000100 is not zero as a word but ends in byte 00 and counts
    // as false.
    const struct {
        uint32_t word;
        bool pal;
    } cases[] = {{0x00000001, true}, {0xFFFFFF01, true}, {0x00000000, false}, {0x00000100, false},
                 {0xFFFFFF00, false}};
    for (const auto& c : cases) {
        // Starts from the opposite of the expected value, so a call that stored nothing could not
        // pass by luck.
        impl.isPAL = !c.pal;
        CallSlot<int32_t, const wchar_t*, const wchar_t*, uint32_t, const wchar_t*>(&impl, 4, L"", L"", c.word,
                                                                                    L"");
        EXPECT_EQ(impl.isPAL, c.pal) << std::hex << c.word;
    }
}

TEST(InterfaceTables, VobsmithDurationCrossesAsTwoHalvesLowFirst) {
    FakeVobsmith impl;
    // 3 hours in 100 ns units: more than 32 bits.
    const int64_t duration = 108000000000;
    // 108000000000 is 25 * 4294967296 + 625817600, so the low word sent is 625817600 and the high
    // word 25. The first argument lies at the lower address, which is where a little-endian 64-bit
    // value has its low half.
    CallSlot<uint8_t, uint32_t, uint32_t, const wchar_t*>(&impl, 5, static_cast<uint32_t>(duration),
                                                          static_cast<uint32_t>(duration >> 32), L"title");
    EXPECT_EQ(impl.duration, duration);
    EXPECT_EQ(impl.title, L"title");  // the argument after the 64-bit value is found too
}

// ---------------------------------------------------------------- Discwright

struct FakeDiscwright : Recorder<I_Discwright> {
    std::wstring folder, address, label;
    int32_t speed = 0, eject = 0;
    bool __stdcall RunTestProgram() override { Hit("RunTestProgram"); return true; }
    int32_t __stdcall IsBusy() override { Hit("IsBusy"); return 1; }
    bool __stdcall Stop() override { Hit("Stop"); return true; }
    // A negative value, to show that the sign survives the way back as a 32-bit result.
    int32_t __stdcall ScanBus() override { Hit("ScanBus"); return -2; }
    bool __stdcall GetDevices(DeviceInfo* devices) override {
        Hit("GetDevices");
        // Writes the second element, so the test also notices if the two sides disagree about the
        // size of one DeviceInfo.
        devices[1].driveLetter = L'E';
        return true;
    }
    bool __stdcall GetDiscInfo(const wchar_t* a, CDROMInfo* info) override {
        Hit("GetDiscInfo");
        address = a;
        info->mediaKind = MediaKind::DvdPlusR;
        info->capacitySectors = 2295104;
        return true;
    }
    bool __stdcall Burn(const wchar_t* f, const wchar_t* a, const wchar_t* v, int32_t s, int32_t e) override {
        Hit("Burn");
        folder = f;
        address = a;
        // A null label becomes visible text, so the test can tell it from an empty one and no
        // string is built from a null pointer.
        label = v ? v : L"(null)";
        speed = s;
        eject = e;
        return true;
    }
    bool __stdcall GetProgress(float* percent) override {
        Hit("GetProgress");
        *percent = 12.34f;
        return true;
    }
    bool __stdcall Eject(const wchar_t* a) override {
        Hit("Eject");
        address = a;
        return true;
    }
};

TEST(InterfaceTables, Discwright) {
    FakeDiscwright impl;
    I_Discwright* object = &impl;
    CallBaseSlots(object);
    EXPECT_EQ(CallSlot<uint8_t>(object, 3), 1);
    EXPECT_EQ(CallSlot<int32_t>(object, 4), 1);
    EXPECT_EQ(CallSlot<uint8_t>(object, 5), 1);
    EXPECT_EQ(CallSlot<int32_t>(object, 6), -2);
    // Zeroed first, so the drive letter found in element 1 afterwards can only come from the call.
    DeviceInfo devices[kMaxDeviceInfos] = {};
    EXPECT_EQ((CallSlot<uint8_t, void*>(object, 7, devices)), 1);
    EXPECT_EQ(devices[1].driveLetter, L'E');
    CDROMInfo info = {};
    EXPECT_EQ((CallSlot<uint8_t, const wchar_t*, void*>(object, 8, L"1,0,0", &info)), 1);
    EXPECT_EQ(info.mediaKind, MediaKind::DvdPlusR);
    // The argument types are written out so that nullptr travels as a const wchar_t*. Left to
    // deduction it would have the type std::nullptr_t, and the literals would be deduced from
    // their own types.
    EXPECT_EQ((CallSlot<uint8_t, const wchar_t*, const wchar_t*, const wchar_t*, int32_t, int32_t>(
                  object, 9, L"D:\\DO3Zurarer", L"0,1,0", nullptr, 8, 1)),
              1);
    EXPECT_EQ(impl.folder, L"D:\\DO3Zurarer");
    EXPECT_EQ(impl.label, L"(null)");
    EXPECT_EQ(impl.speed, 8);
    EXPECT_EQ(impl.eject, 1);
    float percent = 0;
    EXPECT_EQ((CallSlot<uint8_t, float*>(object, 10, &percent)), 1);
    EXPECT_FLOAT_EQ(percent, 12.34f);
    EXPECT_EQ((CallSlot<uint8_t, const wchar_t*>(object, 11, L"2,0,0")), 1);
    // Burn stored L"0,1,0" in the same field before, so finding L"2,0,0" proves that Eject
    // received its own argument.
    EXPECT_EQ(impl.address, L"2,0,0");
    EXPECT_EQ(impl.calls, WithBase({"RunTestProgram", "IsBusy", "Stop", "ScanBus", "GetDevices", "GetDiscInfo",
                                    "Burn", "GetProgress", "Eject"}));
}

// ---------------------------------------------------------------- conversion

struct FakeEvents : I_TransmuteEvent, CallLog {
    // Filled by OnFileStart (text, values) and OnFileInfo (low, high); the other events leave only
    // their names in the log.
    std::wstring text;
    int32_t values[4] = {};
    int32_t low = 0, high = 0;
    bool __stdcall OnGettingInfo(int32_t) override { Hit("OnGettingInfo"); return true; }
    bool __stdcall OnSetPosFailed(int32_t) override { Hit("OnSetPosFailed"); return true; }
    bool __stdcall OnInitialization(int32_t) override { Hit("OnInitialization"); return true; }
    bool __stdcall OnFileStart(int32_t, const wchar_t* t, int32_t a, int32_t b, int32_t c, int32_t d) override {
        Hit("OnFileStart");
        // Copies the text, so it stays readable after the caller's pointer is gone. A null text is
        // not allowed here.
        text = t;
        values[0] = a, values[1] = b, values[2] = c, values[3] = d;
        return true;
    }
    bool __stdcall OnFailed(int32_t, int32_t) override { Hit("OnFailed"); return true; }
    bool __stdcall OnNotify(int32_t, int32_t) override { Hit("OnNotify"); return true; }
    bool __stdcall OnFileInfo(int32_t, int32_t l, int32_t h) override {
        Hit("OnFileInfo");
        low = l, high = h;
        // The one event here that answers false, which lets the test see that a 0 result comes
        // back as well as a 1.
        return false;
    }
};

TEST(InterfaceTables, TransmuteEventHasNoBaseOperations) {
    FakeEvents impl;
    I_TransmuteEvent* sink = &impl;
    // Slots 0 to 2 share one signature, a task index in and a bool out, so one loop covers them.
    // They are events already: this interface does not derive from I_Plug, and slot 0 is
    // OnGettingInfo, not InitInstance.
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ((CallSlot<uint8_t, int32_t>(sink, slot, 0)), 1);
    EXPECT_EQ((CallSlot<uint8_t, int32_t, const wchar_t*, int32_t, int32_t, int32_t, int32_t>(sink, 3, 0, L"x", 1,
                                                                                             2, 3, 4)),
              1);
    EXPECT_EQ(impl.text, L"x");
    EXPECT_EQ(impl.values[3], 4);
    EXPECT_EQ((CallSlot<uint8_t, int32_t, int32_t>(sink, 4, 0, 9)), 1);
    EXPECT_EQ((CallSlot<uint8_t, int32_t, int32_t>(sink, 5, 0, 9)), 1);
    // The halves cross as two separate signed words. A low half may well be negative, as -5 here,
    // because its top bit belongs to the 64-bit value and is not a sign.
    EXPECT_EQ((CallSlot<uint8_t, int32_t, int32_t, int32_t>(sink, 6, 0, -5, 25)), 0);
    EXPECT_EQ(impl.low, -5);
    EXPECT_EQ(impl.high, 25);
    EXPECT_EQ(impl.calls, (Names{"OnGettingInfo", "OnSetPosFailed", "OnInitialization", "OnFileStart", "OnFailed",
                                 "OnNotify", "OnFileInfo"}));
}

// Implements I_TransmuteCmd, and with it the I_Transmute table it extends.
struct FakeTransmuteCmd : Recorder<I_TransmuteCmd> {
    TransmuteOptions options{};
    // Keeps the caller's pointer rather than a copy of the record, because the test compares
    // addresses. It is valid only as long as the caller's task lives.
    const ItemInfo* task = nullptr;
    bool first = false, second = false;
    I_TransmuteEvent* sink = nullptr;
    HWND client = nullptr;
    bool __stdcall SelfTest() override { Hit("SelfTest"); return true; }
    bool __stdcall SetEventSink(I_TransmuteEvent* s) override {
        Hit("SetEventSink");
        sink = s;
        return true;
    }
    bool __stdcall SetOptions(TransmuteOptions o) override {
        Hit("SetOptions");
        // Copies the whole record out of the argument area, which is gone once the call returns.
        options = o;
        return true;
    }
    bool __stdcall AddTask(const ItemInfo* t) override {
        Hit("AddTask");
        task = t;
        return true;
    }
    bool __stdcall Start() override { Hit("Start"); return true; }
    bool __stdcall Stop() override { Hit("Stop"); return true; }
    bool __stdcall GetProgress(int32_t* p, int32_t* a, int32_t* b) override {
        Hit("GetProgress");
        *p = 5000, *a = 1, *b = 2;
        // False although all three values were written: the result says whether the tasks are
        // finished, not whether the values are usable.
        return false;
    }
    bool __stdcall Pause() override { Hit("Pause"); return true; }
    bool __stdcall Resume() override { Hit("Resume"); return true; }
    bool __stdcall SetFlags(bool a, bool b) override {
        Hit("SetFlags");
        first = a, second = b;
        return true;
    }
    uint8_t __stdcall HandleMessage(uint32_t message, uint32_t, int32_t) override {
        Hit("HandleMessage");
        // 0 for one message and 1 for the rest, so the test can see that the message number
        // arrived.
        return message == TransmuteProtocol::kFileInfo ? 0 : 1;
    }
    bool __stdcall Connect(HWND window) override {
        Hit("Connect");
        client = window;
        return true;
    }
};

// In slot order, 3 to 12, and in the order in which CallTransmuteSlots makes its calls; the three
// must change together.
const Names kTransmuteOps = {"SelfTest", "SetEventSink", "SetOptions", "AddTask", "Start",
                             "Stop",     "GetProgress",  "Pause",      "Resume",  "SetFlags"};

// Calls the I_Transmute part of the table, slots 3 to 12.
void CallTransmuteSlots(I_Transmute* object, FakeTransmuteCmd& impl, FakeEvents& sink) {
    EXPECT_EQ(CallSlot<uint8_t>(object, 3), 1);
    // Converted to the interface before it becomes a void*, since a void* is no longer adjusted to
    // a base class. The callee takes the address as an I_TransmuteEvent as it stands.
    EXPECT_EQ((CallSlot<uint8_t, void*>(object, 4, static_cast<I_TransmuteEvent*>(&sink))), 1);
    EXPECT_EQ(impl.sink, &sink);

    // The 30-byte record by value, as a foreign caller pushes it: eight words.
    uint32_t words[8] = {};
    TransmuteOptions sent{};
    // The values sit at both ends of the record, value1 at offset 0 and byte2 at offset 29, so a
    // shift or a cut anywhere in between would show.
    sent.value1 = -1;
    sent.value7 = 160;
    sent.byte1 = 0;
    sent.byte2 = 1;
    // Copies 30 of the 32 bytes; the last two stay zero as padding up to a full word. words[6]
    // becomes 160, and words[7] becomes 0x100, with byte1 = 0 in its low byte and byte2 = 1 in the
    // next.
    std::memcpy(words, &sent, sizeof sent);
    EXPECT_EQ((CallSlot<uint8_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t>(
                  object, 5, words[0], words[1], words[2], words[3], words[4], words[5], words[6], words[7])),
              1);
    EXPECT_EQ(impl.options.value1, -1);
    EXPECT_EQ(impl.options.value7, 160);
    EXPECT_EQ(impl.options.byte2, 1);

    ItemInfo task{};
    EXPECT_EQ((CallSlot<uint8_t, const void*>(object, 6, &task)), 1);
    // The same address proves that the pointer crossed unchanged; the record's content is not
    // looked at.
    EXPECT_EQ(impl.task, &task);
    EXPECT_EQ(CallSlot<uint8_t>(object, 7), 1);
    EXPECT_EQ(CallSlot<uint8_t>(object, 8), 1);
    int32_t values[3] = {};
    // Expects 0 because the fake reports unfinished tasks, while the three values must still have
    // been written.
    EXPECT_EQ((CallSlot<uint8_t, int32_t*, int32_t*, int32_t*>(object, 9, &values[0], &values[1], &values[2])), 0);
    EXPECT_EQ(values[0], 5000);
    EXPECT_EQ(values[2], 2);
    EXPECT_EQ(CallSlot<uint8_t>(object, 10), 1);
    EXPECT_EQ(CallSlot<uint8_t>(object, 11), 1);
    // The low byte of 2 is not zero, so the first flag must arrive as true; the low byte of 0x100
    // is zero, so the second must arrive as false.
    EXPECT_EQ((CallSlot<uint8_t, uint32_t, uint32_t>(object, 12, 2u, 0x100u)), 1);  // low bytes count
    EXPECT_TRUE(impl.first);
    EXPECT_FALSE(impl.second);
}

TEST(InterfaceTables, TransmuteAndItsProxyShareTheTable) {
    FakeTransmuteCmd impl;
    FakeEvents sink;
    I_TransmuteCmd* proxy = &impl;
    CallBaseSlots(proxy);
    CallTransmuteSlots(proxy, impl, sink);
    // The proxy's own two operations follow the ten of I_Transmute, at slots 13 and 14.
    EXPECT_EQ((CallSlot<uint8_t, uint32_t, uint32_t, int32_t>(proxy, 13, TransmuteProtocol::kFileInfo, 0u, 0)), 0);
    EXPECT_EQ((CallSlot<uint8_t, uint32_t, uint32_t, int32_t>(proxy, 13, TransmuteProtocol::kHeartbeat, 0u, 0)), 1);
    // An invented handle. It is carried and compared but not given to any window function, so no
    // such window has to exist.
    HWND window = reinterpret_cast<HWND>(0x1234);
    EXPECT_EQ((CallSlot<uint8_t, void*>(proxy, 14, window)), 1);
    EXPECT_EQ(impl.client, window);
    Names expected = WithBase(kTransmuteOps);
    // HandleMessage appears twice because it was called with two message numbers above.
    expected.insert(expected.end(), {"HandleMessage", "HandleMessage", "Connect"});
    EXPECT_EQ(impl.calls, expected);

    // The proxy seen as a plain converter is the same table from the same address.
    FakeTransmuteCmd other;
    I_Transmute* converter = &other;
    EXPECT_EQ(static_cast<void*>(converter), static_cast<void*>(&static_cast<I_Transmute&>(other)));
    CallTransmuteSlots(converter, other, sink);
    // No base names here, because CallBaseSlots was not run on this second object.
    EXPECT_EQ(other.calls, kTransmuteOps);
}

// ---------------------------------------------------------------- user interface and outside components

struct FakeQuorix : Recorder<I_QUORIX> {
    HICON icon = nullptr;
    bool __stdcall Run(HICON i) override {
        Hit("Run");
        icon = i;
        return true;
    }
};

TEST(InterfaceTables, Quorix) {
    FakeQuorix impl;
    CallBaseSlots(static_cast<I_QUORIX*>(&impl));
    // Another invented handle, used only as a value to compare.
    HICON icon = reinterpret_cast<HICON>(0x7f00);
    EXPECT_EQ((CallSlot<uint8_t, void*>(static_cast<I_QUORIX*>(&impl), 3, icon)), 1);
    EXPECT_EQ(impl.icon, icon);
    EXPECT_EQ(impl.calls, WithBase({"Run"}));
}

struct FakeSettings : Recorder<I_SaveOptionXml> {
    // Shared by several operations: key takes the key or node name of each call, text the path
    // given to Load and later the value given to SetString. A test has to check them before the
    // next call overwrites them.
    std::wstring key, text;
    int32_t value = 0;
    bool enter = false;
    bool __stdcall SelfTest() override { Hit("SelfTest"); return true; }
    bool __stdcall Load(const wchar_t* path) override {
        Hit("Load");
        text = path;
        return true;
    }
    bool __stdcall Save() override { Hit("Save"); return true; }
    const wchar_t* __stdcall GetString(const wchar_t* k) override {
        Hit("GetString");
        key = k;
        // A string literal lives as long as the program, so the returned pointer stays valid with
        // nobody having to free it.
        return L"192";
    }
    bool __stdcall GetInt(const wchar_t* k, int32_t* v) override {
        Hit("GetInt");
        key = k;
        *v = 224;
        return true;
    }
    // Takes a place in the table so that SetInt stays at slot 9. The four operations of this kind
    // answer false and the other bool ones true, so a call that lands one slot off also gives a
    // wrong result.
    bool __stdcall UnusedSlot8() override { Hit("UnusedSlot8"); return false; }
    bool __stdcall SetInt(const wchar_t* k, int32_t v) override {
        Hit("SetInt");
        key = k;
        value = v;
        return true;
    }
    bool __stdcall UnusedSlot10() override { Hit("UnusedSlot10"); return false; }
    bool __stdcall SetString(const wchar_t* k, const wchar_t* t) override {
        Hit("SetString");
        key = k;
        text = t;
        return true;
    }
    bool __stdcall UnusedSlot12() override { Hit("UnusedSlot12"); return false; }
    bool __stdcall UnusedSlot13() override { Hit("UnusedSlot13"); return false; }
    bool __stdcall SelectNode(bool e, const wchar_t* name) override {
        Hit("SelectNode");
        enter = e;
        key = name;
        return true;
    }
};

TEST(InterfaceTables, SaveOptionXml) {
    FakeSettings impl;
    I_SaveOptionXml* object = &impl;
    CallBaseSlots(object);
    EXPECT_EQ(CallSlot<uint8_t>(object, 3), 1);
    EXPECT_EQ((CallSlot<uint8_t, const wchar_t*>(object, 4, L"C:\\sys\\option.xml")), 1);
    EXPECT_EQ(impl.text, L"C:\\sys\\option.xml");
    EXPECT_EQ(CallSlot<uint8_t>(object, 5), 1);
    EXPECT_EQ(std::wstring(CallSlot<const wchar_t*, const wchar_t*>(object, 6, L"SomeKey")), L"192");
    EXPECT_EQ(impl.key, L"SomeKey");
    int32_t bitrate = 0;
    // The fake does not split the key at the backslash; the test checks that the text arrives
    // whole.
    EXPECT_EQ((CallSlot<uint8_t, const wchar_t*, int32_t*>(object, 7, L"Outer\\inner", &bitrate)), 1);
    EXPECT_EQ(bitrate, 224);
    EXPECT_EQ(impl.key, L"Outer\\inner");
    EXPECT_EQ(CallSlot<uint8_t>(object, 8), 0);
    EXPECT_EQ((CallSlot<uint8_t, const wchar_t*, int32_t>(object, 9, L"NumberKey", -3)), 1);
    EXPECT_EQ(impl.value, -3);
    EXPECT_EQ(impl.key, L"NumberKey");
    EXPECT_EQ(CallSlot<uint8_t>(object, 10), 0);
    EXPECT_EQ((CallSlot<uint8_t, const wchar_t*, const wchar_t*>(object, 11, L"TextKey", L"1")), 1);
    EXPECT_EQ(impl.text, L"1");
    EXPECT_EQ(impl.key, L"TextKey");
    EXPECT_EQ(CallSlot<uint8_t>(object, 12), 0);
    EXPECT_EQ(CallSlot<uint8_t>(object, 13), 0);
    // The bool comes first and again fills a whole word; with a narrower one the name behind it
    // would be read from the wrong place.
    EXPECT_EQ((CallSlot<uint8_t, uint32_t, const wchar_t*>(object, 14, 1u, L"SomeNode")), 1);
    EXPECT_TRUE(impl.enter);
    EXPECT_EQ(impl.key, L"SomeNode");
    EXPECT_EQ(impl.calls, WithBase({"SelfTest", "Load", "Save", "GetString", "GetInt", "UnusedSlot8", "SetInt",
                                    "UnusedSlot10", "SetString", "UnusedSlot12", "UnusedSlot13", "SelectNode"}));
}

struct FakeLanguage : Recorder<I_MultiLang> {
    bool __stdcall SelfTest() override { Hit("SelfTest"); return true; }
    bool __stdcall Load(const wchar_t*) override { Hit("Load"); return true; }
    const wchar_t* __stdcall GetText(const wchar_t* key) override {
        Hit("GetText");
        // Answers one known key and gives empty text, not null, for others, so the result can
        // always be made into a std::wstring.
        return std::wcscmp(key, L"Information") == 0 ? L"Information" : L"";
    }
};

struct FakeMediaInfo : Recorder<I_MediaInfo> {
    int32_t mode = 0;
    bool __stdcall SelfTest() override { Hit("SelfTest"); return true; }
    int32_t __stdcall GetInfo(const wchar_t*, MediaInfoRecord* record, int32_t m) override {
        Hit("GetInfo");
        mode = m;
        // Sets the single field that the test reads; the rest of the record keeps the caller's
        // zeros.
        record->durationSeconds = 125;
        return 0;
    }
};

struct FakeShutDown : Recorder<I_AutoShutDown> {
    bool __stdcall ShutDown() override { Hit("ShutDown"); return true; }
};

TEST(InterfaceTables, MultiLangMediaInfoAutoShutDown) {
    FakeLanguage language;
    CallBaseSlots(static_cast<I_MultiLang*>(&language));
    EXPECT_EQ(CallSlot<uint8_t>(static_cast<I_MultiLang*>(&language), 3), 1);
    EXPECT_EQ((CallSlot<uint8_t, const wchar_t*>(static_cast<I_MultiLang*>(&language), 4, L"default.xml")), 1);
    EXPECT_EQ(std::wstring(CallSlot<const wchar_t*, const wchar_t*>(static_cast<I_MultiLang*>(&language), 5,
                                                                     L"Information")),
              L"Information");
    EXPECT_EQ(language.calls, WithBase({"SelfTest", "Load", "GetText"}));

    FakeMediaInfo media;
    CallBaseSlots(static_cast<I_MediaInfo*>(&media));
    EXPECT_EQ(CallSlot<uint8_t>(static_cast<I_MediaInfo*>(&media), 3), 1);
    MediaInfoRecord record{};
    // The expected 0 is GetInfo's own int32_t result, not a bool meaning false.
    EXPECT_EQ((CallSlot<int32_t, const wchar_t*, void*, int32_t>(static_cast<I_MediaInfo*>(&media), 4, L"a.mp3",
                                                                 &record, 1)),
              0);
    EXPECT_EQ(media.mode, 1);
    int64_t seconds = 0;
    // Reads the duration at byte 8 instead of through the member, as a module with its own
    // declaration of the record would. memcpy also works whatever the alignment of the packed
    // record.
    std::memcpy(&seconds, reinterpret_cast<const uint8_t*>(&record) + 8, sizeof seconds);
    EXPECT_EQ(seconds, 125);
    EXPECT_EQ(media.calls, WithBase({"SelfTest", "GetInfo"}));

    FakeShutDown shutDown;
    CallBaseSlots(static_cast<I_AutoShutDown*>(&shutDown));
    EXPECT_EQ(CallSlot<uint8_t>(static_cast<I_AutoShutDown*>(&shutDown), 3), 1);
    // The fake merely logs the call, so running the test does not shut the computer down.
    EXPECT_EQ(shutDown.calls, WithBase({"ShutDown"}));
}

}  // namespace
