/*
 * Reads and writes single keys through one settings component, which the constructor creates and,
 * for the application file, points at its path. The accessors check the key's file, give up
 * quietly without a component, and enter the key's node just for the call.
 */
#include "settings/SettingsStore.h"

#include "forms/Convert.h"
#include "forms/Exception.h"
#include "framework/ModuleFolder.h"

#include <cassert>

namespace settings {

std::wstring SettingsFilePath(SettingsFile file) {
    return ModuleFolder() +
           (file == SettingsFile::System ? L"sys\\option.xml" : L"sys\\soft\\Sonorbay\\optionmp3.xml");
}

// Enters the key's node for one access and leaves it again, so that keys of
// the root and of a node can follow each other on one instance.
class SettingsStore::NodeScope {
public:
    NodeScope(I_SaveOptionXml* xml, const Key& key) : xml_(xml), node_(key.node) {
        if (node_) xml_->SelectNode(true, node_);
    }
    ~NodeScope() {
        if (node_) xml_->SelectNode(false, node_);
    }
    NodeScope(const NodeScope&) = delete;
    NodeScope& operator=(const NodeScope&) = delete;

private:
    I_SaveOptionXml* xml_;
    const wchar_t* node_;
};

SettingsStore::SettingsStore(SettingsFile file, IfMissing ifMissing) : file_(file) {
    // With UseDefaults xml_ stays empty, which is why the accessors test it before use.
    if (!xml_.Create("SaveOptionXml")) {
        if (ifMissing == IfMissing::Throw)
            throw forms::Exception(u"The component \"SaveOptionXml\" cannot be created.");
        return;
    }
    if (file == SettingsFile::Application) xml_->Load(SettingsFilePath(file).c_str());
}

void SettingsStore::Check(const Key& key) const {
    // The assert disappears under NDEBUG; the cast below keeps the parameter used in that build.
    assert(key.file == file_ && "the key belongs to the other settings file");
    (void)key;
}

std::wstring SettingsStore::Text(const Key& key) {
    Check(key);
    if (!xml_) return {};
    NodeScope node(xml_.get(), key);
    const wchar_t* text = xml_->GetString(key.name);
    // The copy is made before the NodeScope destructor calls the component again, so the returned
    // text does not depend on its pointer.
    return text ? std::wstring(text) : std::wstring();
}

int32_t SettingsStore::Int(const Key& key, int32_t preset) {
    Check(key);
    int32_t value = preset;
    if (!xml_) return value;
    NodeScope node(xml_.get(), key);
    // The result is not examined: a call that leaves value untouched answers the preset.
    xml_->GetInt(key.name, &value);
    return value;
}

int32_t SettingsStore::Number(const Key& key) {
    const std::wstring text = Text(key);
    // Empty text answers 0 without reaching the conversion, which throws on text that is no
    // number.
    return text.empty() ? 0 : forms::StrToInt(std::u16string(text.begin(), text.end()));
}

void SettingsStore::SetInt(const Key& key, int32_t value) {
    Check(key);
    if (!xml_) return;
    NodeScope node(xml_.get(), key);
    xml_->SetInt(key.name, value);
}

void SettingsStore::SetText(const Key& key, const std::wstring& text) {
    Check(key);
    if (!xml_) return;
    NodeScope node(xml_.get(), key);
    xml_->SetString(key.name, text.c_str());
}

void SettingsStore::Save() {
    if (xml_) xml_->Save();
}

}  // namespace settings
