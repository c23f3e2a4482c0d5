#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace builder {

namespace fs = std::filesystem;

/// A fault in the sources. Whoever knows the file and line puts them in front of the message.
using Error = std::runtime_error;

std::string readFile(const fs::path& file);
/// Makes the folders on the way and replaces the file in one step, so that a reader never meets half of it.
void writeFile(const fs::path& file, std::string_view bytes);
/// Every file below `folder` in name order; none when there is no such folder.
std::vector<fs::path> filesBelow(const fs::path& folder);
/// The build folder that this program was built into.
fs::path buildFolder();

/// SHA-256 in hexadecimal.
std::string digest(std::string_view bytes);
std::string trimmed(std::string_view text);
std::vector<std::string> split(std::string_view text, char separator);
std::string replaced(std::string text, std::string_view from, std::string_view to);
/// Throws unless the whole text is a finite number.
double toNumber(const std::string& text);

/// The entry of `table` whose `name` is `name`. The error for an unknown one lists what there is.
template <class Table>
const auto& lookUp(const Table& table, std::string_view name, std::string_view what) {
    for (const auto& entry : table) {
        if (entry.name == name) return entry;
    }
    std::string message = "unknown " + std::string(what) + " '" + std::string(name) + "'; there are:";
    for (const auto& entry : table) message.append(" ").append(entry.name);
    throw Error(message);
}

/// Random numbers that depend on the seed alone, so that the pack is the same on every machine.
class Random {
public:
    explicit Random(std::string_view seed);
    double between(double low, double high);
    int below(int limit) { return static_cast<int>(between(0, limit)); }

private:
    std::uint64_t state_;
};

}  // namespace builder
