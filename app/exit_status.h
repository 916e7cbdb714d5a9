#pragma once

namespace drawmark {

// What every drawmark command returns to the shell.
enum ExitStatus : int {
    kExitDone = 0,        // done, or nothing to do
    kExitFailed = 1,      // refused, or a file could not be read or written
    kExitUsageFault = 2,  // the arguments were no command
};

}  // namespace drawmark
