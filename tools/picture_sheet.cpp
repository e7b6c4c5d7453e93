// Draws every picture onto one contact sheet and writes it as a PNG, to look at the art.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "art/Pictures.h"

namespace {

// The CRC-32 that PNG uses, taken a byte at a time through a table. The value is inverted on entry
// and exit, so passing an earlier result as `crc` continues it over further data.
std::uint32_t Crc(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    // Built on the first call and kept for later ones. Each entry is its index after eight
    // single-bit steps with the reflected polynomial.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// PNG stores its numbers high byte first: 0x01020304 becomes 01 02 03 04.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Appends one chunk as length, type, data and CRC. The length counts the data alone, while the CRC
// covers type and data, which is why those two are joined in `body` first. `type` must have at
// least four characters.
void Chunk(std::vector<std::uint8_t>& png, const char* type,
           const std::vector<std::uint8_t>& data) {
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    PutBigEndian(png, Crc(body.data(), body.size()));
}

/// An uncompressed PNG: zlib "stored" blocks hold the filtered rows as they are.
std::vector<std::uint8_t> EncodePng(const engine::Bitmap& image) {
    std::vector<std::uint8_t> raw;
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        // Each row starts with its filter type; 0 means the bytes are unfiltered.
        raw.push_back(0);
        raw.insert(raw.end(), image.pixels.begin() + y * stride,
                   image.pixels.begin() + (y + 1) * stride);
    }
    // The zlib header. Read as one big-endian number it must be a multiple of 31, and 0x7801 is 31
    // * 991.
    std::vector<std::uint8_t> z = {0x78, 0x01};
    // Adler-32 of the unpacked bytes, filter bytes included. A lone byte 5 would give a = 6 and b
    // = 6.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block's length field has 16 bits, so 100000 bytes go out as blocks of 65535 and
    // 34465. The test for pos == 0 lets empty input still produce its one final block.
    for (std::size_t pos = 0; pos < raw.size() || pos == 0;) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        // The lowest bit marks the final block; the zero bits above it mean "stored".
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n & 0xFF));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        // The length is repeated with its bits inverted, both low byte first: 5 is written as 05
        // 00 FA FF.
        z.push_back(static_cast<std::uint8_t>(~n & 0xFF));
        z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
        // Needed for empty input, where pos stays 0 and the loop condition would hold forever.
        if (last) break;
    }
    PutBigEndian(z, (b << 16) | a);
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(image.width));
    PutBigEndian(header, static_cast<std::uint32_t>(image.height));
    // 8 bits per channel, colour type 6 (RGBA), then the standard compression and filter methods
    // and no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

// Lays the pictures out in rows of at most `rowWidth` pixels.
engine::Bitmap ContactSheet(const std::vector<engine::Bitmap>& pictures, int rowWidth, int gap) {
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = gap, y = gap, rowHeight = 0, width = 0;
    for (const engine::Bitmap& p : pictures) {
        // A picture wider than a row stays where it is if the row is still empty, so no blank row
        // comes before it. With a row of 2100 and a gap of 16, two pictures 1000 wide fit, ending
        // at 2048 with the gap, and a third wraps.
        if (x + p.width + gap > rowWidth && x > gap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += p.width + gap;
        // x already includes the gap after the picture, so the sheet gets its right margin from
        // this.
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, p.height);
    }
    engine::Bitmap sheet = engine::MakeBitmap(width, y + rowHeight + gap);
    for (std::size_t i = 0; i < sheet.pixels.size(); i += 4) {
        sheet.pixels[i] = 48;
        sheet.pixels[i + 1] = 50;
        sheet.pixels[i + 2] = 60;
        sheet.pixels[i + 3] = 255;
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const engine::Bitmap& p = pictures[i];
        for (int py = 0; py < p.height; ++py) {
            for (int px = 0; px < p.width; ++px) {
                // Squares of 8 pixels, counted from the picture's own corner, make its transparent
                // parts visible.
                const bool light = ((px / 8) + (py / 8)) % 2 == 0;
                const float checker = light ? 200.0f : 150.0f;
                const std::uint8_t* s =
                    &p.pixels[(static_cast<std::size_t>(py) * p.width + px) * 4];
                std::uint8_t* d =
                    &sheet.pixels[(static_cast<std::size_t>(places[i].y + py) * sheet.width +
                                   places[i].x + px) *
                                  4];
                const float alpha = s[3] / 255.0f;
                for (int c = 0; c < 3; ++c) {
                    // Blends the picture over the checker and rounds to nearest. A channel of 255
                    // at alpha 51 over a light square gives 51 + 160 = 211. The sheet's own alpha
                    // stays at 255.
                    d[c] = static_cast<std::uint8_t>(s[c] * alpha + checker * (1 - alpha) + 0.5f);
                }
            }
        }
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage = "usage: %s out.png [name...]\n";
    if (argc >= 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::printf(usage, argv[0]);
        return 0;
    }
    // A flag is never a file name: "--size" would otherwise become a sheet called "--size".
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, usage, argv[0]);
        return 2;
    }
    std::vector<std::string> names(argv + 2, argv + argc);
    const std::vector<std::string> known = art::PictureNames();
    // All names are checked before anything is drawn, so a misspelt one leaves no partial sheet.
    for (const std::string& name : names) {
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            std::fprintf(stderr, "%s: no picture is called \"%s\"\n", argv[0], name.c_str());
            return 2;
        }
    }
    if (names.empty()) names = known;
    // The time covers only the making of the pictures, not the layout or the encoding.
    const auto start = std::chrono::steady_clock::now();
    std::vector<engine::Bitmap> pictures;
    for (const std::string& name : names)
        pictures.push_back(art::MakePicture(name));
    const auto end = std::chrono::steady_clock::now();
    std::printf("%zu pictures in %.1f ms\n", pictures.size(),
                std::chrono::duration<double, std::milli>(end - start).count());
    const std::vector<std::uint8_t> png = EncodePng(ContactSheet(pictures, 2100, 16));
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the last bytes, so the one check below catches a failed open, write or
    // flush.
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: could not write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
