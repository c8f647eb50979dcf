// DiscwrightTest.exe in an install copy, with and without the cdrecord stand-in.
#include <gtest/gtest.h>

#include <windows.h>

#include "framework/ModuleFolder.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"
#include "testing/process_runner.h"

namespace {

std::wstring WarmUp() { return L"\"" + ModuleFolder() + L"DiscwrightTest.exe\" ignored arguments"; }
std::wstring Cdrecord() { return ModuleFolder() + L"sys\\soft\\Sonorbay\\Discwright\\cdrecord.exe"; }

TEST(WarmUp, RunsCdrecordOnceWithoutArgumentsAndWaitsForIt) {
    RUN_IN_INSTALL_COPY();
    const std::string log = testing::Narrow(ModuleFolder()) + "cdrecord.log";
    ASSERT_TRUE(testing::WriteFileBytes(ModuleFolder() + L"sys\\soft\\Sonorbay\\Discwright\\cdrecord.scenario",
                                        "[general]\nlog = " + log + "\nstart-delay-ms = 1500\n"));
    const DWORD start = ::GetTickCount();
    EXPECT_EQ(testing::RunProcess(WarmUp(), 30000), 0);
    EXPECT_GE(::GetTickCount() - start, 1450u);
    EXPECT_EQ(testing::ReadFileBytes(testing::Widen(log)), "cdrecord\n");
}

TEST(WarmUp, WithoutCdrecordItEndsAtOnceWithZero) {
    RUN_IN_INSTALL_COPY();
    ASSERT_TRUE(::DeleteFileW(Cdrecord().c_str()));
    const DWORD start = ::GetTickCount();
    EXPECT_EQ(testing::RunProcess(WarmUp(), 30000), 0);
    EXPECT_LT(::GetTickCount() - start, 5000u);
}

}  // namespace
