#pragma once

#include <functional>

#include "Support.h"

namespace builder {

/// One file of the pack and how to make it.
struct Job {
    std::string output;  ///< Its name inside the pack.
    std::string origin;  ///< "file:line", for messages.
    std::string recipe;  ///< Everything that its bytes depend on: it is made again only when this changes.
    std::function<std::string()> make;  ///< Runs on any thread; throws `Error` for a bad source.
};

/// A kind of source. A constant of this type, in a file of its own in kinds/, is all that a new kind needs.
struct Kind {
    using Planner = std::vector<Job> (*)(const std::vector<fs::path>& sources);

    /// `plan` gets all features' files or folders whose names end in `suffix`, at once and in name order.
    Kind(std::string_view suffix, Planner plan);
};

/// Brings `pack` up to date with the feature folders in `sources`. Reports every fault, and returns false after one.
bool buildPack(const fs::path& sources, const fs::path& pack);

}  // namespace builder
