// PLACEHOLDER until its owner writes it.
#include <stdexcept>
#include "runtime/printer_channel.h"
namespace drawmark {
void PrinterChannel::Text(std::string_view) { throw std::logic_error("placeholder"); }
void PrinterChannel::Number(float) { throw std::logic_error("placeholder"); }
void PrinterChannel::NumberInZone(float) { throw std::logic_error("placeholder"); }
void PrinterChannel::Zone() { throw std::logic_error("placeholder"); }
void PrinterChannel::Formatted(std::string_view, float) { throw std::logic_error("placeholder"); }
void PrinterChannel::EndLine() { throw std::logic_error("placeholder"); }
void PrinterChannel::Flush() { throw std::logic_error("placeholder"); }
}
