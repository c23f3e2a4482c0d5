#pragma once

#include <filesystem>
#include <string>

namespace host {

/// The folder that stands for one installation of the app: its device id, its settings and downloads, and the world of
/// its own practice server.
class Profile {
public:
    /// Under $XDG_DATA_HOME, or ~/.local/share.
    static std::filesystem::path defaultFolder();

    /// Makes what is missing. Throws `std::runtime_error`, with a line for the user, when it cannot.
    explicit Profile(const std::filesystem::path& folder);

    const std::string& deviceId() const { return deviceId_; }

    /// A folder of its own, so that no downloaded package can replace the device id or the world.
    std::string writablePath() const { return folder_ / "files"; }
    std::string serverStateFile() const { return folder_ / "world.json"; }

private:
    std::filesystem::path folder_;
    std::string deviceId_;
};

}  // namespace host
