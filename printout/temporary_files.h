#pragma once

#include <signal.h>

namespace drawmark::printout {

// Temporary files that every signal which would end the program removes before it dies by
// that signal, so an interrupted run leaves nothing half-written behind. SIGXFSZ is ignored
// from then on: a file-size limit is a failed write.
//
// Call once at start: a signal that was ignored (as under nohup) stays ignored.
void RemoveTemporaryFilesOnSignals();

// Holds those signals back for its lifetime; one that came meanwhile acts at its end.
class SignalsDeferred {
  public:
    SignalsDeferred();
    ~SignalsDeferred();
    SignalsDeferred(const SignalsDeferred&) = delete;
    SignalsDeferred& operator=(const SignalsDeferred&) = delete;

  private:
    sigset_t previous_;
};

// Makes a temporary file from a mkstemp template ("name.XXXXXX", completed in place) and
// registers it with no gap in which a signal could miss it. Returns the descriptor, or -1
// with errno set.
int MakeTemporaryFile(char* pattern);

// The file no longer needs removing: renamed into place or already unlinked. A name not
// registered is ignored.
void ForgetTemporaryFile(const char* path);

}  // namespace drawmark::printout
