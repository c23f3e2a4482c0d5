#include <algorithm>
#include <filesystem>
#include <sstream>

#include "server/Feature.h"
#include "server/Files.h"

namespace practice {
namespace {

/// The update folder holds "versions.txt", one version a line from the oldest, and beside it a folder for each
/// version with its "Res.zip". Each version is answered with the one after it, so that a client that is several
/// versions behind installs them one after another.
constexpr const char* VERSIONS_FILE = "versions.txt";
constexpr const char* PACKAGES = "/static/update/";

std::vector<std::string> versionsIn(const std::string& folder) {
    std::vector<std::string> versions;
    if (folder.empty()) return versions;
    std::istringstream lines(readFile((std::filesystem::path(folder) / VERSIONS_FILE).string()).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) versions.push_back(line);
    }
    return versions;
}

/// The installed version when there is nothing newer, and so no update.
Page nextVersion(const Request& request, const Options& options) {
    const std::string installed = request.text("version");
    const std::vector<std::string> versions = versionsIn(options.updateFolder);
    const auto at = std::ranges::find(versions, installed);
    std::string next = installed;
    if (at == versions.end() && !versions.empty()) next = versions.front();
    if (at != versions.end() && at + 1 != versions.end()) next = *(at + 1);
    return {next, "text/plain; charset=utf-8"};
}

Page package(const Request& request, const Options& options) {
    return Page::file(options.updateFolder, request.path().substr(std::string(PACKAGES).size()));
}

const Feature RESOURCE_UPDATES = Feature().page("/update/version.php", nextVersion).page(PACKAGES, package);

}  // namespace
}  // namespace practice
