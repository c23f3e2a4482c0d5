#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace monkey {

/// Watches a run from a thread of its own, since a client that hangs or swells cannot say so itself.
class Watchdog {
public:
    struct Limits {
        /// How long one action may take.
        std::chrono::seconds deadline{60};
        std::size_t residentBytes = std::size_t{1} << 30;
    };

    /// `actionsBegun` is asked on the watchdog's thread. `bark` runs there too, at most once, with what went wrong,
    /// and must end the process.
    Watchdog(Limits limits, std::function<long()> actionsBegun, std::function<void(const std::string&)> bark);

    static std::size_t residentBytes();
    static std::size_t peakResidentBytes();

private:
    void watch(const std::stop_token& stop) const;

    Limits limits_;
    std::function<long()> actionsBegun_;
    std::function<void(const std::string&)> bark_;
    std::jthread thread_;
};

}  // namespace monkey
