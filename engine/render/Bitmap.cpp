#include "engine/render/Bitmap.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/PngDecoder.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr unsigned MAX_SIDE = PngDecoder::MAX_SIDE;
constexpr std::size_t MAX_FILE_BYTES = std::size_t{MAX_SIDE} * MAX_SIDE * 4;

constexpr std::size_t MAX_DEFLATE_RATIO = PngDecoder::MAX_DEFLATE_RATIO;

constexpr std::string_view PNG_SIGNATURE = "\x89PNG\r\n\x1a\n";

using Bytes = std::span<const unsigned char>;

unsigned bigEndian(const unsigned char* bytes) {
    return unsigned{bytes[0]} << 24 | unsigned{bytes[1]} << 16 | unsigned{bytes[2]} << 8 | bytes[3];
}

unsigned bigEndian16(const unsigned char* bytes) {
    return unsigned{bytes[0]} << 8 | bytes[1];
}

unsigned littleEndian16(const unsigned char* bytes) {
    return unsigned{bytes[1]} << 8 | bytes[0];
}

std::int32_t littleEndian32(const unsigned char* bytes) {
    return static_cast<std::int32_t>(unsigned{bytes[3]} << 24 | unsigned{bytes[2]} << 16 | unsigned{bytes[1]} << 8 |
                                     bytes[0]);
}

bool startsWith(Bytes file, std::string_view prefix) {
    return file.size() >= prefix.size() && std::memcmp(file.data(), prefix.data(), prefix.size()) == 0;
}

/// The header's size, and whether the data behind it could hold that many pixels.
std::optional<Size> pngSize(Bytes file) {
    constexpr std::size_t CHUNK_FRAME = 12;
    constexpr std::size_t HEADER_END = 8 + CHUNK_FRAME + 13;
    if (file.size() < HEADER_END || std::memcmp(&file[12], "IHDR", 4) != 0) return std::nullopt;
    const unsigned wide = bigEndian(&file[16]);
    const unsigned high = bigEndian(&file[20]);
    if (wide == 0 || high == 0 || wide > MAX_SIDE || high > MAX_SIDE) return std::nullopt;
    // The fewest bytes that the rows take: without interlacing, and with a filter byte a row.
    const unsigned char depth = file[24];
    const int samples = std::array{1, 0, 3, 1, 2, 0, 4}[std::min<std::size_t>(file[25], 6)];
    const std::size_t rowBits = std::size_t{wide} * std::max(1, samples) * std::max<unsigned char>(1, depth);
    const std::size_t leastRows = ((rowBits + 7) / 8 + 1) * high;
    std::size_t compressed = 0;
    for (std::size_t at = 8; file.size() - at >= CHUNK_FRAME;) {
        const std::size_t length = bigEndian(&file[at]);
        if (length > file.size() - at - CHUNK_FRAME) break;
        if (std::memcmp(&file[at + 4], "IDAT", 4) == 0) compressed += length;
        at += CHUNK_FRAME + length;
    }
    if (leastRows / MAX_DEFLATE_RATIO > compressed) return std::nullopt;
    return Size(wide, high);
}

/// From the first frame's header. Markers may be padded with any number of 0xff bytes.
std::optional<Size> jpegSize(Bytes file) {
    for (std::size_t at = 2; at + 4 <= file.size();) {
        if (file[at] != 0xff) return std::nullopt;
        const unsigned char marker = file[at + 1];
        if (marker == 0xff) {
            ++at;
            continue;
        }
        const bool standalone = marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8);
        if (standalone) {
            at += 2;
            continue;
        }
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (at + 9 > file.size()) return std::nullopt;
            return Size(bigEndian16(&file[at + 7]), bigEndian16(&file[at + 5]));
        }
        at += 2 + bigEndian16(&file[at + 2]);
    }
    return std::nullopt;
}

/// The larger of the screen and the first picture on it, which is what the library makes.
std::optional<Size> gifSize(Bytes file) {
    constexpr std::size_t SCREEN_END = 13;
    if (file.size() < SCREEN_END) return std::nullopt;
    const unsigned screenWide = littleEndian16(&file[6]);
    const unsigned screenHigh = littleEndian16(&file[8]);
    std::size_t at = SCREEN_END;
    if (file[10] & 0x80) at += 3 * (std::size_t{2} << (file[10] & 7));
    while (at < file.size()) {
        if (file[at] == 0x2c) {
            if (at + 9 > file.size()) return std::nullopt;
            return Size(std::max(screenWide, littleEndian16(&file[at + 5])),
                        std::max(screenHigh, littleEndian16(&file[at + 7])));
        }
        if (file[at] != 0x21 || at + 2 > file.size()) return std::nullopt;
        // An extension: its label, then blocks that each say their length, up to an empty one.
        for (at += 2; at < file.size() && file[at] != 0; at += 1 + std::size_t{file[at]}) {
        }
        ++at;
    }
    return std::nullopt;
}

std::optional<Size> bmpSize(Bytes file) {
    constexpr std::size_t CORE_HEADER = 12;
    if (file.size() < 26) return std::nullopt;
    if (static_cast<std::size_t>(littleEndian32(&file[14])) == CORE_HEADER) {
        return Size(littleEndian16(&file[18]), littleEndian16(&file[20]));
    }
    const std::int64_t wide = littleEndian32(&file[18]);
    const std::int64_t high = littleEndian32(&file[22]);
    // Rows stored top first give a negative height.
    return Size(static_cast<float>(std::abs(wide)), static_cast<float>(std::abs(high)));
}

/// The size that an image file's header gives, for the kinds that the engine reads; none for any other file, and for
/// one larger than any texture, so that nothing decodes it.
std::optional<Size> headerSize(Bytes file) {
    std::optional<Size> size;
    if (startsWith(file, PNG_SIGNATURE)) {
        size = pngSize(file);
    } else if (startsWith(file, "\xff\xd8")) {
        size = jpegSize(file);
    } else if (startsWith(file, "GIF87a") || startsWith(file, "GIF89a")) {
        size = gifSize(file);
    } else if (startsWith(file, "BM")) {
        size = bmpSize(file);
    }
    const auto fits = [](float side) { return side >= 1 && side <= static_cast<float>(MAX_SIDE); };
    if (!size || !fits(size->width) || !fits(size->height)) return std::nullopt;
    return size;
}

std::optional<std::vector<unsigned char>> readFile(const std::string& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return std::nullopt;
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return std::nullopt;
    const long size = std::ftell(file.get());
    if (size < 0 || static_cast<unsigned long>(size) > MAX_FILE_BYTES || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return std::nullopt;
    return bytes;
}

}  // namespace

Bitmap::Bitmap(int wide, int high, Color4 fill)
    : width(wide), height(high), pixels(static_cast<std::size_t>(wide) * high, fill) {}

std::optional<Bitmap> Bitmap::load(const std::string& path) {
    const auto file = readFile(path);
    if (!file) return std::nullopt;
    if (auto bitmap = PngDecoder::decode(*file)) return bitmap;
    // The library would make room for whatever a header claims before it reads a pixel.
    if (!headerSize(*file)) return std::nullopt;

    const Surface decoded(IMG_Load_RW(SDL_RWFromConstMem(file->data(), static_cast<int>(file->size())), 1),
                          SDL_FreeSurface);
    if (!decoded) return std::nullopt;
    // Most other images decode straight into our byte order; a pass that converts them would only copy them, and for
    // a background that is a fifth of its decoding time.
    Surface converted(nullptr, SDL_FreeSurface);
    if (decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) return std::nullopt;
    }
    const SDL_Surface& rgba = converted ? *converted : *decoded;

    Bitmap bitmap;
    bitmap.width = rgba.w;
    bitmap.height = rgba.h;
    bitmap.pixels.reserve(static_cast<std::size_t>(rgba.w) * rgba.h);
    for (int y = 0; y < bitmap.height; ++y) {
        const auto* row = reinterpret_cast<const Color4*>(static_cast<const char*>(rgba.pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * rgba.pitch);
        for (const Color4* pixel = row; pixel != row + bitmap.width; ++pixel) {
            bitmap.pixels.push_back(pixel->a == 255 ? *pixel : premultiplied(*pixel));
        }
    }
    return bitmap;
}

std::optional<Size> Bitmap::sizeOfFile(const std::string& path) {
    std::array<unsigned char, 24> header{};
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file || std::fread(header.data(), header.size(), 1, file.get()) != 1) return std::nullopt;
    // The resource pack holds nothing else, and the decoder that follows checks the rest of the file.
    if (startsWith(header, PNG_SIGNATURE)) {
        const unsigned wide = bigEndian(&header[16]);
        const unsigned high = bigEndian(&header[20]);
        if (wide == 0 || high == 0 || wide > MAX_SIDE || high > MAX_SIDE) return std::nullopt;
        return Size(wide, high);
    }
    const auto whole = readFile(path);
    return whole ? headerSize(*whole) : std::nullopt;
}

bool Bitmap::savePng(const std::string& path) const {
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color4*>(pixels.data()), width, height, 32,
                                                             width * 4, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

}  // namespace engine
