// One instance of the settings component "SaveOptionXml", working on one of
// the two settings files, for the length of one handler. Every access names
// its key from SettingsKeys.h; the store enters and leaves the key's node.
#pragma once

#include "framework/Plug/PlugAutoPtr"
#include "interfaces/I_SaveOptionXml.h"
#include "settings/SettingsKeys.h"

#include <cstdint>
#include <string>

namespace settings {

// The full path of a settings file below the module folder.
std::wstring SettingsFilePath(SettingsFile file);

// What a store does when the component cannot be created.
enum class IfMissing {
    Throw,        // forms::Exception naming the component (the user interface's exception box shows it)
    UseDefaults,  // every read answers its preset or an empty text, every write does nothing
};

class SettingsStore {
public:
    // The system file is what a new instance works on; the application file is loaded.
    explicit SettingsStore(SettingsFile file, IfMissing ifMissing = IfMissing::Throw);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool Available() const { return static_cast<bool>(xml_); }
    SettingsFile File() const { return file_; }

    // The text of the key (empty when absent), copied at once.
    std::wstring Text(const Key& key);
    // The number of the key, or `preset` when it is absent (also read from decimal text).
    int32_t Int(const Key& key, int32_t preset = 0);
    // The key's text as a decimal number: text that is not a number throws
    // forms::EConvertError; an absent key (also what a damaged or missing file
    // gives) reads 0.
    int32_t Number(const Key& key);

    void SetInt(const Key& key, int32_t value);
    void SetText(const Key& key, const std::wstring& text);
    // Writes the document to its file at once.
    void Save();

private:
    class NodeScope;
    // The key must belong to this store's file; a key of the other file is a programming error.
    void Check(const Key& key) const;

    PlugPtr<I_SaveOptionXml> xml_;
    SettingsFile file_;
};

}  // namespace settings
