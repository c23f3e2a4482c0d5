/*
 * Builds effects as a root node that holds either particle systems or one armature. Apart from the
 * `create` that takes a single file, the `create` and `putParticle` families end in `build`, and
 * differ in the form, the auto-removal and the life factor that they hand to it. `build` picks the
 * armature by the effect's name and the form, and otherwise adds the numbered particle files.
 */
#include "Helper/ParticleHelper.h"

#include "Helper/CallbackHelper.h"
#include "engine/data/Files.h"
#include "engine/data/Format.h"
#include "engine/data/Settings.h"
#include "engine/effects/Armature.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

constexpr int ARMATURE_Z = 20;
constexpr int MAX_ATLASES = 2;
constexpr std::string_view HEALING = "zhiliao";

// `First` plays only the SKILL_PICK_DEADBODY effect as an armature. `Second` adds the group
// treatment, and `Third` adds the single treatment, hidden.
enum class Form { First, Second, Third };

Node* makeRoot(Callback<> done) {
    return done ? CallbackHelper::create(std::move(done)) : Node::create();
}

void addSystem(Node& root, std::string_view file, bool autoRemove, float lifeFactor) {
    ParticleSystem* system = addParticles(root, file);
    // A factor of 0.4 turns a life of 2 into 0.8; a factor of 1 keeps the file's value.
    system->setLife(system->getLife() * lifeFactor);
    system->setPositionType(ParticleSystem::PositionType::Grouped);
    system->setAutoRemoveOnFinish(autoRemove);
}

Node* build(Form form, std::string_view name, int count, bool autoRemove, float lifeFactor, Callback<> done) {
    Node* root = makeRoot(std::move(done));
    // The armature branches use neither `count`, `autoRemove` nor `lifeFactor`: an armature plays
    // once at its own speed and removes itself.
    if (name == "effect/skill_small/SKILL_PICK_DEADBODY") {
        ParticleHelper::armatureHelper(root, "shouge", ParticleHelper::ARMATURE_SHOWN);
    } else if (form == Form::Second && name == "effect/skill_small/SKILL_BE_TREATMENT_GROUP") {
        ParticleHelper::armatureHelper(root, HEALING, ParticleHelper::ARMATURE_SHOWN);
    } else if (form == Form::Third && name == "effect/skill_small/SKILL_BE_TREATMENT") {
        ParticleHelper::armatureHelper(root, HEALING, ParticleHelper::ARMATURE_HIDDEN);
    } else {
        // A treatment effect asked for in a form that does not match it ends up here too, and is
        // read from its numbered files. A count of 0 gives a root without systems.
        for (int i = 0; i < count; ++i) addSystem(*root, format("%s_%i.plist", name, i), autoRemove, lifeFactor);
    }
    return root;
}

float battleLifeFactor() {
    // Read for each effect as it is built, so a change of the setting does not touch effects that
    // are already running.
    return Settings::getBool("ACCELERATE_BATTLE") ? 0.4f : 1;
}

}  // namespace

Node* ParticleHelper::create(std::string_view file, Callback<> done) {
    Node* root = makeRoot(std::move(done));
    addSystem(*root, file, true, 1);
    return root;
}

Node* ParticleHelper::create(std::string_view name, int count, Callback<> done) {
    return create(name, count, true, std::move(done));
}

Node* ParticleHelper::create(std::string_view name, int count, bool autoRemove, Callback<> done) {
    return build(Form::First, name, count, autoRemove, 1, std::move(done));
}

Node* ParticleHelper::create2(std::string_view name, int count, bool autoRemove, Callback<> done) {
    return build(Form::Second, name, count, autoRemove, 1, std::move(done));
}

Node* ParticleHelper::create3(std::string_view name, int count, bool autoRemove, Callback<> done) {
    return build(Form::Third, name, count, autoRemove, 1, std::move(done));
}

Node* ParticleHelper::createLoop(std::string_view name, int count) {
    // No callback is passed, since the systems stay in place and there would be no end to report.
    return create(name, count, false, {});
}

Node* ParticleHelper::putParticle(std::string_view name, int count, Callback<> done) {
    // Tested before the call, not inside it: the order in which arguments are evaluated is not
    // fixed, so `done` could already have been moved from. `putParticle2` and `putParticle3` keep
    // to the same order.
    const bool autoRemove = static_cast<bool>(done);
    return putParticle(name, count, autoRemove, std::move(done));
}

Node* ParticleHelper::putParticle(std::string_view name, int count, bool autoRemove, Callback<> done) {
    return build(Form::First, name, count, autoRemove, battleLifeFactor(), std::move(done));
}

Node* ParticleHelper::putParticle2(std::string_view name, int count, Callback<> done) {
    const bool autoRemove = static_cast<bool>(done);
    return putParticle2(name, count, autoRemove, std::move(done));
}

Node* ParticleHelper::putParticle2(std::string_view name, int count, bool autoRemove, Callback<> done) {
    return build(Form::Second, name, count, autoRemove, battleLifeFactor(), std::move(done));
}

Node* ParticleHelper::putParticle3(std::string_view name, int count, Callback<> done) {
    const bool autoRemove = static_cast<bool>(done);
    return putParticle3(name, count, autoRemove, std::move(done));
}

Node* ParticleHelper::putParticle3(std::string_view name, int count, bool autoRemove, Callback<> done) {
    return build(Form::Third, name, count, autoRemove, battleLifeFactor(), std::move(done));
}

void ParticleHelper::armatureHelper(Node* node, std::string_view name, ArmatureMode mode) {
    const std::string stem = format("effect/armature/%s/%s", name, name);
    for (int i = 0; i < MAX_ATLASES; ++i) {
        const std::string atlas = stem + std::to_string(i);
        // Atlases are numbered from 0 without gaps, as in "shouge0.png" and "shouge1.png". The
        // first missing image ends the search, so without number 0 none is registered.
        if (!Files::exists(atlas + ".png")) break;
        Armature::addFileInfo(atlas + ".png", atlas + ".plist", stem + ".ExportJson");
    }

    Point position = node->getPosition();
    if (name == HEALING) {
        // Raises the healing effect by 6% of the window's width and cuts both coordinates to whole
        // numbers: with a width of 640, y = 0 becomes 38.4 and then 38.
        position = {static_cast<int>(position.x), static_cast<int>(position.y + 0.06f * visibleSize().width)};
    }
    // The mode decides only visibility; a hidden armature is still played and removed like a shown
    // one.
    Armature* armature =
        place(*node, Armature::create(name), {.at = position, .z = ARMATURE_Z, .visible = mode != ARMATURE_HIDDEN});
    armature->setRotation(1);
    // Set before `play`, so that the handler is in place however soon the animation ends.
    armature->setOnComplete({node, [](Armature* finished) { finished->removeFromParent(); }});
    armature->play(0, false);
}

}  // namespace tarnox
