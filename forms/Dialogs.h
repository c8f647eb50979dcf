// The shell's open and save dialogs and its folder browser. Filters are
// written "text|pattern|...".
#pragma once

#include "forms/Text.h"

#include <windows.h>

#include <string>
#include <vector>

namespace forms {

class TFileDialog {
public:
    std::wstring filter;
    std::wstring initialDir;
    std::wstring title;
    bool multiSelect = false;
    // The room for the chosen names, in characters; 0 takes the default
    // (MAX_PATH + 1 for one file, 1 << 20 for several). Wine 8 writes several
    // names whole whatever this says: a smaller buffer suits one name only.
    DWORD bufferChars = 0;

    // Shows the dialog; false when the user cancelled or the choice did not
    // fit (then the user was told so, and BufferTooSmall answers true).
    bool Execute(HWND owner);
    // The chosen file (the first of several), as the dialog's kind keeps it.
    const std::wstring& FileName() const { return fileName_; }
    const std::vector<std::wstring>& Files() const { return files_; }
    // Why the last Execute answered false: more names were chosen than fit.
    bool BufferTooSmall() const { return bufferTooSmall_; }

protected:
    TFileDialog(TextKind kind, bool save) : kind_(kind), save_(save) {}

private:
    TextKind kind_;
    bool save_;
    bool bufferTooSmall_ = false;
    std::wstring fileName_;
    std::vector<std::wstring> files_;
};

class TCustomOpenDialog : public TFileDialog {
public:
    explicit TCustomOpenDialog(TextKind kind) : TFileDialog(kind, false) {}
};
using TOpenDialog = TTextKindT<TCustomOpenDialog, TextKind::CodePage>;
using TTntOpenDialog = TTextKindT<TCustomOpenDialog, TextKind::Unicode>;

class TCustomSaveDialog : public TFileDialog {
public:
    explicit TCustomSaveDialog(TextKind kind) : TFileDialog(kind, true) {}
};
using TSaveDialog = TTextKindT<TCustomSaveDialog, TextKind::CodePage>;
using TTntSaveDialog = TTextKindT<TCustomSaveDialog, TextKind::Unicode>;

// "a|b|c|d" as the NUL-separated, double-NUL-terminated list the shell takes.
std::wstring ShellFilter(const std::wstring& filter);

// The shell's folder browser (file-system folders only). True when the user
// confirmed a folder that has a path: `path` is then that path; otherwise
// `path` stays as it was. COM must be initialised on the calling thread.
bool BrowseForFolder(HWND owner, const std::wstring& title, std::wstring& path);

}  // namespace forms
