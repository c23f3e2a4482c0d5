/*
 * Turns an export file and an atlas list into armatures kept in a registry by name. `addFiles`
 * fills the registry, and `find` hands out shared pointers to constant data. Registering a name
 * again replaces the pointer, so whoever holds the earlier data keeps it unchanged.
 */
#include "engine/effects/ArmatureData.h"

#include <algorithm>

#include "engine/data/Dictionary.h"
#include "engine/data/PropertyList.h"

namespace engine {
namespace {

/// The game waits for armatures to end, and their files can be downloaded.
constexpr float MAX_SECONDS = 60;

auto& registry() {
    // `std::less<>` lets `find` search by a string view without building a string.
    static std::map<std::string, std::shared_ptr<const ArmatureData>, std::less<>> armatures;
    return armatures;
}

std::vector<ArmatureData::Key> readKeys(const std::vector<Dictionary>& records) {
    std::vector<ArmatureData::Key> keys;
    keys.reserve(records.size());
    for (const Dictionary& key : records) {
        keys.push_back({key.getFloat("time"),
                        {key.getFloat("x"), key.getFloat("y")},
                        key.getFloat("scale", 1),
                        key.getFloat("rotation"),
                        std::clamp(key.getFloat("opacity", 255), 0.0f, 255.0f)});
    }
    return keys;
}

ArmatureData readArmature(const Dictionary& record) {
    ArmatureData armature;
    for (const Dictionary& bone : record.getRecords("bones")) {
        armature.bones.push_back(
            {bone.getString("name"), bone.getString("parent"), bone.getString("picture"), bone.getBool("additive")});
    }
    for (const Dictionary& source : record.getRecords("movements")) {
        auto& movement = armature.movements.emplace_back();
        // A movement of 75 seconds is cut to 60.
        movement.seconds = std::clamp(source.getFloat("seconds"), 0.0f, MAX_SECONDS);
        const Dictionary tracks = source.getDictionary("tracks");
        // Needs `bones` to be complete. Each bone adds one entry, even one without keys, because
        // `Armature::pose` uses the same index for bones and tracks.
        for (const auto& bone : armature.bones) movement.tracks.push_back(readKeys(tracks.getRecords(bone.name)));
    }
    return armature;
}

}  // namespace

void ArmatureData::addFiles(std::string_view atlasImage, std::string_view atlasList, std::string_view exportFile) {
    const PropertyList frames = PropertyList::load(atlasList)["frames"];
    for (const Dictionary& record : Dictionary::load(exportFile).getRecords("armatures")) {
        ArmatureData armature = readArmature(record);
        auto& registered = registry()[record.getString("name")];
        // Pictures of an earlier registration carry over, while bones and movements come from the
        // new file. Adding the same export file with a second atlas therefore leaves the pictures
        // of both; for a name in both atlases the later one wins.
        if (registered) armature.pictures = registered->pictures;
        for (const std::string& name : frames.memberNames()) {
            const PropertyList frame = frames[name];
            const Rect part(frame.getInt("x"), frame.getInt("y"), frame.getInt("width"), frame.getInt("height"));
            armature.pictures[name] = {std::string(atlasImage), part};
        }
        registered = std::make_shared<ArmatureData>(std::move(armature));
    }
}

std::shared_ptr<const ArmatureData> ArmatureData::find(std::string_view name) {
    const auto found = registry().find(name);
    return found == registry().end() ? nullptr : found->second;
}

}  // namespace engine
