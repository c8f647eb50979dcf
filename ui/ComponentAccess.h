// The settings document and the translated texts, each reached through its
// outside component for the length of one handler.
#pragma once

#include "framework/Plug/PlugAutoPtr"
#include "interfaces/I_MultiLang.h"
#include "interfaces/I_SaveOptionXml.h"

#include <cstdint>
#include <string>

namespace ui {

// One instance of "SaveOptionXml". A new instance works on the system
// settings file until another file is loaded. The texts it answers are
// copied at once, so they outlive the next call.
class SettingsDocument {
public:
    // Throws forms::Exception when the component cannot be created.
    SettingsDocument();
    void Load(const std::wstring& path);
    void LoadAppSettings();
    void LoadSystemSettings();
    void Save();
    std::wstring GetString(const wchar_t* key);
    // The text of key as a decimal number; text that is not a number throws
    // forms::EConvertError. An absent key (an empty text, also what a damaged
    // or missing file gives) reads 0, so that such a file starts a first run.
    int32_t GetNumber(const wchar_t* key);
    // The number of key, or `preset` when it is absent.
    int32_t GetInt(const wchar_t* key, int32_t preset = 0);
    void SetInt(const wchar_t* key, int32_t value);
    void SetString(const wchar_t* key, const std::wstring& text);
    void SelectNode(bool enter, const wchar_t* name);

private:
    PlugPtr<I_SaveOptionXml> xml_;
};

// One instance of "MultiLang" with the active language file loaded.
class Translation {
public:
    // Throws forms::Exception when the component cannot be created.
    Translation();
    // The text of key (empty for an unknown key), copied.
    std::wstring Text(const wchar_t* key);

private:
    PlugPtr<I_MultiLang> lang_;
};

}  // namespace ui
