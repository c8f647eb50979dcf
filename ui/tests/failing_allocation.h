// Makes every allocation of one thread fail for a while, to show what code
// does when it runs out of memory. The test program's operator new is ours.
#pragma once

namespace uitest {

class FailingAllocations {
public:
    // From now on operator new throws std::bad_alloc on this thread.
    FailingAllocations();
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
};

}  // namespace uitest
