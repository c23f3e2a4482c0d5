/*
 * Helpers for whole files, folders, text, checksums and repeatable random numbers, shared by the
 * rest of the builder. Failures surface as exceptions whose messages carry no manifest position;
 * callers add it. Results are kept independent of locale, directory order and machine, because
 * recipes and keys are built from them.
 */
#include "Support.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace builder {

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error("cannot read " + file.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void writeFile(const fs::path& file, std::string_view bytes) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    // The draft lies beside the target, so the rename stays within one file system; the random
    // ending keeps parallel writers apart.
    const fs::path draft = file.string() + "." + std::to_string(g_random_int());
    std::ofstream out(draft, std::ios::binary);
    out << bytes;
    // Closing flushes the buffer, so a late write error shows in the test below, before the old
    // file is replaced.
    out.close();
    if (!out) throw Error("cannot write " + file.string());
    fs::rename(draft, file);
}

std::vector<fs::path> filesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

fs::path buildFolder() {
    // Two steps up: /build/tools/x gives /build.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

std::string digest(std::string_view bytes) {
    gchar* sum =
        g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    std::string text = sum;
    g_free(sum);
    return text;
}

std::string trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

std::vector<std::string> split(std::string_view text, char separator) {
    // Starts with one part, so the result is not empty even for empty text; "a,,b" gives three
    // parts.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

double toNumber(const std::string& text) {
    char* end = nullptr;
    const double number = g_ascii_strtod(text.c_str(), &end);
    // `*end` catches trailing text such as "3x"; the last test catches "inf", "nan" and overflow.
    if (text.empty() || *end || !std::isfinite(number)) throw Error("'" + text + "' is not a number");
    return number;
}

Random::Random(std::string_view seed) : state_(std::stoull(digest(seed).substr(0, 16), nullptr, 16)) {}

double Random::between(double low, double high) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 53 bits become a fraction from 0 up to but not including 1, so `below(4)` gives 0 to
    // 3.
    return low + (high - low) * std::ldexp(static_cast<double>(state_ >> 11), -53);
}

}  // namespace builder
