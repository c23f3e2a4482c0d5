#include "engine/render/Bitmap.h"

#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/PngDecoder.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// Images can be downloaded; a larger one is no image of ours, and could not be a texture.
constexpr unsigned MAX_SIDE = 8192;
constexpr std::size_t MAX_FILE_BYTES = std::size_t{MAX_SIDE} * MAX_SIDE * 4;

unsigned bigEndian(const unsigned char* bytes) {
    return unsigned{bytes[0]} << 24 | unsigned{bytes[1]} << 16 | unsigned{bytes[2]} << 8 | bytes[3];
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
    constexpr std::string_view PNG_SIGNATURE = "\x89PNG\r\n\x1a\n";
    std::array<unsigned char, 24> header{};
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file || std::fread(header.data(), header.size(), 1, file.get()) != 1) return std::nullopt;

    if (std::memcmp(header.data(), PNG_SIGNATURE.data(), PNG_SIGNATURE.size()) == 0) {
        const unsigned wide = bigEndian(&header[16]);
        const unsigned high = bigEndian(&header[20]);
        if (wide == 0 || high == 0 || wide > MAX_SIDE || high > MAX_SIDE) return std::nullopt;
        return Size(wide, high);
    }
    const auto bitmap = load(path);
    return bitmap ? std::optional(Size(bitmap->width, bitmap->height)) : std::nullopt;
}

bool Bitmap::savePng(const std::string& path) const {
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color4*>(pixels.data()), width, height, 32,
                                                             width * 4, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

}  // namespace engine
