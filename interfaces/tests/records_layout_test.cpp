// Checks of the shared records that need running code: the text fields'
// fill rules and the byte positions as a peer in another process reads them.
// Portable: built natively with sanitizers as well as for Windows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "DiscRecords.h"
#include "ItemInfo.h"
#include "MediaInfoRecord.h"
#include "TransmuteProtocol.h"
#include "Utf16Field.h"

namespace {

template <typename T>
int32_t Int32At(const T& record, std::size_t offset) {
    int32_t value;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(&record) + offset, sizeof value);
    return value;
}

TEST(Utf16Field, CopiesShortTextAndZeroesTheRest) {
    DeviceInfo device;
    std::memset(&device, 0xAB, sizeof device);  // stale bytes must not survive
    EXPECT_TRUE(CopyToField(device.address, u"1,0,0"));
    EXPECT_EQ(FieldText(device.address), u"1,0,0");
    for (std::size_t i = 5; i < kDeviceAddressChars; ++i) EXPECT_EQ(device.address[i], 0) << i;
    EXPECT_EQ(device.driveLetter, static_cast<Utf16Unit>(0xABAB));  // the neighbour is untouched
}

TEST(Utf16Field, CutsLongTextAndKeepsTheNul) {
    const std::u16string full(300, u'x');
    ItemInfo task{};
    task.rangeStart = 0x1122334455667788;
    EXPECT_FALSE(CopyToField(task.sourcePath, full));
    EXPECT_EQ(FieldText(task.sourcePath), full.substr(0, 259));
    EXPECT_EQ(task.sourcePath[259], 0);
    // Packed fields may sit off their natural alignment: read them by value, never by reference.
    const int64_t rangeStart = task.rangeStart;
    EXPECT_EQ(rangeStart, 0x1122334455667788);  // nothing written past the field

    EXPECT_TRUE(CopyToField(task.sourcePath, full.substr(0, 259)));  // exactly fits
    EXPECT_EQ(FieldText(task.sourcePath).size(), 259u);
}

TEST(Utf16Field, NullTextClearsTheField) {
    FileStartRecord record;
    std::memset(&record, 0x55, sizeof record);
    EXPECT_TRUE(CopyToField(record.text, static_cast<const char16_t*>(nullptr)));
    EXPECT_EQ(FieldText(record.text), u"");
    for (Utf16Unit unit : record.text) EXPECT_EQ(unit, 0);
}

TEST(Utf16Field, UnterminatedFieldFromAPeerIsReadOnlyToItsEnd) {
    DeviceInfo devices[2];
    std::memset(devices, 0, sizeof devices);
    for (auto& unit : devices[0].address) unit = u'7';
    devices[0].driveLetter = u'E';
    EXPECT_EQ(FieldText(devices[0].address), std::u16string(kDeviceAddressChars, u'7'));
}

TEST(RecordBytes, IntegersSitWhereAPeerLooksForThem) {
    TransmuteCmdSharedData block;
    std::memset(&block, 0, sizeof block);
    block.fileStart.value1 = 11;
    block.fileStart.value4 = 44;
    EXPECT_EQ(Int32At(block, 520), 11);
    EXPECT_EQ(Int32At(block, 532), 44);

    block.progress = {7000, 2, 3};
    EXPECT_EQ(Int32At(block, 0), 7000);
    EXPECT_EQ(Int32At(block, 8), 3);

    // 100 ns units of 3 hours: the halves land at 0 and 4, low first.
    const int64_t duration = 108000000000;
    block.fileInfo = {static_cast<int32_t>(duration & 0xFFFFFFFF), static_cast<int32_t>(duration >> 32)};
    int64_t back = 0;
    std::memcpy(&back, &block, 8);  // a little-endian int64 over the two halves
    EXPECT_EQ(back, duration);

    TransmuteOptions options{};
    options.value7 = 160;
    options.byte2 = 1;
    uint8_t optionBytes[sizeof options];
    std::memcpy(optionBytes, &options, sizeof options);
    EXPECT_EQ(Int32At(options, 24), 160);
    EXPECT_EQ(optionBytes[28], 0);
    EXPECT_EQ(optionBytes[29], 1);

    MediaInfoRecord info{};
    info.durationSeconds = -2;
    int64_t seconds;
    std::memcpy(&seconds, reinterpret_cast<uint8_t*>(&info) + 8, 8);
    EXPECT_EQ(seconds, -2);
}

TEST(RecordBytes, DeviceInfoArrayHasNoGaps) {
    DeviceInfo devices[3];
    std::memset(devices, 0, sizeof devices);
    devices[1].driveLetter = u'F';
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(devices);
    EXPECT_EQ(bytes[542 + 540], 'F');
    EXPECT_EQ(bytes[542 + 541], 0);
    EXPECT_EQ(sizeof devices, 3u * 542u);
}

TEST(RecordBytes, MediaKindCodesAndUsableDiscs) {
    CDROMInfo info{};
    EXPECT_EQ(info.mediaKind, MediaKind::NotDetermined);  // a zeroed record reads "not determined"
    const struct {
        MediaKind kind;
        int32_t code;
        bool writable;
    } cases[] = {
        {MediaKind::NotDetermined, 0, false}, {MediaKind::None, 1, false},      {MediaKind::Other, 2, false},
        {MediaKind::CdR, 3, true},            {MediaKind::CdRw, 4, true},       {MediaKind::DvdR, 5, true},
        {MediaKind::DvdRw, 6, true},          {MediaKind::DvdRDualLayer, 7, true}, {MediaKind::DvdPlusR, 8, true},
        {MediaKind::DvdPlusRw, 9, true},      {MediaKind::DvdPlusRDualLayer, 10, true},
    };
    for (const auto& c : cases) {
        info.mediaKind = c.kind;
        EXPECT_EQ(Int32At(info, 8), c.code);
        EXPECT_EQ(info.mediaKind >= kFirstWritableMedia, c.writable) << c.code;
    }
}

}  // namespace
