/*
 * Shows two switch rows and passes a tap straight on to the audio helper. The current state is
 * read into musicOn_ and effectsOn_ before the rows are built, because addRows draws the switches
 * from these flags. Taps come back through the delegate, and the row's tag tells which setting to
 * flip.
 */
#include "shell/system/SystemConfigLayer.h"

#include "widget/CUItem.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
/// The rows overlap a little, as list rows do.
constexpr double ROW_PITCH = 0.9;

}  // namespace

Scene* SystemConfigLayer::scene() {
    return Scene::create(create());
}

SystemConfigLayer* SystemConfigLayer::create() {
    return make<SystemConfigLayer>();
}

bool SystemConfigLayer::init() {
    addSubPageFrame(*this, "Res/title/title_system.png");
    CUTools::backButton(this, {this, &SystemConfigLayer::onBack}, BACK_PRIORITY);
    // The helper speaks of disabled and this page of on, so the value is inverted.
    musicOn_ = !SimpleAudioEngineHelper::backgroundMusicDisabled();
    effectsOn_ = !SimpleAudioEngineHelper::effectMusicDisabled();
    addRows();
    return true;
}

void SystemConfigLayer::addRows() {
    musicRow_ = CUItem::createSetItem("Res/system/system_icon_music_control.png", tr("System_background_music_title"),
                                      tr("System_background_music_desc"));
    place(*this, musicRow_, {.at = onScreen(0.5, 1) - Point(0, 0.6 * musicRow_->height()), .tag = MUSIC_ROW});
    musicRow_->setDelegate(this);

    effectsRow_ = CUItem::createSetItem("Res/system/system_icon_se_control.png", tr("System_effect_music_title"),
                                        tr("System_effect_music_desc"));
    place(*this, effectsRow_,
          {.at = musicRow_->getPosition() - Point(0, ROW_PITCH * musicRow_->height()), .tag = EFFECTS_ROW});
    effectsRow_->setDelegate(this);

    musicRow_->cutover(musicOn_);
    effectsRow_->cutover(effectsOn_);
}

// ---- Handlers ----

void SystemConfigLayer::onBack() {
    Director::shared().popScene();
}

void SystemConfigLayer::itemDidSelected(CUItem* row) {
    switch (row->getTag()) {
        case MUSIC_ROW:
            // The old on value is the new disabled value: with music on, true is passed and the
            // music goes off. Flipping the flag before this call would store the opposite.
            SimpleAudioEngineHelper::setBackgroundMusicDisabled(musicOn_);
            musicOn_ = !musicOn_;
            row->cutover(musicOn_);
            break;
        case EFFECTS_ROW:
            SimpleAudioEngineHelper::setEffectMusicDisabled(effectsOn_);
            effectsOn_ = !effectsOn_;
            row->cutover(effectsOn_);
            break;
        default: break;
    }
}

}  // namespace tarnox
