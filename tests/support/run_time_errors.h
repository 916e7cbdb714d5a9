#pragma once

#include <gtest/gtest.h>

#include "runtime/run_time_error.h"

namespace drawmark::testing {

// The number of the run-time error that the callable raised, or 0 when it raised none.
template <typename Callable>
int RunTimeErrorOf(Callable&& callable) {
    try {
        callable();
    } catch (const RunTimeError& error) {
        return error.Number();
    }
    return 0;
}

// Passes when the callable raises the run-time error of that number:
// EXPECT_TRUE(RaisesRunTimeError(70, [&] { RunEnterDrawing(program); })).
template <typename Callable>
::testing::AssertionResult RaisesRunTimeError(int number, Callable&& callable) {
    const int raised = RunTimeErrorOf(callable);
    if (raised == number) {
        return ::testing::AssertionSuccess();
    }
    if (raised == 0) {
        return ::testing::AssertionFailure() << "no run-time error; expected " << number;
    }
    return ::testing::AssertionFailure() << "run-time error " << raised << "; expected " << number;
}

}  // namespace drawmark::testing
