// PLACEHOLDER until its owner writes it.
#include <stdexcept>
#include "drawings/drawing_file.h"
namespace drawmark {
void AppendDrawingLine(FileSystem&, std::string_view, const PatternCells&) { throw std::logic_error("placeholder"); }
class DrawingReader::Impl {}; DrawingReader::DrawingReader(FileSystem&, std::string_view) { throw std::logic_error("placeholder"); }
DrawingReader::~DrawingReader() = default; bool DrawingReader::AtEnd() { throw std::logic_error("placeholder"); }
std::string DrawingReader::ReadItem() { throw std::logic_error("placeholder"); }
void DrawingReader::Close() { throw std::logic_error("placeholder"); }
char MarkOf(std::string_view, int) { throw std::logic_error("placeholder"); }
bool IsDrawn(std::string_view, int) { throw std::logic_error("placeholder"); }
}
