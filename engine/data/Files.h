#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Finds resources by name along the search paths, and knows the folder that the game may write to.
class Files {
public:
    /// The folder of the resource pack. Setting it leaves one search path, "": that folder itself.
    static void setResourceRoot(std::string_view folder);
    static const std::string& resourceRoot();

    /// The folder for settings and downloads, with a closing slash; empty until the host names one.
    static void setWritablePath(std::string_view folder);
    static const std::string& writablePath();

    /// A search path is absolute, or relative to the resource root. None is listed twice: adding one last that is
    /// there does nothing, and adding it first moves it.
    static void addSearchPath(std::string_view folder);
    static void addSearchPathFirst(std::string_view folder);
    static const std::vector<std::string>& searchPaths();

    /// The full path of a resource. A name that is absolute or holds a ".." segment is never found.
    static std::optional<std::string> find(std::string_view name);
    static bool exists(std::string_view name);
    static std::optional<std::string> read(std::string_view name);

    /// Whether `name` can only lead to something inside the folder that it is appended to.
    static bool staysInside(std::string_view name);

    /// Reads a file by its full path.
    static std::optional<std::string> readPath(const std::string& path);
    /// Writes a file that only its owner can read, so that a kill leaves either the old contents or the new.
    static bool replacePath(const std::string& path, std::string_view contents);
};

}  // namespace engine
