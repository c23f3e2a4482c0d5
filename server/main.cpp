/*
 * Reads the command line, starts the practice server and keeps it running until an interrupt or
 * termination signal arrives. Defaults are set in the options first, the parser overwrites them,
 * and the server then lives inside one function call, so returning from it destroys the server.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>

#include "server/PracticeServer.h"

namespace {

constexpr int DEFAULT_PORT = 9500;
constexpr int DEFAULT_MATCH_PORT = 9501;

void serveUntilInterrupted(const practice::Options& options) {
    // Blocked before the server's threads start, so that they all leave the signals to this one.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const practice::PracticeServer server(options);
    std::printf("Serving %s (match port %d). Join with: tarnox --server %s\n", server.gameUrl().c_str(),
                server.servicePort("match"), server.gameUrl().c_str());
    // Output to a pipe or file is buffered, so without the flush the address could stay unseen
    // while the thread waits below.
    std::fflush(stdout);
    int received = 0;
    // Takes the blocked signal as a plain return value, so the server's destructor runs normally
    // instead of the process being killed.
    sigwait(&signals, &received);
}

}  // namespace

int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape): an exception here ends it, as it should
    // The defaults must be in place before the options are added, as capture_default_str copies
    // them into the help text.
    practice::Options options{.port = DEFAULT_PORT, .servicePorts = {{"match", DEFAULT_MATCH_PORT}}};
    const CLI::Range ports(0, 65535);

    CLI::App app("The TarnoX practice server, for players on this computer.", "tarnox-server");
    app.add_option("--port", options.port, "Port of the game, chat and update services; 0 takes a free one")
        ->check(ports)
        ->capture_default_str();
    app.add_option("--match-port", options.servicePorts["match"], "Port of the live match service")
        ->check(ports)
        ->capture_default_str();
    app.add_option("--state", options.stateFile, "File that keeps the world; without it nothing is saved");
    app.add_option("--updates", options.updateFolder, "Folder of resource updates")->check(CLI::ExistingDirectory);
    app.add_flag("--veteran", options.veteran, "New players start with the tutorial done and every feature open");
    // The macro returns from main by itself after a parse error or a request for help.
    CLI11_PARSE(app, argc, argv);

    try {
        serveUntilInterrupted(options);
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "tarnox-server: %s\n", fault.what());
        return 1;
    }
    return 0;
}
