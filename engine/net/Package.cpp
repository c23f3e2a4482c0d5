/*
 * Installs a zip package in two stages. `unpack` checks every entry and writes the files to a
 * "new" folder in the scratch space, collecting their names; `installPackage` then renames each
 * into place and moves the file it replaces to "old". The target folder is untouched until the
 * whole archive has been unpacked, and a failed rename takes back the earlier ones through
 * `Moves`. A stop is heeded only during unpacking.
 */
#include "engine/net/Package.h"

#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <memory>
#include <ranges>
#include <set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/Files.h"
#include "engine/data/Settings.h"

namespace engine::net {
namespace {

namespace fs = std::filesystem;

// Shared by all entries of a package, since a small archive can unpack to many times its size.
constexpr zip_int64_t MAX_UNPACKED_BYTES = zip_int64_t{2} << 30;

bool refuse(const std::string& reason) {
    log::warning("resource package refused: " + reason);
    return false;
}

bool isLink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    zip_file_get_external_attributes(archive, index, 0, &system, &attributes);
    // Archives made on Unix keep the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF,
    // whose type bits 0xA000 mean a symbolic link.
    return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

/// The settings share the folder, and they say which server gets the player's login.
bool isAllowedName(std::string_view name) {
    // The normal form is compared, so a detour such as "./a/../" cannot hide the settings file.
    // Only the first component counts; the same name deeper down is allowed.
    return Files::staysInside(name) && name.find('\\') == std::string_view::npos &&
           *fs::path(name).lexically_normal().begin() != Settings::FILE_NAME;
}

/// Reading an entry to its end verifies its checksum.
bool extract(zip_t* archive, zip_uint64_t index, const fs::path& target, zip_int64_t& budget) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!entry) return false;
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    std::ofstream file(target, std::ios::binary);
    char chunk[32768];
    zip_int64_t count = 0;
    // With 10000 bytes of budget left, a chunk of 32768 takes it to -22768 and ends the loop
    // unwritten.
    while (file && (count = zip_fread(entry.get(), chunk, sizeof chunk)) > 0 && (budget -= count) >= 0) {
        file.write(chunk, count);
    }
    // Closing flushes the last bytes, so a full disk may show only now.
    file.close();
    // The count is 0 only at the end of the entry; it is negative after a read or checksum error
    // and positive when the budget ran out.
    return count == 0 && file.good();
}

bool unpack(const fs::path& package, const fs::path& folder, std::set<fs::path>& names, const std::stop_token& stop) {
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(package.c_str(), ZIP_RDONLY, nullptr),
                                                                 zip_discard);
    if (!archive) return refuse("not a whole zip file");
    zip_int64_t budget = MAX_UNPACKED_BYTES;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
        if (stop.stop_requested()) return false;
        const char* stored = zip_get_name(archive.get(), index, 0);
        const std::string name = stored ? stored : "";
        if (!isAllowedName(name) || isLink(archive.get(), index)) return refuse("unsafe entry " + name);
        // Folders are made as their files need them, so an empty one is not installed.
        if (name.ends_with('/')) continue;
        if (!extract(archive.get(), index, folder / name, budget)) return refuse("cannot unpack " + name);
        // Two spellings of one path, such as "a/b" and "a/./b", become one name and are moved
        // once.
        names.insert(fs::path(name).lexically_normal());
    }
    return true;
}

/// A series of renames that can be taken back.
class Moves {
public:
    bool move(const fs::path& from, const fs::path& to) {
        std::error_code error;
        fs::create_directories(to.parent_path(), error);
        fs::rename(from, to, error);
        if (!error) done_.emplace_back(from, to);
        return !error;
    }

    void undo() {
        std::error_code error;
        // Backwards, because a new file must leave its place before the old one can return to it.
        // A rename that fails does not keep the others from being tried.
        for (const auto& [from, to] : std::views::reverse(done_)) fs::rename(to, from, error);
    }

private:
    std::vector<std::pair<fs::path, fs::path>> done_;
};

}  // namespace

bool installPackage(const fs::path& package, const fs::path& folder, const fs::path& scratch,
                    const std::stop_token& stop) {
    std::set<fs::path> names;
    if (!unpack(package, scratch / "new", names, stop)) return false;
    Moves moves;
    for (const fs::path& name : names) {
        std::error_code error;
        // True as well when there was no file to move aside.
        const bool cleared =
            !fs::is_regular_file(folder / name, error) || moves.move(folder / name, scratch / "old" / name);
        if (!cleared || !moves.move(scratch / "new" / name, folder / name)) {
            // If the second of two files fails, its old copy goes back first, then the first new
            // file leaves and its old copy returns.
            moves.undo();
            return refuse("cannot install " + name.string());
        }
    }
    return true;
}

}  // namespace engine::net
