#pragma once

#include <array>
#include <string>

#include "drawings/drawing_count.h"

namespace drawmark {

// Every program-wide variable of one run, with its start value. A restart builds a fresh
// one, so nothing of an earlier run survives. Numbers are single precision; tables by
// number have 50 entries so that entry k belongs to number k (entry 0 is unused). The
// one-character "Y"/"N" flags are held as bools.
struct ProgramState {
    // Main flow.
    std::string KeyAnswer = " ";
    std::string DataFileName = " ";
    bool AbortRequested = false;
    float MenuChoice = 0;

    // Drawing entry.
    std::array<float, 7> EntryNumbers{};

    // Drawing count selection.
    bool CountChosen = false;
    float SkipCount = 0;
    float DrawingsWanted = 0;
    // Where the newest drawings of the data file began at its last count.
    NewestItemStarts NewestDrawingStarts{};

    // Printed page state.
    float LineCount = 0;
    float PageNumber = 0;
    bool NothingPrinted = true;
    char ReportLetter = ' ';
    bool PairRulerHalf = false;

    // The drawings in memory and their per-number tables.
    std::array<std::string, 201> LoadedDrawings{};
    float DrawingCount = 0;
    std::array<float, 50> RegularCount{};
    std::array<float, 50> BonusCount{};
    std::array<float, 50> LastSeen{};
    std::array<float, 50> IntervalEstimate{};
    std::array<float, 7> DrawnNumbers{};
    bool ReportPrinting = true;
    bool DrawingsLoaded = false;
    bool TablesUsed = false;

    // Report C.
    std::array<std::array<float, 50>, 50> PairCount{};
    std::array<float, 50> PartnerTally{};
    bool PairTablesUsed = false;
    float PairColumnLimit = 0;

    // Report D.
    float ReferenceIndex = 0;
    std::array<float, 7> ReferenceNumbers{};
    std::array<float, 7> MatchFlags{};
    float CommonCount = 0;
    bool CombinationTablesUsed = false;
};

}  // namespace drawmark
