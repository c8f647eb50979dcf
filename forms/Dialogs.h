// The shell's open and save dialogs. Filters are written "text|pattern|...".
#pragma once

#include "forms/Text.h"

#include <windows.h>

#include <string>
#include <vector>

namespace forms {

class TFileDialog {
public:
    TFileDialog(TextKind kind, bool save) : kind_(kind), save_(save) {}
    std::wstring filter;
    std::wstring initialDir;
    std::wstring title;
    bool multiSelect = false;

    // Shows the dialog; false when the user cancelled.
    bool Execute(HWND owner);
    // The chosen file (the first of several), as the dialog's kind keeps it.
    const std::wstring& FileName() const { return fileName_; }
    const std::vector<std::wstring>& Files() const { return files_; }

private:
    TextKind kind_;
    bool save_;
    std::wstring fileName_;
    std::vector<std::wstring> files_;
};

class TOpenDialog : public TFileDialog {
public:
    TOpenDialog() : TFileDialog(TextKind::CodePage, false) {}
};
class TTntOpenDialog : public TFileDialog {
public:
    TTntOpenDialog() : TFileDialog(TextKind::Unicode, false) {}
};
class TSaveDialog : public TFileDialog {
public:
    TSaveDialog() : TFileDialog(TextKind::CodePage, true) {}
};

// "a|b|c|d" as the NUL-separated, double-NUL-terminated list the shell takes.
std::wstring ShellFilter(const std::wstring& filter);

}  // namespace forms
