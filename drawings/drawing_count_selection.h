#pragma once

#include "drawings/drawing_count_choice.h"
#include "drawings/session.h"
#include "runtime/console.h"
#include "runtime/file_system.h"

namespace drawmark {

// Asks once per run how many of the newest drawings the reports cover; leaves SkipCount.
// Returns false when the file holds no drawing at all: the user has been told so, nothing
// is chosen (the question comes again at the next report) and the report is not run.
bool SelectDrawingCount(Console& console, FileSystem& files, const Session& session,
                        DrawingCountChoice& choice);

}  // namespace drawmark
