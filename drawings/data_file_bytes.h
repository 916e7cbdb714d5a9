#pragma once

namespace drawmark::data_file_bytes {

// The bytes the reader of the data file, its count and its append look for (the layout and
// how an append stays whole: drawings/drawing_file.cpp).
inline constexpr char kEndOfData = '\x1a';
inline constexpr char kBlank = ' ';
inline constexpr char kQuote = '"';
inline constexpr char kComma = ',';
inline constexpr char kCr = '\r';
inline constexpr char kLf = '\n';

}  // namespace drawmark::data_file_bytes
