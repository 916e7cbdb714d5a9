#pragma once

#include <cstdint>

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

// The same choice without the question, for a run that nobody watches: counts the file and
// chooses its newest `wanted` drawings, or with 0 the newest 200 (all when fewer). Returns
// the file's count; the choice is made only when it holds at least one and `wanted`.
std::uint64_t ChooseDrawingCount(FileSystem& files, const Session& session,
                                 DrawingCountChoice& choice, int wanted);

}  // namespace drawmark
