#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/Node.h"

namespace engine {

struct ParticleSettings;

/// An emitter described by a property list. It runs while on the stage, also when hidden.
/// One whose file is missing or malformed emits nothing and finishes in its first frame.
class ParticleSystem : public Node {
public:
    enum class PositionType {
        Free,     ///< Particles stay where they were emitted when the node moves.
        Grouped,  ///< Particles move with the node.
    };

    static ParticleSystem* create(std::string_view file);
    explicit ParticleSystem(std::string_view file);

    /// The mean seconds that a particle lives.
    float getLife() const { return life_; }
    void setLife(float seconds) { life_ = seconds; }

    void setPositionType(PositionType type) { positionType_ = type; }

    /// Removes the node from its parent once it has stopped emitting and its last particle has gone.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }

    /// Stops emitting; the living particles play out.
    void stopSystem() { emitting_ = false; }

    /// Starts again from no particles.
    void resetSystem();

    bool isFinished() const { return !emitting_ && particles_.empty(); }

    /// The name of the property list.
    std::string shownImage() const override { return file_; }

protected:
    void onEnter() override;
    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    /// Its whole flight follows from its age, so a frame only has to age it.
    struct Particle {
        Point emitter;
        Point start;
        Point velocity;
        float angle = 0, turnRate = 0, startRadius = 0, endRadius = 0;
        float startSize = 0, endSize = 0, rotation = 0, spin = 0;
        float age = 0, life = 0;
    };

    void update(float seconds);
    void emit(int count);
    void drawParticle(Renderer& renderer, const Transform& toWorld, const Particle& particle, Point emitter) const;

    std::string file_;
    std::shared_ptr<const ParticleSettings> settings_;
    Ref<Texture> texture_;
    std::vector<Particle> particles_;
    unsigned random_;
    float life_ = 0;
    float elapsed_ = 0;
    float owed_ = 0;
    PositionType positionType_ = PositionType::Free;
    bool emitting_ = true;
    bool autoRemove_ = false;
};

}  // namespace engine
