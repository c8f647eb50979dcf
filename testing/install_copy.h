// Tests that need an installation run in a temporary copy of the install
// tree, so that ModuleFolder is that copy and no two tests share settings.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing {

// A temporary copy of the install tree, deleted at the end.
class InstallCopy {
public:
    InstallCopy();
    ~InstallCopy();
    InstallCopy(const InstallCopy&) = delete;
    InstallCopy& operator=(const InstallCopy&) = delete;

    // The copy's folder, with a trailing backslash.
    const std::wstring& path() const { return path_; }
    bool ok() const { return ok_; }

private:
    std::wstring path_;
    bool ok_ = false;
};

// True when this program runs from an install copy made by RUN_IN_INSTALL_COPY.
bool InInstallCopy();

// Copies the install tree and this test program into a temporary folder, runs
// the current test there and returns the child's exit code (0: passed).
int RunCurrentTestInInstallCopy();

}  // namespace testing

// At the top of a TEST body: outside an install copy the test is re-run inside
// a fresh one and its verdict taken over; inside, the body goes on.
#define RUN_IN_INSTALL_COPY()                                                      \
    do {                                                                           \
        if (!::testing::InInstallCopy()) {                                         \
            ASSERT_EQ(0, ::testing::RunCurrentTestInInstallCopy())                 \
                << "the test failed inside its install copy (output above)";       \
            return;                                                                \
        }                                                                          \
    } while (0)
