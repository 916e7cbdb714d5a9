// PLACEHOLDER until its owner writes it.
#include <stdexcept>
#include "runtime/number_text.h"
namespace drawmark {
int RoundToWhole(float) { throw std::logic_error("placeholder"); }
std::string NumberToText(float) { throw std::logic_error("placeholder"); }
std::string FormatNumber(std::string_view, float) { throw std::logic_error("placeholder"); }
float TextToNumber(std::string_view) { throw std::logic_error("placeholder"); }
std::optional<float> ParseNumberLine(std::string_view) { throw std::logic_error("placeholder"); }
}
