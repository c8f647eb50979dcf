// COM for the calling thread, for the life of one object.
#pragma once

#include <objbase.h>

namespace xmldom {

// A thread without an apartment gets a single-threaded one, which the
// destructor ends again. A thread that already has an apartment keeps it: a
// single-threaded one is entered once more and left again (COM counts the
// nesting); a multithreaded one answers RPC_E_CHANGED_MODE, is still usable
// and is not left, since this object did not enter it. Create and destroy it
// on the same thread, and release every COM object obtained under it first.
class ComApartment {
public:
    ComApartment() : hr_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComApartment() {
        if (SUCCEEDED(hr_)) ::CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    bool Usable() const { return SUCCEEDED(hr_) || hr_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT hr_;
};

}  // namespace xmldom
