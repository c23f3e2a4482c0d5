/*
 * Builds a tree of nodes from an armature's data and moves it along keyframes. The constructor
 * makes one node for each bone, with a sprite below it where the picture is known. `play` chooses
 * a movement and schedules `update`, which advances the time and calls `pose`. A bone's index is
 * the same in `bones_` and in each movement's tracks.
 */
#include "engine/effects/Armature.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/effects/ArmatureData.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

void poseBone(Node& bone, const std::vector<ArmatureData::Key>& keys, float time) {
    if (keys.empty()) return;
    // Keys must be in order of time. Before the first key and after the last, `from` and `to` are
    // the same key, so the pose holds. With x 0 at 0 s and x 10 at 0.5 s, a time of 0.2 gives
    // share 0.4 and x 4.
    const auto next = std::find_if(keys.begin(), keys.end(), [time](const auto& key) { return key.time > time; });
    const ArmatureData::Key& from = next == keys.begin() ? *next : *(next - 1);
    const ArmatureData::Key& to = next == keys.end() ? from : *next;
    const float share = to.time > from.time ? (time - from.time) / (to.time - from.time) : 0;
    bone.setPosition(from.position + (to.position - from.position) * share);
    bone.setScale(std::lerp(from.scale, to.scale, share));
    bone.setRotation(std::lerp(from.rotation, to.rotation, share));
    bone.setOpacity(static_cast<int>(std::lerp(from.opacity, to.opacity, share)));
}

}  // namespace

void Armature::addFileInfo(std::string_view atlasImage, std::string_view atlasList, std::string_view exportFile) {
    ArmatureData::addFiles(atlasImage, atlasList, exportFile);
}

Armature* Armature::create(std::string_view name) {
    return make<Armature>(name);
}

Armature::Armature(std::string_view name) : name_(name), data_(ArmatureData::find(name)) {
    if (!data_) {
        log::missing("armature", name);
        return;
    }
    std::map<std::string, Node*> made;
    for (const auto& source : data_->bones) {
        // A bone whose parent has not been made yet hangs from the armature itself.
        Node* parent = made.contains(source.parent) ? made[source.parent] : this;
        Node* bone = made[source.name] = bones_.emplace_back(parent->addChild(Node::create()));
        bone->setCascadeOpacity(true);
        if (const auto picture = data_->pictures.find(source.picture); picture != data_->pictures.end()) {
            Sprite* sprite = bone->addChild(Sprite::create(picture->second.atlas, picture->second.part));
            sprite->setBlend(source.additive ? Blend::Additive : Blend::Normal);
        }
    }
}

void Armature::play(int movementIndex, bool loop) {
    const bool exists = data_ && movementIndex >= 0 && movementIndex < static_cast<int>(data_->movements.size());
    // With -1 nothing is posed, and the next `update` completes, even when looping was asked for.
    movement_ = exists ? movementIndex : -1;
    loops_ = loop;
    elapsed_ = 0;
    pose();
    schedule(&Armature::update);
}

void Armature::update(float seconds) {
    const float length = movement_ < 0 ? 0 : data_->movements[movement_].seconds;
    elapsed_ += seconds;
    if (loops_ && length > 0) elapsed_ = std::fmod(elapsed_, length);
    pose();
    if (elapsed_ < length) return;
    // Unscheduling comes before the callback, so a `play` called from it can schedule `update`
    // again.
    unschedule(&Armature::update);
    onComplete_(this);
}

void Armature::pose() {
    if (movement_ < 0) return;
    const auto& tracks = data_->movements[movement_].tracks;
    for (std::size_t index = 0; index < bones_.size(); ++index) poseBone(*bones_[index], tracks[index], elapsed_);
}

}  // namespace engine
