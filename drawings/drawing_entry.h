#pragma once

#include "drawings/session.h"
#include "runtime/console.h"
#include "runtime/file_system.h"

namespace drawmark {

// Menu choice 1: the seven numbers of a drawing, confirmed and appended to the data file.
void EnterDrawing(Console& console, FileSystem& files, const Session& session);

}  // namespace drawmark
