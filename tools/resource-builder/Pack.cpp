/*
 * Brings a pack folder in line with its sources and remakes only what has changed. Registered
 * planners turn matching entries of the feature folders into jobs, and a clash of names stops the
 * build before the pack is touched. A job's key, hashed from its recipe, is compared with the one
 * in the pack's index; jobs that differ run in parallel and draw on a per-user cache. The index is
 * written both before and after that work, so an interrupted run leaves entries that count as out
 * of date.
 */
#include "Pack.h"

#include <fmt/core.h>
#include <glib.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace builder {
namespace {

constexpr std::chrono::hours CACHE_LIFETIME{48};

/// The key of the recipe that each file of the pack was made from.
using Index = std::map<std::string, std::string>;

// A static inside the function, because `Kind` constants in other source files register during
// static initialisation, whose order across files is not fixed. The first call builds the map,
// whoever makes it.
std::map<std::string_view, Kind::Planner>& kinds() {
    static std::map<std::string_view, Kind::Planner> all;
    return all;
}

std::vector<Job> plan(const fs::path& sources) {
    std::set<fs::path> entries;
    for (const fs::path& feature : fs::directory_iterator(sources)) {
        if (fs::is_directory(feature)) entries.insert(fs::directory_iterator(feature), {});
    }
    std::vector<Job> jobs;
    for (const auto& [suffix, planner] : kinds()) {
        std::vector<fs::path> matching;
        for (const fs::path& entry : entries) {
            // The suffix is compared with the whole path, so "/files" fits only an entry called
            // exactly that, while "effects.txt" would also fit "more-effects.txt".
            if (entry.string().ends_with(suffix)) matching.push_back(entry);
        }
        for (Job& job : planner(matching)) jobs.push_back(std::move(job));
    }
    return jobs;
}

void checkNames(const std::vector<Job>& jobs) {
    std::map<std::string, std::string> origins;
    std::string faults;
    for (const Job& job : jobs) {
        const fs::path name = job.output;
        // "a/../b" fails because its normal form is "b". "../b" is already normal, hence the
        // separate test for leading dots.
        if (name.is_absolute() || name != name.lexically_normal() || job.output.starts_with("..")) {
            faults += fmt::format("{}: error: {} is not a plain name inside the pack\n", job.origin, job.output);
        } else if (const auto [first, isNew] = origins.emplace(job.output, job.origin); !isNew) {
            faults += fmt::format("{}: error: {} is already made by {}\n", job.origin, job.output, first->second);
        }
    }
    if (!faults.empty()) throw Error(faults);
}

/// Finished files, shared by all of the user's build folders. Failing to use it only costs time.
class Cache {
public:
    explicit Cache(const std::string& version) {
        const fs::path root = fs::path(g_get_user_cache_dir()) / "tarnox" / "pack";
        folder_ = root / version;
        std::error_code ignored;
        const auto now = fs::file_time_type::clock::now();
        // Renewed before the sweep below, so that the folder in use counts as young. On a first
        // run it does not exist yet, and the error is ignored.
        fs::last_write_time(folder_, now, ignored);
        for (const fs::path& other : fs::directory_iterator(root, ignored)) {
            if (fs::last_write_time(other, ignored) < now - CACHE_LIFETIME) fs::remove_all(other, ignored);
        }
    }

    // A job's own exception passes through to the caller; only a failure to store the result is
    // swallowed.
    std::string bytesOf(const Job& job, const std::string& key) const {
        std::error_code ignored;
        // On an error the size comes back as the largest possible number, so the error code has to
        // be tested as well.
        if (fs::file_size(folder_ / key, ignored) > 0 && !ignored) return readFile(folder_ / key);
        std::string bytes = job.make();
        try {
            writeFile(folder_ / key, bytes);
        } catch (const std::exception&) {
        }
        return bytes;
    }

private:
    fs::path folder_;
};

Index readIndex(const fs::path& file) {
    Index index;
    if (!fs::exists(file)) return index;
    for (const std::string& line : split(readFile(file), '\n')) {
        // Cutting at the first blank lets file names contain blanks, since neither a digest nor
        // "due" has one. The empty piece after the last newline is skipped here.
        if (const size_t blank = line.find(' '); blank != std::string::npos)
            index[line.substr(blank + 1)] = line.substr(0, blank);
    }
    return index;
}

void writeIndex(const fs::path& file, const Index& index) {
    std::string text;
    for (const auto& [output, key] : index) text.append(key).append(" ").append(output).append("\n");
    writeFile(file, text);
}

// Returns once all work is done, as the threads join when the vector is destroyed. An exception
// that left `work` would end the program, so `work` has to catch its own.
void inParallel(const std::vector<const Job*>& jobs, const std::function<void(const Job&)>& work) {
    std::atomic<size_t> next = 0;
    // The system may report 0 processors, hence the lower bound of one.
    std::vector<std::jthread> threads(std::min<size_t>(jobs.size(), std::max(1U, std::thread::hardware_concurrency())));
    for (std::jthread& thread : threads) {
        thread = std::jthread([&] {
            for (size_t i = next++; i < jobs.size(); i = next++) work(*jobs[i]);
        });
    }
}

}  // namespace

Kind::Kind(std::string_view suffix, Planner plan) {
    kinds()[suffix] = plan;
}

bool buildPack(const fs::path& sources, const fs::path& pack) {
    const std::vector<Job> jobs = plan(sources);
    checkNames(jobs);

    // The program's own bytes go into the keys, so a rebuilt builder remakes the whole pack.
    const std::string version = digest(readFile("/proc/self/exe")).substr(0, 16);
    const auto keyOf = [&](const Job& job) { return digest(version + job.output + "\n" + job.recipe); };
    const fs::path indexFile = pack / ".index";
    // Starts as the old index and loses an entry for every current job; what remains are files
    // that no job makes any more.
    Index stale = readIndex(indexFile);
    Index index;
    std::vector<const Job*> due;
    for (const Job& job : jobs) {
        // A file new to the index gets an empty key here, which equals no digest.
        const bool current = stale[job.output] == keyOf(job) && fs::exists(pack / job.output);
        // "due" equals no digest either, so a file whose job fails or is cut short is tried again
        // next time.
        index[job.output] = current ? stale[job.output] : "due";
        if (!current) due.push_back(&job);
        stale.erase(job.output);
    }
    if (due.empty() && stale.empty()) return true;

    // Only what the index lists is ever removed, and it lists a file before that is written.
    for (const auto& [output, key] : stale) fs::remove(pack / output);
    writeIndex(indexFile, index);

    const Cache cache(version);
    std::mutex mutex;
    std::set<std::string> faults;
    inParallel(due, [&](const Job& job) {
        try {
            const std::string key = keyOf(job);
            writeFile(pack / job.output, cache.bytesOf(job, key));
            // Making and writing the file happen outside the lock, which guards only the shared
            // index and faults.
            const std::lock_guard lock(mutex);
            index[job.output] = key;
        } catch (const std::exception& error) {
            const std::lock_guard lock(mutex);
            // Jobs from one manifest line share an origin, so the set prints a fault they have in
            // common once.
            faults.insert(job.origin + ": error: " + error.what());
        }
    });
    writeIndex(indexFile, index);

    for (const std::string& fault : faults) fmt::print(stderr, "{}\n", fault);
    if (faults.empty()) fmt::print("Pack: {} of {} files made, {} removed\n", due.size(), jobs.size(), stale.size());
    return faults.empty();
}

}  // namespace builder
