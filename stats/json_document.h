#pragma once

#include <string>

#include "stats/history_figures.h"

namespace drawmark {

// Every figure in one JSON document (the keys are listed in the README).
std::string JsonDocument(const HistoryFigures& figures);

// The game and the data fingerprint as every document names them ("game" and "data").
std::string GameJson(const GameIdentity& game);
std::string DataJson(const DataFingerprint& data, const GameFormat& format);

// The bytes as a JSON string, quotes included; bytes that are no UTF-8 become U+FFFD.
std::string JsonString(std::string_view bytes);

}  // namespace drawmark
