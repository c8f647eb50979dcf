// The holder of a component that is kept beyond one call (for the length of
// a job step or of the whole run) and given up at a moment of its holder's
// choosing. Unlike PlugPtr it can be emptied and filled again; it releases
// whatever it still holds when it goes.
#pragma once

#include "framework/PlugCreate.h"

#include <cassert>
#include <utility>

template <class T>
class HeldComponent {
public:
    HeldComponent() = default;
    ~HeldComponent() { Reset(); }
    HeldComponent(const HeldComponent&) = delete;
    HeldComponent& operator=(const HeldComponent&) = delete;

    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    T* operator->() const {
        assert(p_ && "the holder is empty");
        return p_;
    }

    // Takes `component` over (its creator's reference) and releases the one
    // held before. The field is emptied before that release: a release that
    // waits (a conversion proxy waits for its host) may let messages run that
    // look at the holder.
    void Reset(T* component = nullptr) {
        T* old = std::exchange(p_, component);
        if (old) old->Release();
    }

    // Creates the component by name into the holder; false when it cannot be created.
    bool Create(const char* name) {
        Reset(static_cast<T*>(CreateModule(name)));
        return p_ != nullptr;
    }

private:
    T* p_ = nullptr;
};
