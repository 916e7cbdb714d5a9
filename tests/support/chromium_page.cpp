#include "support/chromium_page.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace drawmark::testing {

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

namespace {

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::optional<std::string> PrintToolsMissing() {
    if (std::system("command -v chromium >/dev/null 2>&1") != 0) {
        return "chromium is not installed (./dev test installs it)";
    }
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) {
        return "pdftotext (poppler-utils) is not installed";
    }
    return std::nullopt;
}

std::optional<std::string> PrintToPdf(const std::filesystem::path& dir,
                                      const std::filesystem::path& page,
                                      const std::filesystem::path& pdf) {
    const int printed =
        std::system(Chromium(dir, "--print-to-pdf='" + pdf.string() + "'", page).c_str());
    if (printed != 0 || !std::filesystem::exists(pdf)) {
        return "chromium cannot start here: " + FileText(dir / "chromium.log").substr(0, 600);
    }
    return std::nullopt;
}

std::optional<Picture> Screenshot(const std::filesystem::path& dir,
                                  const std::filesystem::path& page) {
    const std::filesystem::path shot = dir / "shot.png";
    const int taken = std::system(
        Chromium(dir, "--window-size=900,1200 --screenshot='" + shot.string() + "'", page).c_str());
    if (taken != 0) {
        ADD_FAILURE() << "chromium took no screenshot: " << FileText(dir / "chromium.log");
        return std::nullopt;
    }
    return ReadPng(FileText(shot));
}

namespace {

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

}  // namespace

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

}  // namespace drawmark::testing
