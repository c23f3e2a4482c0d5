/*
 * Builds addresses by percent-encoding byte by byte: `withQuery` copies the address as it stands
 * and passes both halves of each field through `encode`.
 */
#include "engine/net/Url.h"

namespace engine::url {
namespace {

bool isUnreserved(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

}  // namespace

std::string encode(std::string_view value) {
    constexpr std::string_view HEX = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (const char each : value) {
        // Where char is signed, a byte from 0x80 up would be negative, and `byte >> 4` would index
        // outside HEX.
        const auto byte = static_cast<unsigned char>(each);
        if (isUnreserved(byte)) {
            encoded += each;
        } else {
            encoded += '%';
            encoded += HEX[byte >> 4];
            encoded += HEX[byte & 0xF];
        }
    }
    return encoded;
}

std::string withQuery(std::string_view address, std::initializer_list<Field> fields) {
    std::string result(address);
    // Only the first field gets '?'; without fields the address comes back unchanged.
    char separator = '?';
    for (const Field& field : fields) {
        result += separator;
        result += encode(field.name);
        result += '=';
        result += encode(field.value);
        separator = '&';
    }
    return result;
}

}  // namespace engine::url
