// The base interface of every component of the framework.
//
// Modules built by different compilers call each other through this table, so
// its order is fixed and every operation uses the Windows API calling
// convention with the object as the first (stack) argument. Derived interfaces
// append their operations after these three. There is deliberately no virtual
// destructor: it would add slots to the table; a component frees itself in its
// last Release.
#pragma once

#include <cstdint>

struct I_Plug {
    // Called once, right after the factory; false means the component cannot work.
    virtual bool __stdcall InitInstance() = 0;
    // Returns the new reference count.
    virtual int32_t __stdcall AddRef() = 0;
    // Decrements the count; at zero the component destroys itself.
    virtual void __stdcall Release() = 0;

protected:
    ~I_Plug() = default;
};

// A function without arguments that returns a new component with reference count 1.
typedef I_Plug* (*PlugFactory)();
