/*
 * Keeps the settings in one in-memory dictionary, filled from a JSON file on first use, and
 * answers typed reads straight from it. The setters all go through `store`, which changes that
 * dictionary and then rewrites the whole file.
 */
#include "engine/data/Settings.h"

#include "engine/base/Log.h"
#include "engine/data/Dictionary.h"
#include "engine/data/Files.h"

namespace engine {
namespace {

std::string filePath() {
    return Files::writablePath() + std::string(Settings::FILE_NAME);
}

Dictionary& values(bool reload = false) {
    static Dictionary loaded;
    static std::string loadedFrom;
    // A changed writable path also causes a fresh load, so values of one folder are not written
    // into another. An empty path equals the initial `loadedFrom`: nothing is read, and the empty
    // dictionary serves.
    if (reload || loadedFrom != Files::writablePath()) {
        loadedFrom = Files::writablePath();
        const auto text = loadedFrom.empty() ? std::nullopt : Files::readPath(filePath());
        loaded = text ? Dictionary::parse(*text) : Dictionary();
    }
    return loaded;
}

void store(std::string_view key, const Value& value) {
    // Storing what is already there costs no disk write.
    if (values().get(key) == value) return;
    values().set(key, value);
    // When writing fails, the new value still holds in memory.
    if (!Files::writablePath().empty() && !Files::replacePath(filePath(), values().compact())) {
        log::warning("cannot write " + filePath());
    }
}

}  // namespace

bool Settings::getBool(std::string_view key, bool fallback) {
    return values().getBool(key, fallback);
}

int Settings::getInt(std::string_view key, int fallback) {
    return values().getInt(key, fallback);
}

double Settings::getDouble(std::string_view key, double fallback) {
    return values().getDouble(key, fallback);
}

std::string Settings::getString(std::string_view key, std::string_view fallback) {
    return values().getString(key, fallback);
}

void Settings::setBool(std::string_view key, bool value) {
    store(key, value);
}

void Settings::setInt(std::string_view key, int value) {
    store(key, value);
}

void Settings::setDouble(std::string_view key, double value) {
    store(key, value);
}

void Settings::setString(std::string_view key, std::string_view value) {
    store(key, value);
}

void Settings::reload() {
    values(true);
}

}  // namespace engine
