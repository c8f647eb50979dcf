#include "ui/QuorixComponent.h"

#include "forms/Application.h"
#include "framework/PlugLoader.h"
#include "ui/MainMUI_Unit1.h"

#include <objbase.h>

#include <exception>

namespace ui {

I_Plug* CreateQUORIX() { return new QUORIX; }

bool __stdcall QUORIX::Run(HICON__* icon) {
    forms::TApplication application;
    try {
        ::CoInitialize(nullptr);
        application.Initialize();
        application.SetIcon(icon);
        // Loads every plug-in library; freed, last first, as this scope ends,
        // also when an exception leaves it (before the exception is shown).
        InitPlug plugins;
        application.SetTitle(L"Sonorvane");
        application.CreateForm<TMainMUI_Form1>();
        application.Run();
        application.DestroyMainForm();
        ::CoUninitialize();
    } catch (const forms::Exception& e) {
        application.ShowException(e);
    } catch (...) {
        application.ShowException(forms::Exception(u""));
    }
    return true;
}

}  // namespace ui
