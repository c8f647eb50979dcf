#include "ui/ComponentAccess.h"

#include "forms/Convert.h"
#include "forms/Exception.h"
#include "forms/Text.h"
#include "ui/AppPaths.h"

namespace ui {

namespace {

// A missing outside component is reported by the application's exception box
// rather than by ending the program at its first use.
[[noreturn]] void Missing(const char16_t* name) {
    throw forms::Exception(std::u16string(u"The component \"") + name + u"\" cannot be created.");
}

}  // namespace

SettingsDocument::SettingsDocument() {
    if (!xml_.Create("SaveOptionXml")) Missing(u"SaveOptionXml");
}

void SettingsDocument::Load(const std::wstring& path) { xml_->Load(path.c_str()); }
void SettingsDocument::LoadAppSettings() { Load(AppSettingsFile()); }
void SettingsDocument::LoadSystemSettings() { Load(SystemSettingsFile()); }
void SettingsDocument::Save() { xml_->Save(); }

std::wstring SettingsDocument::GetString(const wchar_t* key) {
    const wchar_t* text = xml_->GetString(key);
    return text ? std::wstring(text) : std::wstring();
}

int32_t SettingsDocument::GetNumber(const wchar_t* key) {
    const std::wstring text = GetString(key);
    return text.empty() ? 0 : forms::StrToInt(forms::ToU16(text));
}

int32_t SettingsDocument::GetInt(const wchar_t* key, int32_t preset) {
    int32_t value = preset;
    xml_->GetInt(key, &value);
    return value;
}

void SettingsDocument::SetInt(const wchar_t* key, int32_t value) { xml_->SetInt(key, value); }
void SettingsDocument::SetString(const wchar_t* key, const std::wstring& text) { xml_->SetString(key, text.c_str()); }
void SettingsDocument::SelectNode(bool enter, const wchar_t* name) { xml_->SelectNode(enter, name); }

Translation::Translation() {
    if (!lang_.Create("MultiLang")) Missing(u"MultiLang");
    lang_->Load(LanguageFile().c_str());
}

std::wstring Translation::Text(const wchar_t* key) {
    const wchar_t* text = lang_->GetText(key);
    return text ? std::wstring(text) : std::wstring();
}

}  // namespace ui
