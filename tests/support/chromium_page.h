#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace drawmark::testing {

// The shell command that runs Chromium without a window on the page, with a profile of its
// own in dir and nothing from the net; action is --print-to-pdf=... or --screenshot=...,
// its log goes to dir/chromium.log.
std::string Chromium(const std::filesystem::path& dir, const std::string& action,
                     const std::filesystem::path& page);

// Why a page cannot be printed and read back here (Chromium or pdftotext is missing); none
// when it can.
std::optional<std::string> PrintToolsMissing();

// Prints the page to pdf with Chromium; why it could not (the start of Chromium's log), none
// when it did.
std::optional<std::string> PrintToPdf(const std::filesystem::path& dir,
                                      const std::filesystem::path& page,
                                      const std::filesystem::path& pdf);

struct Picture {
    std::uint32_t width = 0, height = 0;
    std::vector<std::array<std::uint8_t, 3>> pixels;
};

// An 8-bit RGB or RGBA PNG, as Chromium writes its screenshots; none for any other.
std::optional<Picture> ReadPng(const std::string& file);

// A screenshot of the page 900 pixels wide and 1200 high, as dir/shot.png; none, and the test
// failed with Chromium's log, when Chromium could not take it.
std::optional<Picture> Screenshot(const std::filesystem::path& dir,
                                  const std::filesystem::path& page);

}  // namespace drawmark::testing
