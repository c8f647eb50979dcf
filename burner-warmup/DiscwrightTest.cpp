// The burner warm-up program: runs cdrecord once, hidden and without
// arguments, and waits for it, so that the tool's first start is done before
// the burning component relies on it. Exit code 0 in every case.
#include <windows.h>

#include "burner/HiddenProcess.h"
#include "framework/ModuleFolder.h"

namespace {

// cdrecord ends by itself; a hung one is ended after this long so that the
// program waiting for this one is never held for ever.
constexpr DWORD kToolLimitMs = 120 * 1000;

}  // namespace

int main() {
    burner::RunHiddenAndWait(L"\"" + ModuleFolder() + L"sys\\soft\\Sonorbay\\Discwright\\cdrecord.exe\"", kToolLimitMs);
    return 0;
}
