// Running out of keys: the fake only reports it, the harness makes it a test failure, so a
// script that falls short can never pass quietly.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/harness.h"

namespace drawmark::testing {
namespace {

TEST(ScriptedTerminal, RunningOutEndsTheInputAndIsReportedOnceUnlessAllowed) {
    ScriptedTerminal terminal({"a"});
    EXPECT_EQ(terminal.WaitKey(), "a");
    EXPECT_TRUE(KeysLasted(terminal));
    EXPECT_THROW(terminal.WaitKey(), InputEnded);
    EXPECT_THROW(terminal.WaitKey(), InputEnded);
    ASSERT_TRUE(terminal.RunOutReport().has_value());
    EXPECT_NE(terminal.RunOutReport()->find("waited for key 2 after the script ran out"),
              std::string::npos)
        << *terminal.RunOutReport();
    EXPECT_FALSE(KeysLasted(terminal));
    EXPECT_THROW(terminal.AtWait(3), std::out_of_range);

    ScriptedTerminal allowed;
    allowed.AllowRunningOut();
    EXPECT_THROW(allowed.WaitKey(), InputEnded);
    EXPECT_TRUE(KeysLasted(allowed));
}

TEST(ScriptedTerminal, AWholeRunThatRunsOutOfKeysFailsTheTest) {
    TestMachine machine(StartUpKeys("C:DRAW.DAT"));
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes({{{1, 2, 3, 4, 5, 6}, 7}}));
    EXPECT_NONFATAL_FAILURE(machine.Run(), "after the script ran out");
}

}  // namespace
}  // namespace drawmark::testing
