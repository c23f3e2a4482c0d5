/*
 * Turns plain PNG files (8 bits a channel, no palette, no interlacing) into premultiplied pixels
 * and gives nothing for the rest, which `Bitmap::load` then hands to the general loader. `decode`
 * lets `readChunks` check the header and join the compressed pieces, then inflates them in one
 * call into a buffer that belongs to the thread. Rows are then unfiltered and converted from the
 * top down, because a row's filter may refer to the finished row above it.
 */
#include "engine/render/PngDecoder.h"

#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
namespace {

constexpr std::uint32_t MAX_SIDE = PngDecoder::MAX_SIDE;
constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1a\n";
constexpr std::size_t CHUNK_FRAME = 12;  // length, type and check
constexpr std::size_t HEADER_LENGTH = 13;
constexpr std::size_t MAX_DEFLATE_RATIO = PngDecoder::MAX_DEFLATE_RATIO;

enum ColourType : std::uint8_t { GREY = 0, RGB = 2, GREY_ALPHA = 4, RGBA = 6 };
// The order matters: the values 0 to 4 are compared with the filter byte that starts each row.
enum Filter : std::uint8_t { NONE, SUB, UP, AVERAGE, PAETH };

std::uint32_t bigEndian(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// 0 stands for a type not handled here, palettes among them, and makes `readHeader` refuse the
// file.
int channelsOf(std::uint8_t type) {
    switch (type) {
        case GREY: return 1;
        case GREY_ALPHA: return 2;
        case RGB: return 3;
        case RGBA: return 4;
        default: return 0;
    }
}

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int channels = 0;
};

/// The compressed pixels and what they are, or none for a file that the general loader should read.
struct Stream {
    Header header;
    std::vector<unsigned char> compressed;
};

// `data` must hold HEADER_LENGTH bytes, which `readChunks` checks before the call.
std::optional<Header> readHeader(const unsigned char* data) {
    const std::uint8_t depth = data[8];
    const std::uint8_t type = data[9];
    const bool plain = data[10] == 0 && data[11] == 0 && data[12] == 0;  // deflate, adaptive filters, no interlace
    Header header{bigEndian(data), bigEndian(data + 4), channelsOf(type)};
    if (depth != 8 || header.channels == 0 || !plain) return std::nullopt;
    if (header.width == 0 || header.height == 0 || header.width > MAX_SIDE || header.height > MAX_SIDE) {
        return std::nullopt;
    }
    return header;
}

std::optional<Stream> readChunks(std::span<const unsigned char> file) {
    if (file.size() < SIGNATURE.size() || std::memcmp(file.data(), SIGNATURE.data(), SIGNATURE.size()) != 0) {
        return std::nullopt;
    }
    Stream stream;
    bool headerSeen = false;
    // `at` never passes the end of the file, since a chunk is accepted only if it fits whole; the
    // unsigned subtraction therefore cannot wrap.
    for (std::size_t at = SIGNATURE.size(); file.size() - at >= CHUNK_FRAME;) {
        const std::size_t length = bigEndian(&file[at]);
        // Compares with what is left instead of adding to `at`, so a huge length cannot overflow.
        // With 27 bytes left, a chunk may hold at most 15.
        if (length > file.size() - at - CHUNK_FRAME) return std::nullopt;
        const std::string_view type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const unsigned char* data = &file[at + 8];
        at += CHUNK_FRAME + length;
        if (!headerSeen) {
            if (type != "IHDR" || length != HEADER_LENGTH) return std::nullopt;
            const auto header = readHeader(data);
            if (!header) return std::nullopt;
            stream.header = *header;
            headerSeen = true;
        } else if (type == "IDAT") {
            // One compressed stream may be split between IDAT chunks at any byte, so the pieces
            // are joined in file order before inflating.
            stream.compressed.insert(stream.compressed.end(), data, data + length);
        } else if (type == "IEND") {
            return stream;
        } else if (type == "tRNS") {
            // A colour key makes some pixels clear, which the general loader knows how to do.
            return std::nullopt;
        }
    }
    // Reached when the chunks run out before IEND: a file cut short is refused even if it had
    // pixel data.
    return std::nullopt;
}

// Picks the neighbour closest to left + up - upLeft. For 10, 20 and 12 the guess is 18, the
// distances are 8, 2 and 6, and the result is 20. Ties go to left, then up; the encoder used the
// same order, so changing it would corrupt pixels.
std::uint8_t paeth(int left, int up, int upLeft) {
    const int guess = left + up - upLeft;
    const int toLeft = std::abs(guess - left);
    const int toUp = std::abs(guess - up);
    const int toUpLeft = std::abs(guess - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

/// Undoes a row's filter in place; `up` is the row above, already undone, or zeros for the first.
// Rows never overlap; saying so lets the compiler undo the common filter many bytes at a time.
bool unfilter(std::uint8_t filter, unsigned char* __restrict row, const unsigned char* __restrict up,
              std::size_t length, int step) {
    const auto n = static_cast<std::size_t>(step);
    switch (filter) {
        case NONE: return true;
        case SUB:
            // The first pixel has no left neighbour and stays as it is. Going upwards matters,
            // since row[i - n] must already be undone. Sums wrap at 256: 250 + 10 gives 4.
            for (std::size_t i = n; i < length; ++i) row[i] = static_cast<unsigned char>(row[i] + row[i - n]);
            return true;
        case UP:
            for (std::size_t i = 0; i < length; ++i) row[i] = static_cast<unsigned char>(row[i] + up[i]);
            return true;
        case AVERAGE:
            for (std::size_t i = 0; i < length; ++i) {
                const int left = i >= n ? row[i - n] : 0;
                // The sum of the neighbours is an int and does not wrap before halving: 200 and
                // 101 give 150.
                row[i] = static_cast<unsigned char>(row[i] + (left + up[i]) / 2);
            }
            return true;
        case PAETH:
            for (std::size_t i = 0; i < length; ++i) {
                const int left = i >= n ? row[i - n] : 0;
                const int upLeft = i >= n ? up[i - n] : 0;
                row[i] = static_cast<unsigned char>(row[i] + paeth(left, up[i], upLeft));
            }
            return true;
        default: return false;
    }
}

template <int CHANNELS>
void toPixelsOf(const unsigned char* row, Color4* out, std::uint32_t width) {
    for (std::uint32_t x = 0; x < width; ++x, row += CHANNELS) {
        Color4 pixel;
        if constexpr (CHANNELS == 1) pixel = {row[0], row[0], row[0], 255};
        if constexpr (CHANNELS == 2) pixel = {row[0], row[0], row[0], row[1]};
        if constexpr (CHANNELS == 3) pixel = {row[0], row[1], row[2], 255};
        if constexpr (CHANNELS == 4) pixel = {row[0], row[1], row[2], row[3]};
        // Only 2 and 4 channels carry alpha. Opaque pixels skip the multiplication, which would
        // leave them unchanged.
        if constexpr (CHANNELS % 2 == 0) {
            if (pixel.a != 255) pixel = premultiplied(pixel);
        }
        out[x] = pixel;
    }
}

void toPixels(const unsigned char* row, int channels, Color4* out, std::uint32_t width) {
    switch (channels) {
        case 1: return toPixelsOf<1>(row, out, width);
        case 2: return toPixelsOf<2>(row, out, width);
        case 3: return toPixelsOf<3>(row, out, width);
        default: return toPixelsOf<4>(row, out, width);
    }
}

/// The decompressed rows, kept by each decoding thread for the next image, since fresh memory costs as much to map
/// as the decompression itself; only as much as a background is kept.
std::vector<unsigned char>& rowsBuffer(std::size_t length) {
    constexpr std::size_t KEPT_BYTES = std::size_t{4} << 20;
    thread_local std::vector<unsigned char> rows;
    // Swapping with an empty vector gives the memory back, which shrinking by `resize` would not.
    // The buffer may be longer than asked for and hold bytes of an earlier image, so callers go by
    // their own length.
    if (rows.size() > KEPT_BYTES && length <= KEPT_BYTES) std::vector<unsigned char>().swap(rows);
    if (rows.size() < length) rows.resize(length);
    return rows;
}

libdeflate_decompressor& decompressor() {
    // One per thread, since images decode on several at once; each lives as long as its thread.
    thread_local const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> made(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    return *made;
}

}  // namespace

std::optional<Bitmap> PngDecoder::decode(std::span<const unsigned char> file) {
    const auto stream = readChunks(file);
    if (!stream) return std::nullopt;
    const Header& header = stream->header;
    const std::size_t rowLength = static_cast<std::size_t>(header.width) * header.channels;
    // Each row is preceded by its filter byte: 100 by 50 pixels of RGB take (300 + 1) * 50 = 15050
    // bytes.
    const std::size_t rowsLength = (rowLength + 1) * header.height;
    // Refuses a header that claims more than the compressed data could inflate to, before any
    // memory is set aside for it.
    if (rowsLength / MAX_DEFLATE_RATIO > stream->compressed.size()) return std::nullopt;
    std::vector<unsigned char>& rows = rowsBuffer(rowsLength);
    // Without a place for the decompressed size, anything but exactly the expected size fails.
    if (libdeflate_zlib_decompress(&decompressor(), stream->compressed.data(), stream->compressed.size(), rows.data(),
                                   rowsLength, nullptr) != LIBDEFLATE_SUCCESS) {
        return std::nullopt;
    }

    Bitmap bitmap;
    bitmap.width = static_cast<int>(header.width);
    bitmap.height = static_cast<int>(header.height);
    bitmap.pixels.resize(static_cast<std::size_t>(header.width) * header.height);
    // The first row has nothing above it, and the filters count that as zeros.
    const std::vector<unsigned char> zeros(rowLength);
    const unsigned char* up = zeros.data();
    for (std::uint32_t y = 0; y < header.height; ++y) {
        unsigned char* row = &rows[y * (rowLength + 1)];
        if (!unfilter(row[0], row + 1, up, rowLength, header.channels)) return std::nullopt;
        toPixels(row + 1, header.channels, &bitmap.pixels[static_cast<std::size_t>(y) * header.width], header.width);
        // Points past the filter byte at the unfiltered bytes. `toPixels` writes only to the
        // bitmap, so this row still holds the values before premultiplying, which the next row's
        // filter needs.
        up = row + 1;
    }
    return bitmap;
}

}  // namespace engine
