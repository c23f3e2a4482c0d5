#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace engine::log {
namespace {

struct Output {
    std::mutex mutex;
    std::function<void(Level, std::string_view)> sink;
};

Output& output() {
    // Never destroyed: worker threads may still log while the process exits.
    static auto* instance = new Output();
    return *instance;
}

void write(Level level, std::string_view line) {
    static const bool showDebug = std::getenv("TARNOX_DEBUG") != nullptr;
    const std::lock_guard lock(output().mutex);
    if (output().sink) {
        output().sink(level, line);
    } else if (level != Level::Debug || showDebug) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

}  // namespace

void debug(std::string_view line) {
    write(Level::Debug, line);
}

void warning(std::string_view line) {
    write(Level::Warning, line);
}

void missing(std::string_view kind, std::string_view name) {
    write(Level::Missing, "missing " + std::string(kind) + ": " + std::string(name));
}

void setSink(std::function<void(Level, std::string_view)> sink) {
    const std::lock_guard lock(output().mutex);
    output().sink = std::move(sink);
}

}  // namespace engine::log
