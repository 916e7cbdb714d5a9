// The page of drawmark stats in a real browser: headless Chromium prints it to PDF, where
// pdftotext finds the verdict, the fingerprint and every chart's title, and its screenshot
// is no blank picture.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/posix_file_system.h"
#include "stats/history_figures.h"
#include "stats/history_statistics.h"
#include "stats/html_page.h"
#include "stats/random_twins.h"
#include "stats/verdict_text.h"
#include "support/binary_process.h"
#include "support/harness.h"
#include "support/xml_check.h"

namespace drawmark::testing {
namespace {

std::string Capture(const std::string& command) {
    return ShellOutput(command, false);
}

// Chromium without a window, a profile of its own in the directory, nothing from the net.
std::string Chromium(const std::filesystem::path& dir, const std::string& action,
                     const std::filesystem::path& page) {
    std::string command =
        "timeout 60 chromium --headless --disable-gpu --disable-quic "
        "--no-first-run --disable-background-networking "
        "--disable-component-update --disable-sync --no-pdf-header-footer "
        "--user-data-dir='" +
        (dir / "profile").string() + "' ";
    if (::geteuid() == 0) {
        command += "--no-sandbox ";  // the sandbox refuses to run as root
    }
    return command + action + " 'file://" + page.string() + "' >'" +
           (dir / "chromium.log").string() + "' 2>&1";
}

struct Picture {
    std::uint32_t width = 0, height = 0;
    std::vector<std::array<std::uint8_t, 3>> pixels;
};

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

// An 8-bit RGB or RGBA PNG, as Chromium writes its screenshots; none for any other.
std::optional<Picture> ReadPng(const std::string& file) {
    if (file.size() < 8 || file.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
        return std::nullopt;
    }
    Picture picture;
    std::string compressed;
    int channels = 0;
    for (std::size_t at = 8; at + 8 <= file.size();) {
        const std::uint32_t length = BigEndian(file, at);
        const std::string type = file.substr(at + 4, 4);
        if (type == "IHDR") {
            picture.width = BigEndian(file, at + 8);
            picture.height = BigEndian(file, at + 12);
            const int depth = file[at + 16], colour = file[at + 17], interlace = file[at + 20];
            if (depth != 8 || (colour != 2 && colour != 6) || interlace != 0) {
                return std::nullopt;
            }
            channels = colour == 2 ? 3 : 4;
        } else if (type == "IDAT") {
            compressed += file.substr(at + 8, length);
        }
        at += 12 + length;
    }
    const std::size_t stride = picture.width * static_cast<std::size_t>(channels);
    std::vector<std::uint8_t> raw((stride + 1) * picture.height);
    uLongf size = raw.size();
    if (channels == 0 ||
        ::uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()),
                     compressed.size()) != Z_OK ||
        size != raw.size()) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> previous(stride, 0), row(stride);
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        const std::uint8_t* line = &raw[y * (stride + 1)];
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
            const int b = previous[i];
            const int c = i >= static_cast<std::size_t>(channels) ? previous[i - channels] : 0;
            int predicted = 0;
            switch (line[0]) {
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    predicted = (a + b) / 2;
                    break;
                case 4: {
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b),
                              pc = std::abs(p - c);
                    predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                    break;
                }
                default:
                    break;
            }
            row[i] = static_cast<std::uint8_t>(line[1 + i] + predicted);
        }
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = &row[x * static_cast<std::size_t>(channels)];
            picture.pixels.push_back({p[0], p[1], p[2]});
        }
        previous = row;
    }
    return picture;
}

TEST(StatsBrowser, ChromiumPrintsAndShowsThePage) {
    if (std::system("command -v chromium >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "chromium is not installed (./dev test installs it)";
    }
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    TempDir dir;
    dir.WriteFile("D.DAT", DataFileBytes(SteppedDrawings(120)));
    PosixFileSystem files(dir.Path().string());
    HistoryStatistics s = CountHistory(files, "C:D.DAT", 0);
    s.twins = CompareWithTwins({s.counts}, 50, 3);
    const HistoryFigures figures = BuildFigures(s);
    dir.WriteFile("page.html", HtmlPage(figures));
    const std::filesystem::path page = dir.Path() / "page.html";
    const std::filesystem::path pdf = dir.Path() / "page.pdf";
    if (HaveXmllint()) {
        EXPECT_EQ(XmlFaults(page), "");
    }

    const int printed =
        std::system(Chromium(dir.Path(), "--print-to-pdf='" + pdf.string() + "'", page).c_str());
    if (printed != 0 || !std::filesystem::exists(pdf)) {
        GTEST_SKIP() << "chromium cannot start here: "
                     << dir.ReadFile("chromium.log").substr(0, 600);
    }
    const std::string text = Capture("pdftotext -layout '" + pdf.string() + "' -");
    const std::vector<std::string> lines = VerdictLines(figures);
    for (const std::string& wanted :
         {lines.front(), FingerprintLines(figures, figures.data.file).front(),
          std::string("No figure here predicts a drawing"),
          std::string("Regular counts against chance"), std::string("Bonus counts against chance"),
          std::string("Gaps on the scale of their chances"), std::string("Pair z-scores, 49 by 49"),
          std::string("Pairs of drawings sharing 3 to 6 numbers"),
          std::string("Where this history falls among its random twins"),
          // text inside the charts is text, not paths
          std::string("percentile among the twins"), std::string("pair count's z-score")}) {
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
    }

    const std::filesystem::path shot = dir.Path() / "shot.png";
    ASSERT_EQ(
        std::system(Chromium(dir.Path(),
                             "--window-size=900,1200 --screenshot='" + shot.string() + "'", page)
                        .c_str()),
        0)
        << dir.ReadFile("chromium.log");
    const std::optional<Picture> picture = ReadPng(dir.ReadFile("shot.png"));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 900u);
    std::size_t dark = 0, white = 0;
    for (const auto& p : picture->pixels) {
        dark += p[0] < 80 && p[1] < 80 && p[2] < 80 ? 1 : 0;
        white += p[0] == 255 && p[1] == 255 && p[2] == 255 ? 1 : 0;
    }
    // Text, bars and axes in black on white: plenty of both.
    EXPECT_GT(dark, picture->pixels.size() / 100);
    EXPECT_GT(white, picture->pixels.size() / 4);
}

}  // namespace
}  // namespace drawmark::testing
