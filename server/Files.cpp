#include "server/Files.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace practice {

std::optional<std::string> readFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    return std::move(content).str();
}

void replaceFile(const std::string& path, const std::string& content) {
    std::error_code reportedByOpen;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), reportedByOpen);

    const std::string draft = path + ".new";
    std::FILE* file = std::fopen(draft.c_str(), "wbe");
    const bool written = file && std::fwrite(content.data(), 1, content.size(), file) == content.size() &&
                         std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const bool closed = file && std::fclose(file) == 0;
    if (!written || !closed || std::rename(draft.c_str(), path.c_str()) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot write " + path);
    }
}

}  // namespace practice
