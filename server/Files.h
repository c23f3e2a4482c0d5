#pragma once

#include <optional>
#include <string>

namespace practice {

/// The content of a regular file, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::string& path);

/// Replaces a file so that a kill at any moment leaves the old or the new content. Throws when it cannot.
void replaceFile(const std::string& path, const std::string& content);

}  // namespace practice
