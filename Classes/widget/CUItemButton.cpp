/*
 * Assembles row-shaped tiles from a background, an icon and text lines, and runs an action when
 * one is tapped. The factories differ in their background, colours and text positions, and they
 * build on the constructor, which sizes the tile and finds where its texts begin. Heights are
 * given as fractions of the tile, so a layout follows the size of its background image. On
 * release, isTap judges the touch and touchDownAction runs the action under the player state's
 * lock.
 */
#include "widget/CUItemButton.h"

#include "Helper/CUTools.h"
#include "Helper/NativeCache.h"
#include "Helper/Seams.h"
#include "Helper/SimpleAudioEngineHelper.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "widget/Layout.h"
#include "widget/RowTap.h"

namespace tarnox {
namespace {

constexpr std::string_view ENTRY_BACKGROUND = "Res/common/common_list_item_main_entry_type_a.png";

/// The strip along a tile's top that takes no tap during the tutorial.
constexpr float GUIDE_DEAD_STRIP = 15;

}  // namespace

CUItemButton* CUItemButton::createStreng(ControlAction action, Text iconImage, Text title, Text subtitle) {
    return createStreng(std::move(action), ENTRY_BACKGROUND, iconImage, title, subtitle);
}

CUItemButton* CUItemButton::createStreng(ControlAction action, Text backgroundImage, Text iconImage, Text title,
                                         Text subtitle) {
    auto* tile = make<CUItemButton>(std::move(action), backgroundImage, iconImage);
    tile->addTitles(title, subtitle, palette::LIGHT_BLUE);
    return tile;
}

CUItemButton* CUItemButton::createArenaNormal(ControlAction action, Text iconImage, Text title, Text subtitle) {
    return createStreng(std::move(action), iconImage, title, subtitle);
}

CUItemButton* CUItemButton::createArenaHighlighted(ControlAction action, Text iconImage, Text title, Text subtitle,
                                                   Text rightText) {
    auto* tile = make<CUItemButton>(std::move(action), ENTRY_BACKGROUND, iconImage);
    // The returned title label is the anchor for the "open" text, which follows it however long
    // the title is.
    Label* titleLabel = tile->addTitles(title, subtitle, palette::LIGHT_BLUE);
    addLabelAfter(*titleLabel, tr("Widget_arena_open"), verdana(22, palette::GREEN));
    tile->addNote(rightText, palette::RED, 0.4);
    return tile;
}

CUItemButton* CUItemButton::createArenaDisabled(ControlAction action, Text iconImage, Text title, Text subtitle,
                                                Text rightText) {
    auto* tile = make<CUItemButton>(std::move(action), "Res/common/common_list_item_main_entry_type_b.png", iconImage);
    // The constructor starts listening for touches on each tile, so a disabled variant switches
    // them off afterwards.
    tile->setTouchEnabled(false);
    tile->addTitles(title, subtitle, palette::GREY);
    tile->addNote(rightText, palette::GREY, 0.4);
    return tile;
}

CUItemButton* CUItemButton::createSnatchHighlighted(ControlAction action, Text iconImage, Text title, Text skillText,
                                                    int missingPieces) {
    auto* tile = make<CUItemButton>(std::move(action), "Res/common/common_list_item_snatch_type_a.png", iconImage);
    tile->addLine(title, 24, palette::LIGHT_BLUE, 0.7);
    tile->addSkill(skillText, 0.48, 0.55);
    // Zero or fewer missing pieces means that merging is possible; otherwise the number goes into
    // the note, such as 3 for three pieces.
    if (missingPieces <= 0) {
        tile->addNote(tr("Widget_can_merge"), palette::GREEN, 0.7);
    } else {
        tile->addNote(tr("Widget_no_merge", missingPieces), palette::RED, 0.7);
    }
    return tile;
}

CUItemButton* CUItemButton::createSnatchDisabled(ControlAction action, Text iconImage, Text title, Text skillText,
                                                 Text lockText) {
    auto* tile = make<CUItemButton>(std::move(action), "Res/common/common_list_item_snatch_type_b.png", iconImage);
    tile->setTouchEnabled(false);
    tile->addLine(title, 24, palette::LIGHT_BLUE, 0.7);
    // The skill sits lower than in the highlighted variant, which leaves the middle of the tile to
    // the lock and its text.
    tile->addSkill(skillText, 0.3, 0.4);
    const Placement spot{.at = Point{tile->textLeft_, tile->center().y}, .anchor = anchors::LEFT, .scale = 0.5};
    addLabelAfter(*addSprite(*tile->background_, "Res/common/common_btn_locked.png", spot), lockText,
                  verdana(20, palette::GREY));
    return tile;
}

CUItemButton::CUItemButton(ControlAction action, Text backgroundImage, Text iconImage)
    : action_(std::move(action)), background_(addSprite(*this, backgroundImage, {.anchor = anchors::BOTTOM_LEFT})) {
    // The size and textLeft_ have to be set before any text is added, since the helpers place
    // their labels by them. An icon 100 wide makes the lines start at 120.
    setContentSize(background_->getContentSize());
    setAnchorPoint(anchors::CENTER);
    Sprite* icon = addSprite(*background_, iconImage);
    icon->setPosition(icon->at(0.7, 0.6));
    textLeft_ = 1.2f * icon->width();
    listenForTouches(ROW_TOUCH_PRIORITY, false);
}

Label* CUItemButton::addLine(Text text, float fontSize, Color color, double heightFraction) {
    return addLabel(*background_, text, verdana(fontSize, color),
                    {.at = Point{textLeft_, heightFraction * height()}, .anchor = anchors::LEFT});
}

Label* CUItemButton::addTitles(Text title, Text subtitle, Color color) {
    addLine(subtitle, 20, color, 0.4);
    return addLine(title, 24, color, 0.6);
}

void CUItemButton::addNote(Text text, Color color, double heightFraction) {
    // Anchored on its right, the note ends at nine tenths of the width and grows to the left when
    // it is longer.
    addLabel(*background_, text, verdana(20, color), {.at = at(0.9, heightFraction), .anchor = anchors::RIGHT});
}

void CUItemButton::addSkill(Text skillText, double captionFraction, double textFraction) {
    const Label* caption = addLine(tr("Widget_skill"), 20, palette::GREY, captionFraction);
    // The text starts where the caption ends, in a box half the tile's width and three captions
    // high. It hangs from its top edge while the caption is centred on its height, so callers pass
    // a larger fraction for the text: on a tile 100 high, 0.48 and 0.55 put the caption's middle
    // at 48 and the text's top at 55.
    const TextStyle style = verdana(20, palette::LIGHT_BLUE).boxed({width() / 2, 3 * caption->height()}, Align::Left);
    addLabel(*background_, skillText, style,
             {.at = Point{rightOf(*caption).x, textFraction * height()}, .anchor = anchors::TOP_LEFT});
}

bool CUItemButton::touchBegan(const Touch& touch) {
    return showsAt(*this, touch.getLocation());
}

void CUItemButton::touchEnded(const Touch& touch) {
    if (isTap(touch)) touchDownAction(this, TOUCH_UP_INSIDE);
}

bool CUItemButton::isTap(const Touch& touch) const {
    // The bounding box lies in the parent's space, so the touch is converted to that space too.
    // During the tutorial the stillness check is skipped and the top strip is cut off instead: a
    // tile reaching from 100 to 220 takes taps up to 205.
    Rect area = boundingBox();
    if (Seams::isGuide()) {
        area.size.height -= GUIDE_DEAD_STRIP;
    } else if (!heldStill(*this, touch)) {
        return false;
    }
    return area.contains(convertToParentSpace(touch.getLocation()));
}

void CUItemButton::touchDownAction(Node* sender, int event) {
    NativeCache& cache = playerState();
    // Lock() both asks and takes: true means that the client is busy, and the tap is dropped
    // without action or sound. Otherwise the lock is held while the action runs and has to be
    // given back afterwards, or later taps would be dropped as well. Whether touches are enabled
    // is not checked here, so a direct call also runs a disabled tile's action.
    if (cache.Lock()) return;
    action_(sender, event);
    cache.unLock();
    playEffectMusic("button.mp3");
}

}  // namespace tarnox
