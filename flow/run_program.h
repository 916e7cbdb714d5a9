#pragma once

#include "runtime/platform.h"

namespace drawmark {

// The whole program on the given platform: start-up, menu, restarts after Retry, until the
// orderly exit (or the end of the keyboard's input). Returns the process's exit status.
int RunDrawmark(Platform& platform);

}  // namespace drawmark
