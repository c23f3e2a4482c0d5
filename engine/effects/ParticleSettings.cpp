/*
 * Reads a particle file into constant settings, bringing its numbers into range on the way. `load`
 * resolves the path and calls `read` only for a path it has not seen; `read` builds the result
 * with the small helpers above it. Systems that use the same file share one object.
 */
#include "engine/effects/ParticleSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/base/Log.h"
#include "engine/data/Files.h"
#include "engine/data/PropertyList.h"

namespace engine {
namespace {

// Files can be downloaded, and the game waits for effects to end; so nothing in them may be absurd.
constexpr int MAX_PARTICLES = 2000;
constexpr float MAX_SECONDS = 60;
constexpr float MAX_NUMBER = 1e5f;

float number(const PropertyList& list, const std::string& key, float limit = MAX_NUMBER) {
    const float value = list.getFloat(key);
    // The finite test comes first because `std::clamp` would let NaN through. With a limit of 60,
    // 500 gives 60 and infinity gives 0.
    return std::isfinite(value) ? std::clamp(value, -limit, limit) : 0;
}

ParticleSettings::Varying varying(const PropertyList& list, const std::string& key, float limit = MAX_NUMBER) {
    return {number(list, key, limit), number(list, key + "Spread", limit)};
}

Color4 color(const std::string& text) {
    if (text.size() != 9 || text[0] != '#') return {};
    // "#ff800040" gives red 255, green 128, blue 0 and alpha 64. The size test above leaves at
    // most eight digits, which fit in 32 bits.
    const unsigned long packed = std::strtoul(text.c_str() + 1, nullptr, 16);
    const auto channel = [&](int shift) { return static_cast<std::uint8_t>(packed >> shift); };
    return {channel(24), channel(16), channel(8), channel(0)};
}

std::shared_ptr<const ParticleSettings> read(std::string_view file) {
    const PropertyList list = PropertyList::load(file);
    // Settings that are returned thus have a count from 1 to `MAX_PARTICLES`.
    if (list.getInt("count") <= 0) {
        log::warning("no particles in " + std::string(file));
        return nullptr;
    }
    const std::string image = list.getString("image");
    // For "effects/fire.plist", the image "spark.png" becomes "effects/spark.png", while
    // "ui/spark.png" stays as it is. Without a slash in `file`, `rfind` gives `npos`, adding 1
    // wraps to 0, and the folder is empty.
    const std::string folder(image.find('/') == std::string::npos ? file.substr(0, file.rfind('/') + 1) : "");
    return std::make_shared<ParticleSettings>(ParticleSettings{
        .image = image.empty() ? image : folder + image,
        .additive = list.getBool("additive", true),
        .duration = number(list, "duration", MAX_SECONDS),
        .count = std::min(list.getInt("count"), MAX_PARTICLES),
        .life = varying(list, "life", MAX_SECONDS),
        .x = varying(list, "x"),
        .y = varying(list, "y"),
        .angle = varying(list, "angle"),
        .speed = varying(list, "speed"),
        .gravity = {number(list, "gravityX"), number(list, "gravityY")},
        .drag = std::max(number(list, "drag"), 0.0f),
        .startRadius = varying(list, "startRadius"),
        .endRadius = varying(list, "endRadius"),
        .turnRate = varying(list, "turnRate"),
        .startSize = varying(list, "startSize"),
        .endSize = varying(list, "endSize"),
        .rotation = varying(list, "rotation"),
        .spin = varying(list, "spin"),
        .aligned = list.getBool("aligned"),
        .startColor = color(list.getString("startColor")),
        .endColor = color(list.getString("endColor")),
        .fadeIn = number(list, "fadeIn", 1),
    });
}

}  // namespace

std::shared_ptr<const ParticleSettings> ParticleSettings::load(std::string_view file) {
    const auto path = Files::find(file);
    if (!path) {
        log::missing("effect", file);
        return nullptr;
    }
    // By full path, so that a downloaded file takes over from the shipped one.
    static std::map<std::string, std::shared_ptr<const ParticleSettings>> loaded;
    // The entry stays even when `read` gives null, so a malformed file is read and logged once. A
    // missing file gets no entry and is looked for again at the next call.
    const auto [entry, isNew] = loaded.try_emplace(*path);
    if (isNew) entry->second = read(file);
    return entry->second;
}

}  // namespace engine
