#pragma once

#include "drawings/session.h"
#include "reports/page_state.h"
#include "reports/report_drawings.h"

namespace drawmark {

// Every program-wide variable of one run, by the subsystem it belongs to, each with its start
// value. A restart builds a fresh one, so nothing of an earlier run survives. Numbers are
// single precision; the one-character "Y"/"N" flags are held as bools.
struct ProgramState {
    Session session;
    ReportDrawings drawings;
    PageState page;
};

}  // namespace drawmark
