// The names inside the job's work folder, portable.
#include "ui/WorkFolderNames.h"

#include <gtest/gtest.h>

namespace {

TEST(LeftoverFiles, OnlyConvertedAudioWhateverTheCase) {
    const struct {
        std::u16string name;
        bool leftover;
    } cases[] = {{u"0.mp2", true},  {u"1.MP2", true},   {u"x.Wav", true},    {u"a.txt", false},
                 {u"mp2", false},   {u".mp2", true},    {u"song.mp3", false}, {u"0.mp2.txt", false}};
    for (const auto& c : cases) EXPECT_EQ(c.leftover, ui::IsLeftoverWorkFile(c.name));
}

}  // namespace
