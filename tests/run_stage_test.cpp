// Where a run goes after each step: every stage against every continuation.
#include "flow/run_stage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>

namespace drawmark {
namespace {

// Gives a failed check a readable name. EXPECT_EQ compares two const char* by address, so both
// sides of a comparison have to come from this function.
const char* Name(Stage stage) {
    switch (stage) {
        case Stage::StartUp:
            return "StartUp";
        case Stage::Menu:
            return "Menu";
        case Stage::Exit:
            return "Exit";
        case Stage::ExitAfterAbort:
            return "ExitAfterAbort";
        case Stage::EndAtOnce:
            return "EndAtOnce";
        case Stage::Restart:
            return "Restart";
        case Stage::Ended:
            return "Ended";
    }
    // A new stage needs its own case above, or it would share this "?" with any other unlisted one
    // and the two would compare equal.
    return "?";
}

// This order is also the column order of the names below and of each row's next stages; change all
// of them together.
constexpr std::array kContinuations = {Continuation::AskAgain, Continuation::ProbeAgain,
                                       Continuation::Proceed, Continuation::Abort,
                                       Continuation::Restart};
constexpr std::array<const char*, kContinuations.size()> kContinuationNames = {
    "AskAgain", "ProbeAgain", "Proceed", "Abort", "Restart"};

TEST(RunStage, EveryStageAfterEveryContinuation) {
    using enum Stage;
    struct Row {
        Stage stage;
        // After AskAgain, ProbeAgain, Proceed, Abort, Restart.
        std::array<Stage, kContinuations.size()> next;
    };
    // AskAgain and ProbeAgain lead where Abort does in each row. Restart wins from every stage but
    // Ended, which nothing leaves. Repeated aborts therefore finish: Exit, ExitAfterAbort,
    // EndAtOnce, Ended.
    const Row rows[] = {
        {StartUp, {ExitAfterAbort, ExitAfterAbort, Menu, ExitAfterAbort, Restart}},
        {Menu, {ExitAfterAbort, ExitAfterAbort, Exit, ExitAfterAbort, Restart}},
        // A failed exit the user aborts is tried once more; a second Abort gives it up.
        {Exit, {ExitAfterAbort, ExitAfterAbort, Ended, ExitAfterAbort, Restart}},
        {ExitAfterAbort, {EndAtOnce, EndAtOnce, Ended, EndAtOnce, Restart}},
        {EndAtOnce, {Ended, Ended, Ended, Ended, Restart}},
        {Restart, {Restart, Restart, Restart, Restart, Restart}},
        {Ended, {Ended, Ended, Ended, Ended, Ended}},
    };
    for (const Row& row : rows) {
        // Seven rows by five continuations make 35 checks.
        for (std::size_t c = 0; c < kContinuations.size(); ++c) {
            EXPECT_EQ(Name(NextStage(row.stage, kContinuations[c])), Name(row.next[c]))
                << Name(row.stage) << " then " << kContinuationNames[c];
        }
    }
}

}  // namespace
}  // namespace drawmark
