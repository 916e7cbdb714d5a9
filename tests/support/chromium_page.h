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

struct Picture {
    std::uint32_t width = 0, height = 0;
    std::vector<std::array<std::uint8_t, 3>> pixels;
};

// An 8-bit RGB or RGBA PNG, as Chromium writes its screenshots; none for any other.
std::optional<Picture> ReadPng(const std::string& file);

}  // namespace drawmark::testing
