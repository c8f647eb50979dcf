// StrToInt takes settings text from files: it either answers or throws
// EConvertError, and an answer reads back as the same number.
#include "forms/Convert.h"
#include "forms/Exception.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text;
    for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    try {
        const int32_t value = forms::StrToInt(text);
        if (forms::StrToInt(forms::IntToStr(value)) != value) std::abort();
    } catch (const forms::EConvertError&) {
    }
    return 0;
}
