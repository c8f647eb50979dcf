#include "testing/linux_tool.h"

#include "testing/file_util.h"
#include "testing/process_runner.h"

#include <gtest/gtest.h>

TEST(LinuxTool, ArgumentsArriveAsTheyStand) {
    std::string output;
    // printf repeats its format for each remaining argument, so the bars show where each one
    // ended.
    EXPECT_EQ(0, testing::RunLinuxCommand({"printf", "%s|", "two words", "it's", "$HOME", "a\\b"}, 10000, &output));
    EXPECT_EQ("two words|it's|$HOME|a\\b|", output);
}

TEST(LinuxTool, ExitStatusAndTimeout) {
    EXPECT_EQ(7, testing::RunLinuxCommand({"sh", "-c", "exit 7"}, 10000));
    // timeout(1) ends the sleep after 2 s with status 124, which is returned as -1.
    EXPECT_EQ(-1, testing::RunLinuxCommand({"sleep", "30"}, 1000));
}

TEST(LinuxTool, UnixPathOfAFileTheTestWrote) {
    const std::wstring folder = testing::MakeTempFolder(L"unix-path");
    ASSERT_TRUE(testing::WriteFileBytes(folder + L"probe.txt", "seen from Linux"));
    std::string output;
    EXPECT_EQ(0, testing::RunLinuxCommand({"cat", testing::UnixPath(folder + L"probe.txt")}, 10000, &output));
    EXPECT_EQ("seen from Linux", output);
    testing::DeleteFolderTree(folder);
}

TEST(LinuxTool, RunProcessTakesLinuxProgramsByTheirZPath) {
    const std::wstring folder = testing::MakeTempFolder(L"run-process");
    // The space in the name shows that a quoted path stays one argument.
    ASSERT_TRUE(testing::WriteFileBytes(folder + L"in put.txt", "through RunProcess"));
    std::string output;
    EXPECT_EQ(0, testing::RunProcess(L"Z:\\bin\\cat \"" + folder + L"in put.txt\"", 10000, &output));
    EXPECT_EQ("through RunProcess", output);
    testing::DeleteFolderTree(folder);
}
