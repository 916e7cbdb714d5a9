#pragma once

namespace drawmark::printout {

// Temporary files that SIGINT, SIGTERM or SIGHUP remove before the program dies by that
// signal, so an interrupted run leaves nothing half-written behind.
//
// Call once at start: a signal that was ignored (as under nohup) stays ignored.
void RemoveTemporaryFilesOnSignals();

// Makes a temporary file from a mkstemp template ("name.XXXXXX", completed in place) and
// registers it with no gap in which a signal could miss it. Returns the descriptor, or -1
// with errno set.
int MakeTemporaryFile(char* pattern);

// The file no longer needs removing: renamed into place or already unlinked. A name not
// registered is ignored.
void ForgetTemporaryFile(const char* path);

}  // namespace drawmark::printout
