/*
 * Builds the button's face from a background, a glow and an icon, and handles a tap in two stages.
 * touchUpAction takes the busy flag, puts up the shield and starts the click effect; when the
 * effect ends, callback runs the action and then releases both. clicking_ marks the time in
 * between, so that the destructor knows whether this button still holds the flag.
 */
#include "widget/CUButton.h"

#include <array>

#include "Helper/NativeCache.h"
#include "Helper/ParticleHelper.h"
#include "Helper/SimpleAudioEngineHelper.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "widget/CUWarning.h"
#include "widget/Layout.h"
#include "widget/ShieldLayer.h"

namespace tarnox {
namespace {

constexpr int PARTICLE_Z = 1;
constexpr int ICON_Z = 2;

struct FeatureIcons {
    std::string_view open, locked;
};

/// By `BUTTONTYPE`.
constexpr std::array<FeatureIcons, 5> FEATURE_ICONS{{
    {"Res/btn/main_btn_map.png", ""},
    {"Res/btn/main_btn_upgrade.png", "Res/btn/common_btn_upgrade_lock.png"},
    {"Res/btn/main_btn_holy.png", "Res/btn/common_btn_holy_lock.png"},
    {"Res/btn/main_btn_arena.png", "Res/btn/common_btn_arena_lock.png"},
    {"Res/btn/common_btn_unfight.png", "Res/btn/common_btn_unfight_lock.png"},
}};

}  // namespace

CUButton* CUButton::create(Tapped tapped, std::string_view icon, std::string_view lockedIcon,
                           std::string_view lockMessage, bool locked) {
    return create(std::move(tapped), "Res/btn/common_button_110_type_a.png", icon, lockedIcon, lockMessage, locked);
}

// The type is the index into FEATURE_ICONS without a range check, so the table must keep the order
// of the enum and have an entry for each value.
CUButton* CUButton::create(Tapped tapped, BUTTONTYPE type, std::string_view lockMessage) {
    return create(std::move(tapped), FEATURE_ICONS[type].open, FEATURE_ICONS[type].locked, lockMessage, true);
}

CUButton* CUButton::create(Tapped tapped, std::string_view background, std::string_view icon,
                           std::string_view lockedIcon, std::string_view lockMessage, bool locked) {
    return make<CUButton>(std::move(tapped), background, icon, lockedIcon, lockMessage, locked);
}

bool CUButton::init(Tapped tapped, std::string_view background, std::string_view icon, std::string_view lockedIcon,
                    std::string_view lockMessage, bool locked) {
    tapped_ = std::move(tapped);
    iconImage_ = icon;
    lockedIconImage_ = lockedIcon;
    lockMessage_ = lockMessage;

    background_ = NineSliceSprite::create(background);
    addParticles(*background_, "effect/particle/main_btn_normal.plist", {.at = background_->center(), .z = PARTICLE_Z});
    icon_ = addSprite(*background_, icon, {.at = background_->center(), .z = ICON_Z});
    // Needs icon_ and both image names, so it comes after they are set.
    setLock(locked);

    control_ = addChild(ControlButton::create(background_, {this, &CUButton::touchUpAction}, Zoom::Off));
    setContentSize(control_->getContentSize());
    setAnchorPoint(anchors::CENTER);
    return true;
}

CUButton::~CUButton() {
    // A button that goes away during its click effect would otherwise leave the flag held and
    // block later taps. callback clears clicking_ before it unlocks, so the flag is not given back
    // twice.
    if (clicking_) playerState().unLock();
}

void CUButton::setLock(bool locked) {
    locked_ = locked;
    // Without a locked icon the face stays as it is: BUTTON_MAP looks the same locked and open.
    if (!lockedIconImage_.empty()) setTitleIcon(locked ? lockedIconImage_ : iconImage_);
}

void CUButton::setTitleIcon(std::string_view image) {
    icon_->setImage(image);
}

void CUButton::setTouchEnabled(bool enabled) {
    control_->setTouchEnabled(enabled);
}

void CUButton::setTouchPriority(int priority) {
    control_->setTouchPriority(priority);
}

void CUButton::touchUpAction() {
    // Both conditions count: a locked button without a message still runs its action.
    if (locked_ && !lockMessage_.empty()) {
        CUWarning::create(lockMessage_);
        return;
    }
    if (playerState().Lock()) return;
    // Set only once the flag has been obtained; set earlier, a refused tap could make the
    // destructor release a flag that another button holds.
    clicking_ = true;
    ShieldLayer::createAndAdd(this);
    place(*background_, ParticleHelper::create("effect/particle/main_btn_click.plist", {this, &CUButton::callback}),
          {.at = background_->center(), .z = PARTICLE_Z});
    playEffectMusic("button.mp3");
}

void CUButton::callback() {
    clicking_ = false;
    // Runs while the flag is still held, so another button's tap is refused until the action
    // returns.
    tapped_(this, TOUCH_UP_INSIDE);
    playerState().unLock();
    removeChildByTag(ShieldLayer::TAG);
}

}  // namespace tarnox
