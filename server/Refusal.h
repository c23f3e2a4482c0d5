#pragma once

#include <stdexcept>
#include <string>

namespace practice {

/// Ends a command with code 500; the client shows the message to the player.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void refuse(const std::string& message) {
    throw Refusal(message);
}

inline void require(bool condition, const std::string& message) {
    if (!condition) refuse(message);
}

}  // namespace practice
