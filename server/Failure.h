#pragma once

#include <string>

namespace practice {

/// A way in which a test makes a request fail. The command is not carried out.
struct Failure {
    enum class Kind { HttpStatus, Code, Garbage, Dropped, Cut, Flood };

    static Failure httpStatus(int status) { return {Kind::HttpStatus, status}; }
    /// A reply with this `code` and no `data`.
    static Failure code(int code, std::string message = {}) { return {Kind::Code, code, std::move(message)}; }
    /// Code 500, whose message the client shows.
    static Failure refusal(std::string message) { return code(500, std::move(message)); }
    /// Code 200 without `data`.
    static Failure noData() { return code(200); }
    /// Status 200 with a body that is not JSON.
    static Failure garbage() { return {Kind::Garbage}; }
    /// The connection closes without a byte of reply.
    static Failure dropped() { return {Kind::Dropped}; }
    /// Status 200, and the connection closes in the middle of the body.
    static Failure cut() { return {Kind::Cut}; }
    /// Status 200 and a body of this many megabytes of zeros, sent piece by piece, with its length announced or in
    /// chunks of unknown number.
    static Failure flood(int megabytes, bool announced) { return {Kind::Flood, megabytes, {}, announced}; }

    Kind kind = Kind::Dropped;
    int number = 0;
    std::string message;
    bool announced = false;
};

}  // namespace practice
