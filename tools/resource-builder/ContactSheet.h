#pragma once

#include "Support.h"

namespace builder {

/// A PNG of the pack's images whose names start with one of the prefixes, each with its name and its bounds.
std::string imageSheet(const fs::path& pack, const std::vector<std::string>& prefixes);
/// A PNG of the named emblems.
std::string emblemSheet(const std::vector<std::string>& names);

}  // namespace builder
