// PLACEHOLDER until its owner writes it.
#include <stdexcept>
#include "drawings/drawing_entry.h"
namespace drawmark {
void EnterDrawing(Program&) { throw std::logic_error("placeholder"); }
}
