/*
 * Plays a seeded run and reports the seed and the last actions when it ends in an exception, a
 * fatal signal or a complaint from the watchdog. These can come from different threads, so they
 * share one atomic pointer to the game: whichever takes it first writes the report.
 */
#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <cstdio>

#include "engine/data/Files.h"
#include "tools/monkey/Monkey.h"
#include "tools/monkey/Watchdog.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

int seed = 1;
std::atomic<const monkey::Monkey*> playing = nullptr;

void reportFailure() {
    // Taking the pointer lets one caller through; a crash during another report finds null and
    // adds nothing. It is also null before the game is set up and after play ends.
    const monkey::Monkey* monkey = playing.exchange(nullptr);
    if (!monkey) return;
    std::fprintf(stderr, "tarnox-monkey failed with seed %d. Its last actions:\n", seed);
    monkey->printLastActions();
}

/// The process is lost anyway, so the report does what a signal handler should not.
void reportCrashes() {
    const auto handler = [](int signal) {
        reportFailure();
        // With the default action back in place, the raised signal ends the process with its true
        // status instead of entering this handler again.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    };
    std::signal(SIGABRT, handler);
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer handles memory faults itself and prints its own findings. Handlers of ours
    // would displace that, so the report is hooked onto its end.
    __sanitizer_set_death_callback(reportFailure);
#else
    for (const int signal : {SIGSEGV, SIGFPE, SIGBUS, SIGILL}) std::signal(signal, handler);
#endif
}

/// Runs on the watchdog's thread, while the client may be stuck anywhere.
void reportStoppage(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    reportFailure();
    std::fflush(stderr);
    // Leaves without running destructors or exit handlers, which could wait for the stuck client.
    // Buffered output may be lost this way, hence the flush before it.
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape): an exception here ends it, as it should
    long actions = 10000;
    bool faults = false;
    std::string pack;
    long deadline = 60;
    long residentLimit = 1024;
    CLI::App app("Plays TarnoX at random, without a window, until it breaks.", "tarnox-monkey");
    app.add_option("--seed", seed, "The same seed plays the same game")->capture_default_str();
    app.add_option("--actions", actions, "How many taps, drags, typed texts and waits")->capture_default_str();
    app.add_flag("--faults", faults, "The server also drops, delays and refuses requests, and damages its replies");
    app.add_option("--pack", pack, "The built resource pack, when it is not the build's own")
        ->check(CLI::ExistingDirectory);
    app.add_option("--deadline", deadline, "Seconds that one action may take before the run counts as hung")
        ->capture_default_str();
    app.add_option("--resident-limit", residentLimit, "Megabytes of resident memory that fail the run")
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    monkey::Monkey monkey(seed, faults);
    if (!pack.empty()) engine::Files::setResourceRoot(pack);
    playing = &monkey;
    reportCrashes();
    // Declared after the game, so it is destroyed and its thread joined first; the callback refers
    // to the game.
    const monkey::Watchdog watchdog(
        {std::chrono::seconds(deadline), static_cast<std::size_t>(residentLimit) << 20},
        [&monkey] { return monkey.actionsBegun(); }, reportStoppage);
    int status = EXIT_SUCCESS;
    try {
        monkey.play(actions);
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "%s\n", fault.what());
        reportFailure();
        status = EXIT_FAILURE;
    }
    playing = nullptr;
    monkey.printScreens();
    monkey.printSlowestAction();
    std::printf("peak resident %zu MB\n", monkey::Watchdog::peakResidentBytes() >> 20);
    return status;
}
