#include "failing_allocation.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The thread whose allocations fail; 0 (no thread has that id) for none.
std::atomic<DWORD> g_failingThread{0};

}  // namespace

namespace uitest {

FailingAllocations::FailingAllocations() { g_failingThread = ::GetCurrentThreadId(); }
FailingAllocations::~FailingAllocations() { g_failingThread = 0; }

}  // namespace uitest

void* operator new(std::size_t size) {
    if (g_failingThread.load(std::memory_order_relaxed) == ::GetCurrentThreadId()) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
