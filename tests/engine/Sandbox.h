#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/data/Files.h"

namespace engine {

/// A fixture with an empty resource root and writable folder of its own, which also keeps the log's complaints.
class Sandbox : public ::testing::Test {
protected:
    Sandbox() {
        if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make " + folder);
        Files::setResourceRoot(folder + "/pack");
        Files::setWritablePath(folder + "/profile");
        log::setSink([this](log::Level level, std::string_view line) {
            if (level != log::Level::Debug) complaints.emplace_back(line);
        });
    }
    ~Sandbox() override {
        log::setSink({});
        std::filesystem::remove_all(folder);
    }

    /// `path` starts in the sandbox: "pack/a.txt".
    void write(const std::string& path, std::string_view contents) const {
        const std::filesystem::path file = folder + "/" + path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << contents;
    }

    /// Plays the main thread until `done`.
    static void runUntil(const std::function<bool()>& done) {
        using namespace std::chrono;
        const auto deadline = steady_clock::now() + 20s;
        while (!done()) {
            ASSERT_LT(steady_clock::now(), deadline);
            std::this_thread::sleep_for(1ms);
            MainThread::runPosted();
        }
    }

    std::string folder = std::filesystem::temp_directory_path() / "tarnox-sandbox-XXXXXX";
    std::vector<std::string> complaints;
};

}  // namespace engine
