// The component "QUORIX": runs the whole application from one call.
#pragma once

#include "interfaces/I_QUORIX.h"

#include <cstdint>

namespace ui {

class QUORIX final : public I_QUORIX {
public:
    bool __stdcall InitInstance() override { return true; }
    int32_t __stdcall AddRef() override { return ++refCount_; }
    void __stdcall Release() override {
        if (--refCount_ == 0) delete this;
    }
    // COM, the application object, the plug-ins, the main window and its
    // message loop; returns true once the main window has closed.
    bool __stdcall Run(HICON__* icon) override;

private:
    ~QUORIX() = default;
    int32_t refCount_ = 1;
};

// The factory the registry holds: a new component with reference count 1.
I_Plug* CreateQUORIX();

}  // namespace ui
