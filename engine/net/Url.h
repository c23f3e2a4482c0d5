#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

/// The one place where the client puts values into addresses. Each value is percent-encoded whole, so that whatever
/// it holds ("&", "=", "+", "%", bytes from 0x80 up) it adds no field and no path segment, and the server reads it back
/// as it was.
namespace engine::url {

/// Every byte but the letters, the digits and "-._~" as %XX.
std::string encode(std::string_view value);

struct Field {
    std::string_view name;
    std::string_view value;
};

/// `address` with a query of these fields, in this order: "address?name=value&name=value".
std::string withQuery(std::string_view address, std::initializer_list<Field> fields);

}  // namespace engine::url
