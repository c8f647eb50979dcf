/*
 * Re-runs the current gtest test in a child process started from a temporary copy of the install
 * tree. The parent sets an environment variable before it starts the child, which inherits it and
 * so runs the test body instead of copying again. The copy is deleted once the parent has the
 * child's exit code.
 */
#include "testing/install_copy.h"

#include "framework/ModuleFolder.h"
#include "testing/file_util.h"
#include "testing/process_runner.h"

#include <windows.h>

#include <cstdio>

namespace testing {

namespace {

constexpr wchar_t kMarker[] = L"SONORVANE_TEST_IN_INSTALL_COPY";

std::wstring ThisProgram() {
    wchar_t path[MAX_PATH + 1] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

}  // namespace

InstallCopy::InstallCopy() : path_(MakeTempFolder(L"install")) {
    ok_ = !path_.empty() && CopyFolderContents(AppDir(), path_);
}

InstallCopy::~InstallCopy() {
    if (!path_.empty()) DeleteFolderTree(path_);
}

// With no buffer the call returns the size needed, terminator included: 2 for the value "1", and 0
// when the variable is not set.
bool InInstallCopy() { return ::GetEnvironmentVariableW(kMarker, nullptr, 0) > 0; }

int RunCurrentTestInInstallCopy() {
    InstallCopy copy;
    // -2 and -3 keep a failed copy apart from the -1 of RunProcess.
    if (!copy.ok()) return -2;
    const std::wstring program = ThisProgram();
    const std::wstring name = program.substr(program.find_last_of(L'\\') + 1);
    const std::wstring copied = copy.path() + name;
    if (!::CopyFileW(program.c_str(), copied.c_str(), FALSE)) return -3;

    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::wstring filter = Widen(std::string(test->test_suite_name()) + "." + test->name());

    ::SetEnvironmentVariableW(kMarker, L"1");
    std::string output;
    const int code = RunProcess(L"\"" + copied + L"\" --gtest_filter=" + filter, 10 * 60 * 1000, &output, copy.path());
    ::SetEnvironmentVariableW(kMarker, nullptr);
    std::fwrite(output.data(), 1, output.size(), stdout);
    std::fflush(stdout);
    return code;
}

}  // namespace testing
