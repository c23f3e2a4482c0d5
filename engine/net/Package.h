#pragma once

#include <filesystem>
#include <stop_token>

namespace engine::net {

/// Unpacks the zip file `package` into `folder`: all of it, or nothing and a log line.
///
/// `scratch` is a folder on the same file system for work in progress, which the caller removes afterwards.
bool installPackage(const std::filesystem::path& package, const std::filesystem::path& folder,
                    const std::filesystem::path& scratch, const std::stop_token& stop);

}  // namespace engine::net
