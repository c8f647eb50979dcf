// A recorder as the burner lists it, for the tests of the recorder choices
// (portable: the native tests use UTF-16 literals, the Windows ones wide ones).
#pragma once

#include "interfaces/DiscRecords.h"
#include "interfaces/Utf16Field.h"

#include <cstring>

namespace uitest {

template <class CharT>
DeviceInfo Device(const CharT* name, Utf16Unit letter) {
    DeviceInfo d;
    std::memset(&d, 0, sizeof d);
    CopyToField(d.name, name);
    CopyToField(d.address, u"1,0,0");
    d.driveLetter = letter;
    return d;
}

}  // namespace uitest
