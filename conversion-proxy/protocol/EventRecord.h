// One converter event as it travels from the host's forwarder to the client:
// the message that delivers it and the data that message carries in the block.
#pragma once

#include <cstdint>
#include <string>

#include "interfaces/TransmuteProtocol.h"

namespace transmute {

struct EventRecord {
    uint32_t message = 0;  // 1034 to 1040
    int32_t task = 0;      // lParam of the message
    // 1038: the four values; 1039, 1040: the value in [0]; 1037: low and high word in [0] and [1].
    int32_t values[4] = {0, 0, 0, 0};
    std::u16string text;   // 1038 only, already cut to what the record holds
};

EventRecord MakeEvent(uint32_t message, int32_t task, int32_t value1 = 0, int32_t value2 = 0, int32_t value3 = 0,
                      int32_t value4 = 0, std::u16string text = std::u16string());

// True for the events whose message carries data in the block.
constexpr bool CarriesData(uint32_t message) {
    return message >= TransmuteProtocol::kFileInfo && message <= TransmuteProtocol::kNotify;
}

// Writes an event's data to offset 0 of the block as its message lays it out.
// The file-start record is built zeroed, with the text cut to 259 characters.
void WriteEventData(uint8_t* block, const EventRecord& event);

}  // namespace transmute
