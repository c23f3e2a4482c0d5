/*
 * Settles where a player's data lies and gives the profile a device id that stays the same from
 * run to run. The folder must exist before the id can be stored, and either failing throws.
 */
#include "host/Profile.h"

#include <cstdlib>
#include <random>
#include <stdexcept>

#include "engine/data/Files.h"

namespace host {
namespace {

std::string newDeviceId() {
    constexpr int DIGITS = 32;
    std::random_device random;
    std::string id;
    for (int index = 0; index < DIGITS; ++index) id += "0123456789abcdef"[random() % 16];
    return id;
}

}  // namespace

std::filesystem::path Profile::defaultFolder() {
    // An empty variable counts as unset.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::filesystem::path(data) / "tarnox";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/tarnox";
}

// Made absolute, so a later change of the working directory does not move the profile.
Profile::Profile(const std::filesystem::path& folder) : folder_(std::filesystem::absolute(folder)) {
    std::error_code error;
    std::filesystem::create_directories(writablePath(), error);
    if (error) throw std::runtime_error("cannot use the profile folder " + folder_.string() + ": " + error.message());

    const std::string idFile = folder_ / "device-id";
    deviceId_ = engine::Files::readPath(idFile).value_or("");
    // An empty id file is treated like a missing one, and gets a new id.
    if (!deviceId_.empty()) return;
    deviceId_ = newDeviceId();
    if (!engine::Files::replacePath(idFile, deviceId_)) throw std::runtime_error("cannot write " + idFile);
}

}  // namespace host
