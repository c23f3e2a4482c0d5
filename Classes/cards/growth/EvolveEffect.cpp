/*
 * Starts the particle effects of a growth step on the node it is given. The two fogs that mark a
 * chosen sacrifice and sufficient material carry tags, so that their hiding methods can find them
 * again. The other effects have no tag and rely on removing themselves when they finish.
 */
#include "cards/growth/EvolveEffect.h"

#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int SACRIFICE_TAG = 138;
constexpr int MATERIAL_TAG = 139;
constexpr int CARD_EFFECT_Z = 10;

// Grouped particles move along with their node. Since a finished system removes itself, no caller
// keeps a pointer to it.
void play(Node& parent, std::string_view file, const Placement& placement) {
    ParticleSystem* system = addParticles(parent, file, placement);
    system->setPositionType(ParticleSystem::PositionType::Grouped);
    system->setAutoRemoveOnFinish(true);
}

void playOnCard(Node& mainSlot, std::string_view file) {
    play(mainSlot, file, {.at = mainSlot.center(), .z = CARD_EFFECT_Z});
}

}  // namespace

void EvolveEffect::showSacrificeDisappearEffect(Node& panel) {
    play(panel, "effect/particle/streng_sacrifice_disappear.plist", {.at = panel.at(0.73, 0.72)});
}

void EvolveEffect::showSelectedSacrificeEffect(Node& panel) {
    // Leaves one fog however often a sacrifice is set.
    hiddenSelectedSacrificeEffect(panel);
    play(panel, "effect/particle/streng_yellow_fog.plist", {.at = panel.at(0.6, 0.67), .tag = SACRIFICE_TAG});
}

void EvolveEffect::hiddenSelectedSacrificeEffect(Node& panel) {
    panel.removeChildByTag(SACRIFICE_TAG);
}

void EvolveEffect::showMaterialEnoughEffect(Node& panel) {
    // Nothing is removed first here; setItemEvolve() hides the old fog beforehand.
    play(panel, "effect/particle/streng_red_fog.plist", {.at = panel.at(0.6, 0.32), .tag = MATERIAL_TAG});
}

void EvolveEffect::hiddenMaterialEnoughEffect(Node& panel) {
    panel.removeChildByTag(MATERIAL_TAG);
}

void EvolveEffect::showCardAbsorbEffect(Node& mainSlot) {
    playOnCard(mainSlot, "effect/particle/streng_absorb_light.plist");
    playOnCard(mainSlot, "effect/particle/streng_absorb_fog.plist");
}

void EvolveEffect::showCardPosureEffect(Node& mainSlot) {
    // Starts the three files 01 to 03 together.
    for (int part = 1; part <= 3; ++part) playOnCard(mainSlot, format("effect/particle/streng_posure_0%d.plist", part));
}

}  // namespace tarnox
