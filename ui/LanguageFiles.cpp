#include "ui/LanguageFiles.h"

#include "forms/Application.h"
#include "forms/Form.h"
#include "framework/Plug/PlugAutoPtr"
#include "interfaces/I_MultiLang.h"
#include "ui/AppPaths.h"
#include "ui/Translation.h"

#include <windows.h>

#include <string>

namespace ui {

namespace {

// The copy waits here until it has been checked; a name of our own beside
// default.xml, so that the replacement stays on the same volume.
constexpr wchar_t kPendingName[] = L"default.xml.new";

// A language file that the translation component reads and that gives texts:
// one it cannot read would blank every caption of the program.
bool TranslationReads(const std::wstring& path) {
    PlugPtr<I_MultiLang> lang;
    if (!lang.Create("MultiLang")) return false;
    if (!lang->Load(path.c_str())) return false;
    const wchar_t* text = lang->GetText(L"Information");
    return text != nullptr && text[0] != 0;
}

bool ReplaceActiveFile(const std::wstring& source) {
    const std::wstring active = LanguageFile();
    const std::wstring pending = LanguageFile(kPendingName);
    const bool replaced = ::CopyFileW(source.c_str(), pending.c_str(), FALSE) && TranslationReads(pending) &&
                          ::MoveFileExW(pending.c_str(), active.c_str(),
                                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!replaced) ::DeleteFileW(pending.c_str());
    return replaced;
}

}  // namespace

const wchar_t* LanguageSourceName(int32_t index) { return index == 1 ? L"chinese.xml" : L"english.xml"; }

bool SwitchLanguageFile(forms::TForm* owner, int32_t index) {
    if (ReplaceActiveFile(LanguageFile(LanguageSourceName(index)))) return true;
    // The texts come from the active file, which is unchanged.
    Translation texts;
    const std::wstring text = texts.Text(L"noSetLang");
    const std::wstring caption = texts.Text(L"Information");
    if (index == 1 && owner)
        forms::ShowMessageBox(owner->Handle(), text, caption, MB_OK | MB_ICONINFORMATION);
    else
        forms::ShowMessageBox(nullptr, text, caption, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return false;
}

}  // namespace ui
