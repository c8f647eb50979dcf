/*
 * Packs a converter event into a record and later lays its data out at offset 0 of the shared
 * block, in the form the client's handler for that message reads back.
 */
#include "conversion-proxy/protocol/EventRecord.h"

#include <cstring>
#include <utility>

namespace transmute {

EventRecord MakeEvent(uint32_t message, int32_t task, int32_t value1, int32_t value2, int32_t value3,
                      int32_t value4, std::u16string text) {
    EventRecord event;
    event.message = message;
    event.task = task;
    event.values[0] = value1;
    event.values[1] = value2;
    event.values[2] = value3;
    event.values[3] = value4;
    event.text = std::move(text);
    return event;
}

void WriteEventData(uint8_t* block, const EventRecord& event) {
    using namespace TransmuteProtocol;
    switch (event.message) {
    case kFileStart: {
        FileStartRecord record;
        // Clears the bytes the text leaves unused, so the full-size copy below carries no stray
        // stack contents to the client.
        std::memset(&record, 0, sizeof record);
        CopyToField(record.text, event.text);
        record.value1 = event.values[0];
        record.value2 = event.values[1];
        record.value3 = event.values[2];
        record.value4 = event.values[3];
        std::memcpy(block, &record, sizeof record);
        break;
    }
    case kFailed:
    case kNotify:
        // Only four bytes change; the rest of the block keeps older data.
        std::memcpy(block, &event.values[0], sizeof(int32_t));
        break;
    case kFileInfo: {
        const FileInfoValues info{event.values[0], event.values[1]};
        std::memcpy(block, &info, sizeof info);
        break;
    }
    default:
        break;
    }
}

}  // namespace transmute
