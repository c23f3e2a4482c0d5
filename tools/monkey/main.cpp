#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>

#include "engine/data/Files.h"
#include "tools/monkey/Monkey.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

int seed = 1;
const monkey::Monkey* playing = nullptr;

void reportFailure() {
    if (!playing) return;
    std::fprintf(stderr, "tarnox-monkey failed with seed %d. Its last actions:\n", seed);
    std::exchange(playing, nullptr)->printLastActions();
}

/// The process is lost anyway, so the report does what a signal handler should not.
void reportCrashes() {
    const auto handler = [](int signal) {
        reportFailure();
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    };
    std::signal(SIGABRT, handler);
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_set_death_callback(reportFailure);
#else
    for (const int signal : {SIGSEGV, SIGFPE, SIGBUS, SIGILL}) std::signal(signal, handler);
#endif
}

}  // namespace

int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape): an exception here ends it, as it should
    long actions = 10000;
    bool faults = false;
    std::string pack;
    CLI::App app("Plays TarnoX at random, without a window, until it breaks.", "tarnox-monkey");
    app.add_option("--seed", seed, "The same seed plays the same game")->capture_default_str();
    app.add_option("--actions", actions, "How many taps, drags, typed texts and waits")->capture_default_str();
    app.add_flag("--faults", faults, "The server also drops, delays and refuses requests, and damages its replies");
    app.add_option("--pack", pack, "The built resource pack, when it is not the build's own")
        ->check(CLI::ExistingDirectory);
    CLI11_PARSE(app, argc, argv);

    monkey::Monkey monkey(seed, faults);
    if (!pack.empty()) engine::Files::setResourceRoot(pack);
    playing = &monkey;
    reportCrashes();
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
    return status;
}
