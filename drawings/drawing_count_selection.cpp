// PLACEHOLDER until its owner writes it.
#include <stdexcept>
#include "drawings/drawing_count_selection.h"
namespace drawmark {
bool SelectDrawingCount(Program&) { throw std::logic_error("placeholder"); }
}
