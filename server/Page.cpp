/*
 * Builds the not-found answer and serves a file from a folder, turning away names that would lead
 * out of it.
 */
#include "server/Page.h"

#include <algorithm>
#include <filesystem>

#include "server/Files.h"

namespace practice {

Page Page::notFound() {
    return {"Not found", "text/plain", 404};
}

Page Page::file(const std::string& folder, const std::string& name) {
    const std::filesystem::path relative(name);
    // The ".." test compares whole path parts: "a/../b" counts as an escape, while "a..b" is an
    // ordinary name.
    const bool escapes = relative.is_absolute() || name.find('\0') != std::string::npos ||
                         std::find(relative.begin(), relative.end(), "..") != relative.end();
    if (folder.empty() || escapes) return notFound();
    std::optional<std::string> content = readFile(folder / relative);
    return content ? Page{std::move(*content), "application/octet-stream"} : notFound();
}

}  // namespace practice
