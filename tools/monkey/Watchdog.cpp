/*
 * Polls on its own thread for two signs of trouble: resident memory over the limit, and an action
 * count that has not changed for longer than the deadline. The first one found goes to the
 * callback and ends the polling; otherwise it ends when the thread's destructor requests a stop
 * and joins.
 */
#include "tools/monkey/Watchdog.h"

#include <unistd.h>

#include <fstream>

#include "engine/data/Format.h"

namespace monkey {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto LOOK_EVERY = std::chrono::milliseconds(50);
constexpr std::size_t MEGABYTE = std::size_t{1} << 20;

std::size_t megabytes(std::size_t bytes) {
    return bytes / MEGABYTE;
}

}  // namespace

// The thread starts inside this list and reads the other members at once, so it must stay the last
// one declared. That also makes it the first destroyed, joined while the callbacks still exist.
Watchdog::Watchdog(Limits limits, std::function<long()> actionsBegun, std::function<void(const std::string&)> bark)
    : limits_(limits),
      actionsBegun_(std::move(actionsBegun)),
      bark_(std::move(bark)),
      thread_([this](const std::stop_token& stop) { watch(stop); }) {}

std::size_t Watchdog::residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    statm >> size >> resident;
    // The kernel counts statm in pages, not bytes.
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t Watchdog::peakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The value is in kilobytes: "VmHWM: 2048 kB" gives 2048 * 1024 = 2097152, as stoul skips
        // the blanks and stops at the unit.
        if (line.starts_with("VmHWM:")) return std::stoul(line.substr(6)) * 1024;
    }
    return 0;
}

void Watchdog::watch(const std::stop_token& stop) const {
    long lastActions = actionsBegun_();
    Clock::time_point since = Clock::now();
    while (!stop.stop_requested()) {
        std::this_thread::sleep_for(LOOK_EVERY);
        if (const std::size_t resident = residentBytes(); resident > limits_.residentBytes) {
            return bark_(engine::format("%d MB resident, over the limit of %d MB", megabytes(resident),
                                        megabytes(limits_.residentBytes)));
        }
        if (const long actions = actionsBegun_(); actions != lastActions) {
            lastActions = actions;
            since = Clock::now();
        } else if (Clock::now() - since > limits_.deadline) {
            return bark_(engine::format("action %d made no progress in %d s", actions, limits_.deadline.count()));
        }
    }
}

}  // namespace monkey
