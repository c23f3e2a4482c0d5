#pragma once

#include <map>

#include "Support.h"

namespace builder {

/// One `word option=value ...` run of a manifest line.
struct Layer {
    std::string name;
    std::map<std::string, std::string> options;

    /// Throws for an option that is not among the blank-separated `known` ones.
    void allowOnly(const std::string& known) const;
    bool has(const std::string& option) const { return options.contains(option); }
    std::string text(const std::string& option, std::string_view fallback = {}) const;
    double number(const std::string& option, double fallback) const;
};

/// One line of a manifest, after continuation lines, macros and families have been dealt with.
struct Line {
    std::string origin;  ///< "file:line"
    std::string text;
    std::vector<std::string> words;  ///< Without their quotes.

    /// The words from `first` on, as layers parted by "+". Of an option given twice, the later one holds.
    std::vector<Layer> layers(size_t first) const;
};

/// Reads the syntax that all manifests share; Resources/README.md describes it.
std::vector<Line> readManifest(const fs::path& file);

}  // namespace builder
