// The program the user starts: runs the user-interface component with the
// application icon and ends when it returns.
#include "framework/ModuleFolder.h"
#include "framework/PlugCreate.h"
#include "interfaces/I_QUORIX.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // From this program's own folder, whatever the working folder; never
    // freed, since its registration owns the process's component registry.
    ::LoadLibraryW((ModuleFolder() + L"QUORIX_dll.dll").c_str());

    I_Plug* component = CreateModule("QUORIX");
    if (component == nullptr) return 1;  // nothing to run; nothing is shown
    auto* quorix = static_cast<I_QUORIX*>(component);

    HICON icon = ::LoadIconW(instance, MAKEINTRESOURCEW(32512));
    quorix->Run(icon);
    quorix->Release();
    return 0;
}
