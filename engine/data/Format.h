#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {
namespace detail {

struct FormatArgument {
    enum class Kind { Integer, Real, Text };

    template <class T>
    FormatArgument(const T& value) {
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            integer = static_cast<long long>(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            kind = Kind::Real;
            real = value;
        } else {
            kind = Kind::Text;
            text = value;
        }
    }

    Kind kind = Kind::Integer;
    long long integer = 0;
    double real = 0;
    std::string_view text;
};

std::string format(std::string_view pattern, std::initializer_list<FormatArgument> arguments);

}  // namespace detail

/// Fills in a printf pattern with integers, reals and texts. Spare arguments are ignored.
///
/// Patterns can be downloaded, so one that does not fit its arguments comes back as it is, with a log line.
template <class... Args>
std::string format(std::string_view pattern, const Args&... args) {
    return detail::format(pattern, {detail::FormatArgument(args)...});
}

}  // namespace engine
