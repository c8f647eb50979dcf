// The library's registration: "Vobsmith" is in the process's registry for as
// long as this library is loaded.
#include "authoring/Vobsmith.h"
#include "framework/PlugRegistry.h"

static PlugStandard::AutoReg s_reg("Vobsmith", &CreateVobsmith);
