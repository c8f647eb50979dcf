// The library's one component enters the process's registry when the
// library loads and leaves it when the library unloads.
#include "framework/PlugRegistry.h"
#include "ui/QuorixComponent.h"

static PlugStandard::AutoReg s_reg("QUORIX", &ui::CreateQUORIX);
