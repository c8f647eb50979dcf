// Creation of a component by its registered name.
#pragma once

#include "interfaces/I_Plug.h"

// Finds the factory in this process's registry, calls it and lets the new
// object check itself through InitInstance. Null when the name is not
// registered, InitInstance refuses, or creation throws; nothing is shown.
I_Plug* CreateModule(const char* name);
