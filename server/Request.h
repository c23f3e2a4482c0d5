#pragma once

#include <vector>

#include "server/Json.h"

namespace practice {

/// A command, or the fetch of a page, as it arrived. Reading a parameter never fails, whatever its type.
class Request {
public:
    Request() = default;
    Request(std::string command, Record params, std::string path)
        : command_(std::move(command)), params_(std::move(params)), path_(std::move(path)) {}

    /// "controller/action", or the path of a page.
    const std::string& command() const { return command_; }
    /// The members of `p` (with `code` and `uid`), or a page's query.
    const Record& params() const { return params_; }
    /// The path that it was sent to, which tells the chat service from the game service.
    const std::string& path() const { return path_; }

    const Value& operator[](const std::string& key) const { return params_[key]; }
    bool has(const std::string& key) const { return params_.isMember(key); }
    /// Takes reals and texts of digits too, as the client sends all three.
    int number(const std::string& key, int fallback = 0) const;
    /// Takes numbers too.
    std::string text(const std::string& key, const std::string& fallback = {}) const;
    /// The items of an array that are numbers.
    std::vector<int> numbers(const std::string& key) const;

private:
    std::string command_;
    Record params_;
    std::string path_;
};

}  // namespace practice
