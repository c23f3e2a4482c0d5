#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/Node.h"

namespace engine {

struct ArmatureData;

/// A skeletal animation: bones that carry pictures from an atlas and follow keyframes. It plays while on the stage,
/// also when hidden. One whose files are missing shows nothing and completes in its first frame.
class Armature : public Node {
public:
    /// Registers the armatures of an export file, and one atlas (an image and its property list) for their pictures.
    static void addFileInfo(std::string_view atlasImage, std::string_view atlasList, std::string_view exportFile);

    static Armature* create(std::string_view name);
    explicit Armature(std::string_view name);

    void play(int movementIndex, bool loop);

    /// Called when a movement that does not loop has played to its end.
    void setOnComplete(Callback<Armature*> callback) { onComplete_ = std::move(callback); }

    /// The armature's name.
    std::string shownImage() const override { return name_; }

private:
    void update(float seconds);
    void pose();

    std::string name_;
    std::shared_ptr<const ArmatureData> data_;
    std::vector<Node*> bones_;
    Callback<Armature*> onComplete_;
    int movement_ = -1;
    float elapsed_ = 0;
    bool loops_ = false;
};

}  // namespace engine
