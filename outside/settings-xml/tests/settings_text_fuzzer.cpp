// Feeds arbitrary UTF-16 text to the key and number rules: nothing may crash,
// and what they accept must hold up.
#include "outside/settings-xml/SettingsText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text;
    for (size_t i = 0; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));

    for (const std::u16string& name : settingsxml::SplitKey(text)) {
        if (name.empty() || name.find(settingsxml::kKeySeparator) != std::u16string::npos) std::abort();
        if (!settingsxml::IsXmlText(name)) std::abort();  // a name is always valid text
    }
    int32_t value = 0;
    if (settingsxml::ParseInt32(text, &value)) {
        int32_t again = 0;
        if (!settingsxml::ParseInt32(settingsxml::FormatInt32(value), &again) || again != value) std::abort();
    }
    settingsxml::IsXmlText(text);
    return 0;
}
