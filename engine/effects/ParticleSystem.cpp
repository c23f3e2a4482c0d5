/*
 * Emits, ages and draws particles as quads, following settings loaded from a file. `update` ages
 * the particles, drops those whose life is over and then emits new ones, which start at age 0.
 * `draw` works out each place from the starting values and the age, so no position is carried from
 * frame to frame. Without settings nothing is emitted, and so the code that dereferences
 * `settings_` is not reached.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/effects/ParticleSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr float RADIANS_PER_DEGREE = std::numbers::pi_v<float> / 180;
constexpr float SHORTEST_LIFE = 0.01f;

Point direction(float degrees) {
    return {std::cos(degrees * RADIANS_PER_DEGREE), std::sin(degrees * RADIANS_PER_DEGREE)};
}

// `opacity` scales only the alpha. Alpha going from 200 to 100 gives 75 at share 0.5 and opacity
// 0.5.
Color4 mix(Color4 from, Color4 to, float share, float opacity) {
    const auto channel = [&](int first, int last, float factor = 1) {
        return static_cast<std::uint8_t>((static_cast<float>(first) + static_cast<float>(last - first) * share) *
                                         factor);
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a, opacity)};
}

}  // namespace

ParticleSystem* ParticleSystem::create(std::string_view file) {
    return make<ParticleSystem>(file);
}

ParticleSystem::ParticleSystem(std::string_view file) : file_(file), settings_(ParticleSettings::load(file)) {
    // A generator of its own: the game's 48-bit one decides battles, and effects must not draw from it.
    static unsigned systemsMade = 0;
    // Each system gets another seed, so two of the same effect differ. Unsigned overflow simply
    // wraps.
    random_ = ++systemsMade * 2654435761U;
    if (settings_) life_ = settings_->life.mean;
    if (settings_ && !settings_->image.empty()) texture_ = TextureCache::get(settings_->image);
    resetSystem();
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    emitting_ = settings_ != nullptr;
    elapsed_ = 0;
    // Makes the first particle due in the first update, however low the rate.
    owed_ = 1;
}

void ParticleSystem::onEnter() {
    schedule(&ParticleSystem::update);
}

void ParticleSystem::update(float seconds) {
    for (Particle& particle : particles_) particle.age += seconds;
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });

    if (emitting_) {
        const float duration = settings_->duration;
        const float count = static_cast<float>(settings_->count);
        // The time in which a full `count` is emitted. The lower bound prevents a division by
        // zero.
        const float fillTime = std::max(duration < 0 ? life_ : std::min(life_, duration), SHORTEST_LIFE);
        // The fraction left over carries to the next frame. With count 30, a fill time of 2 and
        // steps of 0.05, each step adds 0.75: the first update owes 1.75, emits one and keeps
        // 0.75. The cap stops a long frame from owing more than `count`.
        owed_ = duration == 0 ? count : std::min(owed_ + count * seconds / fillTime, count);
        const int due = static_cast<int>(owed_);
        owed_ -= static_cast<float>(due);
        // Particles that find no room are dropped, not owed, so the number alive stays within
        // `count`.
        emit(std::min(due, settings_->count - static_cast<int>(particles_.size())));
        elapsed_ += seconds;
        // A duration of 0 ends here after its single burst.
        emitting_ = duration < 0 || elapsed_ < duration;
    }
    if (autoRemove_ && isFinished()) removeFromParent();
}

void ParticleSystem::emit(int count) {
    const auto pick = [this](ParticleSettings::Varying value) {
        random_ = random_ * 1664525U + 1013904223U;
        // Dropping the low 8 bits, the least random ones of such a generator, leaves 24, which map
        // to -1 up to just below 1. Mean 10 and spread 2 thus give about 8 to 12.
        return value.mean + value.spread * (static_cast<float>(random_ >> 8) / (1 << 23) - 1);
    };
    const ParticleSettings& with = *settings_;
    const Point emitter = count > 0 && positionType_ == PositionType::Free ? convertToWorldSpace({}) : Point();
    for (; count > 0; --count) {
        // Picked once, because velocity, circling and aligned rotation must agree on it.
        const float angle = pick(with.angle);
        particles_.push_back({
            .emitter = emitter,
            .start = {pick(with.x), pick(with.y)},
            .velocity = direction(angle) * pick(with.speed),
            .angle = angle,
            .turnRate = pick(with.turnRate),
            .startRadius = pick(with.startRadius),
            .endRadius = pick(with.endRadius),
            .startSize = std::max(pick(with.startSize), 0.0f),
            .endSize = std::max(pick(with.endSize), 0.0f),
            .rotation = pick(with.rotation) - (with.aligned ? angle : 0),
            .spin = pick(with.spin),
            .age = 0,
            .life = std::max(pick({life_, with.life.spread}), SHORTEST_LIFE),
        });
    }
}

void ParticleSystem::draw(Renderer& renderer, const Transform& toWorld) {
    for (const Particle& particle : particles_) {
        // A `Free` particle keeps the world position its emitter had at birth; the others follow
        // the system as it moves.
        const Point emitter = positionType_ == PositionType::Free ? particle.emitter : toWorld.apply(Point());
        drawParticle(renderer, toWorld, particle, emitter);
    }
}

void ParticleSystem::drawParticle(Renderer& renderer, const Transform& toWorld, const Particle& particle,
                                  Point emitter) const {
    const ParticleSettings& with = *settings_;
    const float age = particle.age;
    // `life` is at least `SHORTEST_LIFE`, so this does not divide by zero.
    const float share = age / particle.life;

    // The distance factor for a speed that decays exponentially: drag 1 at age 1 gives about 0.63
    // instead of 1. Zero drag needs its own case, as the formula would divide by it. Gravity below
    // is not damped.
    const float flown = with.drag > 0 ? (1 - std::exp(-with.drag * age)) / with.drag : age;
    Point place = particle.start + particle.velocity * flown + with.gravity * (age * age / 2);
    if (const float radius = std::lerp(particle.startRadius, particle.endRadius, share); radius != 0) {
        place += direction(particle.angle + particle.turnRate * age) * radius;
    }

    // Negated because the settings turn pictures clockwise while `direction` counts anticlockwise.
    // An aligned particle with angle 90 and rotation 0 carries -90 and so points to 90.
    const Point turn = direction(-particle.rotation - particle.spin * age);
    // Scale and rotation come from the system as it is now, even for `Free` particles; only the
    // origin is replaced.
    const Transform fromEmitter{toWorld.a, toWorld.b, toWorld.c, toWorld.d, emitter.x, emitter.y};
    const Transform fromParticle{turn.x, turn.y, -turn.y, turn.x, place.x, place.y};
    const float size = std::lerp(particle.startSize, particle.endSize, share);
    // With a `fadeIn` of 0.2, share 0.05 gives 0.25. A `fadeIn` of 0 fails the comparison, so it
    // is not divided by.
    const float appeared = share < with.fadeIn ? share / with.fadeIn : 1;
    const float opacity = appeared * static_cast<float>(displayedColor().a) / 255;
    renderer.drawQuad({texture_, with.additive ? Blend::Additive : Blend::Normal}, fromEmitter * fromParticle,
                      {-size / 2, -size / 2, size, size}, mix(with.startColor, with.endColor, share, opacity));
}

}  // namespace engine
