/*
 * Turns resource names into full paths, and reads or replaces whole files. The root, the writable
 * folder and the search list sit in one process-wide record, which the setters change and the
 * look-ups read. A look-up first checks the name, then tries the search folders in order, and the
 * first regular file wins. Setting the root resets the search list, so search paths have to be
 * added after it.
 */
#include "engine/data/Files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace engine {
namespace {

struct Folders {
    std::string root;
    std::string writable;
    std::vector<std::string> search{""};
};

Folders& folders() {
    static Folders instance;
    return instance;
}

// An empty folder stays empty: a "/" here would turn the entry for the root itself into an
// absolute path.
std::string withClosingSlash(std::string_view folder) {
    return std::string(folder) + (folder.empty() || folder.ends_with('/') ? "" : "/");
}

std::string absoluteFolder(std::string_view folder) {
    std::error_code error;
    return withClosingSlash(std::filesystem::absolute(folder, error).string());
}

bool isFile(const std::string& path) {
    struct stat status {};
    // `stat` follows links, so a link to a regular file counts, while a folder of that name does
    // not.
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

void Files::setResourceRoot(std::string_view folder) {
    folders().root = absoluteFolder(folder);
    folders().search = {""};
}

const std::string& Files::resourceRoot() {
    return folders().root;
}

void Files::setWritablePath(std::string_view folder) {
    folders().writable = absoluteFolder(folder);
    std::error_code error;
    std::filesystem::create_directories(folders().writable, error);
}

const std::string& Files::writablePath() {
    return folders().writable;
}

void Files::addSearchPath(std::string_view folder) {
    auto& search = folders().search;
    const std::string path = withClosingSlash(folder);
    if (std::ranges::find(search, path) == search.end()) search.push_back(path);
}

void Files::addSearchPathFirst(std::string_view folder) {
    auto& search = folders().search;
    const std::string path = withClosingSlash(folder);
    std::erase(search, path);
    search.insert(search.begin(), path);
}

const std::vector<std::string>& Files::searchPaths() {
    return folders().search;
}

std::optional<std::string> Files::find(std::string_view name) {
    if (!staysInside(name)) return std::nullopt;
    for (const std::string& folder : folders().search) {
        // With root "/app/", the entry "hd/" and the name "a.png" give "/app/hd/a.png"; the entry
        // "/dl/" ignores the root.
        std::string path = folder.starts_with('/') ? folder : folders().root + folder;
        path += name;
        if (isFile(path)) return path;
    }
    return std::nullopt;
}

bool Files::exists(std::string_view name) {
    return find(name).has_value();
}

std::optional<std::string> Files::read(std::string_view name) {
    const auto path = find(name);
    return path ? readPath(*path) : std::nullopt;
}

bool Files::staysInside(std::string_view name) {
    if (name.empty() || name.starts_with('/') || name.find('\0') != std::string_view::npos) return false;
    // Only a whole ".." segment is refused: "a..b" passes, "a/../b" does not.
    return name != ".." && !name.starts_with("../") && !name.ends_with("/..") &&
           name.find("/../") == std::string_view::npos;
}

std::optional<std::string> Files::readPath(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string contents;
    char chunk[16384];
    while (const std::size_t count = std::fread(chunk, 1, sizeof chunk, file)) contents.append(chunk, count);
    // `fread` returns 0 at the end and on an error alike, so the stream is asked which it was
    // before it is closed.
    const bool failed = std::ferror(file);
    std::fclose(file);
    if (failed) return std::nullopt;
    return contents;
}

bool Files::replacePath(const std::string& path, std::string_view contents) {
    // The draft lies beside its target, because a rename is atomic only within one file system.
    std::string draft = path + ".XXXXXX";
    const int file = ::mkstemp(draft.data());
    if (file < 0) return false;
    const bool written = ::write(file, contents.data(), contents.size()) == std::ssize(contents);
    // `close` comes first in the condition, so the descriptor is released even after a short
    // write.
    if (::close(file) == 0 && written && std::rename(draft.c_str(), path.c_str()) == 0) return true;
    ::unlink(draft.c_str());
    return false;
}

}  // namespace engine
