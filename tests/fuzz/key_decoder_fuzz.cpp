// The key decoder on any bytes at any pace. Each piece of the input is a header byte (the
// time that passes before the piece: (h & 15) * 7 ms, 500 more with h & 16; its length:
// (h >> 5) + 1) and then its bytes. The decoder must give only keys of the PC keyboard,
// never more keys than bytes, a timeout poll() can use, and nothing pending once it has
// waited that timeout or the input ended; and how the bytes of one moment are split into
// feeds must not matter.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/terminal/key_decoder.h"

namespace {

using drawmark::KeyDecoder;

struct Piece {
    int elapsedMs;
    std::string_view bytes;
};

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool IsPcKey(const std::string& key) {
    if (key.size() == 1) {
        return key[0] != '\0';
    }
    if (key.size() != 2 || key[0] != '\0') {
        return false;
    }
    const auto scanCode = static_cast<unsigned char>(key[1]);
    static constexpr unsigned char kScanCodes[] = {15, 71, 72, 73, 75,  77, 79,
                                                   80, 81, 82, 83, 133, 134};
    for (unsigned char code : kScanCodes) {
        if (scanCode == code) {
            return true;
        }
    }
    return scanCode >= 59 && scanCode <= 68;  // F1 to F10
}

void Take(KeyDecoder& decoder, std::vector<std::string>& keys) {
    while (decoder.HasKey()) {
        keys.push_back(decoder.TakeKey());
    }
}

// Decodes the pieces, each fed whole or byte by byte, checking what must hold all along.
std::vector<std::string> Decode(const std::vector<Piece>& pieces, bool byteByByte) {
    KeyDecoder decoder;
    std::vector<std::string> keys;
    std::size_t fed = 0;
    for (const Piece& piece : pieces) {
        decoder.Elapse(piece.elapsedMs);
        if (byteByByte) {
            for (std::size_t i = 0; i < piece.bytes.size(); ++i) {
                decoder.Feed(piece.bytes.substr(i, 1));
            }
        } else {
            decoder.Feed(piece.bytes);
        }
        fed += piece.bytes.size();
        Take(decoder, keys);
        const int timeout = decoder.TimeoutMs();
        Check(timeout >= -1 && timeout <= KeyDecoder::kSequenceTimeoutMs);
        Check(keys.size() <= fed);
    }
    // Waiting out the timeout settles what is pending, as the end of input does.
    if (decoder.TimeoutMs() > 0) {
        decoder.Elapse(decoder.TimeoutMs());
        Check(decoder.TimeoutMs() == -1);
    }
    decoder.Finish();
    Check(decoder.TimeoutMs() == -1);
    Take(decoder, keys);
    Check(keys.size() <= fed);
    for (const std::string& key : keys) {
        Check(IsPcKey(key));
    }
    Check(decoder.TakeKey().empty());
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<Piece> pieces;
    for (std::size_t at = 0; at < input.size();) {
        const auto header = static_cast<unsigned char>(input[at++]);
        const int elapsed =
            (header & 15) * 7 + ((header & 16) ? KeyDecoder::kSequenceTimeoutMs : 0);
        const std::size_t length = (header >> 5) + 1u;
        pieces.push_back({elapsed, input.substr(at, length)});
        at += pieces.back().bytes.size();
    }
    Check(Decode(pieces, false) == Decode(pieces, true));
    return 0;
}
