/*
 * Makes image files in memory and checks what PngDecoder and Bitmap make of them. samples invents
 * the pixels, writePng has libpng encode them, and expectedPixel works out from the same samples
 * what the decoder must return. The files are then read whole, with bytes changed, or in a kind
 * that PngDecoder turns down; for Bitmap they pass through a temporary file that each case
 * overwrites. Some of the offsets used for the changes rely on the pixel data following the header
 * directly.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/PngDecoder.h"

namespace engine {
namespace {

constexpr int WIDE = 61;  // odd, so that no row is a whole number of words
constexpr int HIGH = 19;

// channels must agree with colourType: writePng takes the start of each row from the one, and
// libpng the length of a row from the other.
struct Kind {
    const char* name;
    int colourType;
    int channels;
};

constexpr Kind GREY{"grey", PNG_COLOR_TYPE_GRAY, 1};
constexpr Kind GREY_ALPHA{"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 2};
constexpr Kind RGB{"colour", PNG_COLOR_TYPE_RGB, 3};
constexpr Kind RGBA{"colour and alpha", PNG_COLOR_TYPE_RGBA, 4};

/// Noise on the right, where the predictors often tie, and flat colour on the left; with clear, half-clear and opaque
/// pixels, so that every filter and every branch of its predictor has something to do.
std::vector<unsigned char> samples(int channels, int bytesPerSample = 1) {
    std::vector<unsigned char> bytes;
    unsigned noise = 12345;
    for (int y = 0; y < HIGH; ++y) {
        for (int x = 0; x < WIDE; ++x) {
            for (int c = 0; c < channels; ++c) {
                // Advances for alpha and flat samples too, so the noise at a given place does not
                // depend on what the samples before it were used for.
                noise = noise * 1103515245 + 12345;
                const bool alpha = channels % 2 == 0 && c == channels - 1;
                // Alpha, the last of two or four channels, runs through 0, 128, 255, 37 and shifts
                // by one in each row. The first WIDE / 3 = 20 columns hold the flat value 90 + c.
                const int value = alpha          ? std::vector{0, 128, 255, 37}[(x + y) % 4]
                                  : x < WIDE / 3 ? 90 + c
                                                 : static_cast<int>(noise >> 16) % 256;
                // With two bytes per sample both are equal, so a 16-bit sample reads the same in
                // either byte order.
                for (int b = 0; b < bytesPerSample; ++b) bytes.push_back(static_cast<unsigned char>(value));
            }
        }
    }
    return bytes;
}

// Widens one pixel to four channels: grey 90 with alpha 128 becomes (90, 90, 90, 128), and a kind
// without alpha gets 255. The multiplication by alpha comes last, as the decoder is expected to
// return such colours.
Color4 expectedPixel(const std::vector<unsigned char>& bytes, int channels, int index) {
    const unsigned char* s = &bytes[static_cast<std::size_t>(index) * channels];
    Color4 pixel;
    switch (channels) {
        case 1: pixel = {s[0], s[0], s[0], 255}; break;
        case 2: pixel = {s[0], s[0], s[0], s[1]}; break;
        case 3: pixel = {s[0], s[1], s[2], 255}; break;
        default: pixel = {s[0], s[1], s[2], s[3]}; break;
    }
    return premultiplied(pixel);
}

// The defaults describe a file that PngDecoder accepts, so a test names only the property it
// varies.
struct PngOptions {
    int colourType = PNG_COLOR_TYPE_RGBA;
    int filter = PNG_ALL_FILTERS;
    int depth = 8;
    int interlace = PNG_INTERLACE_NONE;
};

/// A file written by the reference library, so that the filters are chosen by another hand than the reader's.
std::vector<unsigned char> writePng(const std::vector<unsigned char>& bytes, int bytesPerPixel, PngOptions options) {
    std::vector<unsigned char> file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands &file back through png_get_io_ptr, so the writer needs no captures and can be
    // passed as a plain function pointer.
    png_set_write_fn(
        png, &file,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto& out = *static_cast<std::vector<unsigned char>*>(png_get_io_ptr(p));
            out.insert(out.end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, WIDE, HIGH, options.depth, options.colourType, options.interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Each byte of the samples is an index here and may have any value, so all 256 entries are
    // needed. They must be set before png_write_info, which writes them.
    if (options.colourType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette(256);
        for (int i = 0; i < 256; ++i) palette[i] = {static_cast<png_byte>(i), static_cast<png_byte>(255 - i), 9};
        png_set_PLTE(png, info, palette.data(), 256);
    }
    png_set_filter(png, PNG_FILTER_TYPE_BASE, options.filter);
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    rows.reserve(HIGH);
    for (int y = 0; y < HIGH; ++y) {
        // bytesPerPixel is the stride and not the channel count: 16-bit RGBA needs 4 x 2 = 8. Too
        // small a value would make the rows overlap, and too large a one would index past the
        // samples.
        rows.push_back(const_cast<png_bytep>(&bytes[static_cast<std::size_t>(y) * WIDE * bytesPerPixel]));
    }
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file;
}

TEST(PngDecoder, ReadsEveryFilterOfEveryPlainKindExactly) {
    const std::pair<const char*, int> filters[] = {{"none", PNG_FILTER_NONE},   {"sub", PNG_FILTER_SUB},
                                                   {"up", PNG_FILTER_UP},       {"average", PNG_FILTER_AVG},
                                                   {"paeth", PNG_FILTER_PAETH}, {"mixed", PNG_ALL_FILTERS}};
    for (const Kind& kind : {GREY, GREY_ALPHA, RGB, RGBA}) {
        const auto bytes = samples(kind.channels);
        for (const auto& [filterName, filter] : filters) {
            SCOPED_TRACE(std::string(kind.name) + ", filter " + filterName);
            const auto file = writePng(bytes, kind.channels, {.colourType = kind.colourType, .filter = filter});
            const auto bitmap = PngDecoder::decode(file);
            ASSERT_TRUE(bitmap);
            ASSERT_EQ(bitmap->width, WIDE);
            ASSERT_EQ(bitmap->height, HIGH);
            for (int i = 0; i < WIDE * HIGH; ++i) {
                // A wrong pixel spoils the prediction of later ones, so the test stops at the
                // first, which lies nearest to the cause.
                ASSERT_EQ(bitmap->pixels[i], expectedPixel(bytes, kind.channels, i)) << "pixel " << i;
            }
        }
    }
}

TEST(PngDecoder, LeavesOtherKindsToTheGeneralLoader) {
    const auto file = [](PngOptions options, int bytesPerPixel) {
        return writePng(samples(bytesPerPixel), bytesPerPixel, options);
    };
    const std::pair<const char*, std::vector<unsigned char>> others[] = {
        {"palette", file({.colourType = PNG_COLOR_TYPE_PALETTE}, 1)},
        {"16 bits", writePng(samples(4, 2), 8, {.depth = 16})},
        {"interlaced", file({.interlace = PNG_INTERLACE_ADAM7}, 4)},
    };
    const std::string path = testing::TempDir() + "png-decoder-other.png";
    for (const auto& [name, bytes] : others) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(PngDecoder::decode(bytes));
        std::FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(out);
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
        const auto loaded = Bitmap::load(path);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->width, WIDE);
        EXPECT_EQ(loaded->height, HIGH);
    }
    std::remove(path.c_str());
}

TEST(PngDecoder, RefusesDamagedFilesWithoutReadingPastThem) {
    const auto good = writePng(samples(4), 4, {});
    ASSERT_TRUE(PngDecoder::decode(good));
    // A chunk starts with a 4-byte length and a 4-byte type, which puts the header's data at 16.
    // After its 13 bytes and a 4-byte checksum the next chunk starts at 33; its type, at 37, must
    // read IDAT or the changes below would hit something else.
    constexpr std::size_t FIRST_CHUNK = 8, HEADER_DATA = FIRST_CHUNK + 8, IDAT = HEADER_DATA + 13 + 4;
    ASSERT_EQ(std::string(good.begin() + IDAT + 4, good.begin() + IDAT + 8), "IDAT");

    const auto changed = [&](auto change) {
        auto bytes = good;
        change(bytes);
        return bytes;
    };
    // The last 12 bytes are the IEND chunk, which has no data. The byte at IDAT is the highest of
    // the chunk's length, so 0x7f claims some two thousand million bytes. The changed pixel byte
    // lies behind the two-byte zlib header. The width, 61, fits its lowest byte, so clearing that
    // makes it 0.
    const std::pair<const char*, std::vector<unsigned char>> damaged[] = {
        {"empty", {}},
        {"only the signature", {good.begin(), good.begin() + 8}},
        {"cut inside the pixels", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)}},
        {"no end", {good.begin(), good.end() - 12}},
        {"a chunk longer than the file", changed([&](auto& b) { b[IDAT] = 0x7f; })},
        {"pixels changed", changed([&](auto& b) { b[IDAT + 8 + 4] ^= 0x55; })},
        {"a header claiming 8000 x 8000", changed([&](auto& b) {
             // Both sides are big-endian and below 256 in the good file, so the two low bytes are
             // enough: 0x1f40 = 8000.
             for (std::size_t side : {HEADER_DATA, HEADER_DATA + 4}) {
                 b[side + 2] = 0x1f;
                 b[side + 3] = 0x40;
             }
         })},
        {"a header claiming too large a side", changed([&](auto& b) { b[HEADER_DATA] = 0x7f; })},
        {"a zero width", changed([&](auto& b) { b[HEADER_DATA + 3] = 0; })},
        {"no header first", changed([&](auto& b) { b[FIRST_CHUNK + 4] = 'X'; })},
    };
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(PngDecoder::decode(bytes));
    }
}

/// Files of the other kinds that the engine reads, made by the general loader's own writers.
std::vector<unsigned char> written(int (*save)(SDL_Surface*, SDL_RWops*)) {
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, WIDE, HIGH, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    std::vector<unsigned char> file(1 << 16);
    SDL_RWops* out = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
    EXPECT_EQ(save(surface.get(), out), 0);
    // The stream writes straight into file, so its position is the length, and it must be asked
    // before the stream is closed. Shrinking the vector keeps its storage in place for the stream.
    file.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    return file;
}

// Writes the low 16 bits, high byte first: 9000 = 0x2328 becomes 0x23, 0x28.
void putBigEndian16(std::vector<unsigned char>& file, std::size_t at, unsigned value) {
    file[at] = static_cast<unsigned char>(value >> 8);
    file[at + 1] = static_cast<unsigned char>(value);
}

void putLittleEndian16(std::vector<unsigned char>& file, std::size_t at, unsigned value) {
    file[at] = static_cast<unsigned char>(value);
    file[at + 1] = static_cast<unsigned char>(value >> 8);
}

TEST(Bitmap, TakesEverySizeFromTheHeaderAndDecodesNothingLargerThanATexture) {
    // The 0 for the stream's ownership keeps both writers from closing it, since written still
    // asks for its position.
    const auto jpeg = written([](SDL_Surface* s, SDL_RWops* out) { return IMG_SaveJPG_RW(s, out, 0, 90); });
    const auto bmp = written([](SDL_Surface* s, SDL_RWops* out) { return SDL_SaveBMP_RW(s, out, 0); });
    // One white pixel.
    const std::vector<unsigned char> gif = {'G', 'I',  'F',  '8',  '9', 'a', 1, 0,    1, 0, 0x80, 0,
                                            0,   0xff, 0xff, 0xff, 0,   0,   0, 0x2c, 0, 0, 0,    0,
                                            1,   0,    1,    0,    0,   2,   2, 0x44, 1, 0, 0x3b};
    const auto palette = writePng(samples(1), 1, {.colourType = PNG_COLOR_TYPE_PALETTE});
    const auto deep = writePng(samples(4, 2), 8, {.depth = 16});
    const std::size_t frame = [&] {
        // Looks for the baseline frame marker. The search starts at 2, behind the start marker, so
        // 0 is free to mean that nothing was found.
        for (std::size_t at = 2; at + 1 < jpeg.size(); ++at) {
            if (jpeg[at] == 0xff && jpeg[at + 1] == 0xc0) return at;
        }
        return std::size_t{0};
    }();
    ASSERT_NE(frame, 0U);
    const auto changed = [](std::vector<unsigned char> bytes, auto change) {
        change(bytes);
        return bytes;
    };
    const auto jpegOf = [&](unsigned wide, unsigned high) {
        return changed(jpeg, [&](auto& b) {
            // Two bytes of marker, two of length and one of precision come before the height.
            putBigEndian16(b, frame + 5, high);
            putBigEndian16(b, frame + 7, wide);
        });
    };
    // A header that claims every pixel of the largest texture, over data that holds a few.
    const auto deepLie = changed(deep, [](auto& b) {
        for (std::size_t side : {16, 20}) {
            b[side + 2] = 0x20;
            b[side + 3] = 0;
        }
        // The checksum covers the header's type and data, 4 + 13 = 17 bytes from 12, and is stored
        // big-endian at 29. Without a matching one the file could be refused for its checksum, and
        // the claimed size would go untested.
        const uLong check = crc32(0, &b[12], 17);
        for (int i = 0; i < 4; ++i) b[29 + i] = static_cast<unsigned char>(check >> (24 - 8 * i));
    });

    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        std::optional<Size> size;
        // Follows from size unless a case sets it. It must stay declared after size, because
        // members are initialised in that order.
        bool decoded = size.has_value();
    } files[] = {
        {"jpeg", jpeg, Size(WIDE, HIGH)},
        {"bmp", bmp, Size(WIDE, HIGH)},
        {"gif", gif, Size(1, 1)},
        {"png with a palette", palette, Size(WIDE, HIGH)},
        {"16-bit png", deep, Size(WIDE, HIGH)},
        {"jpeg of 9000 x 9000", jpegOf(9000, 9000), std::nullopt},
        {"jpeg one wider than a texture", jpegOf(8193, HIGH), std::nullopt},
        {"jpeg of no height", jpegOf(WIDE, 0), std::nullopt},
        {"bmp of 9000 x 9000",
         changed(bmp,
                 [](auto& b) {
                     // The field has 32 bits, but its upper half is already 0 for so small a
                     // picture.
                     putLittleEndian16(b, 18, 9000);
                     putLittleEndian16(b, 22, 9000);
                 }),
         std::nullopt},
        {"gif whose picture is larger than its screen",
         changed(gif,
                 [](auto& b) {
                     putLittleEndian16(b, 24, 9000);
                     putLittleEndian16(b, 26, 9000);
                 }),
         std::nullopt},
        // Its size is only read, as for every png; the decoder finds the lie.
        {"16-bit png of 8192 x 8192 with the data of a few pixels", deepLie, Size(8192, 8192), false},
        {"a kind whose header is not read",
         {'P', '6', ' ', '1', ' ', '1', ' ', '2', '5', '5', '\n', 9, 9, 9},
         std::nullopt},
    };
    // The name has no extension, so the kind can be told only from the contents.
    const std::string path = testing::TempDir() + "bitmap-kinds";
    for (const auto& [name, bytes, size, decoded] : files) {
        SCOPED_TRACE(name);
        std::FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(out);
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
        EXPECT_EQ(Bitmap::sizeOfFile(path), size);
        const auto loaded = Bitmap::load(path);
        ASSERT_EQ(loaded.has_value(), decoded);
        if (loaded) {
            EXPECT_EQ(Size(loaded->width, loaded->height), *size);
        }
    }
    std::remove(path.c_str());
}

}  // namespace
}  // namespace engine
