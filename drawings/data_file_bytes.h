#pragma once

namespace drawmark::data_file_bytes {

// The bytes the reader of the data file and its count look for.
inline constexpr char kEndOfData = '\x1a';
inline constexpr char kBlank = ' ';
inline constexpr char kQuote = '"';
inline constexpr char kComma = ',';
inline constexpr char kCr = '\r';
inline constexpr char kLf = '\n';

}  // namespace drawmark::data_file_bytes
