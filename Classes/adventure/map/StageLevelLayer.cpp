/*
 * Shows the three levels of the selected stage with their conditions, rewards and cost, and takes
 * the player from there into the battle. A stage that is not repeatable is fixed to the level it
 * has reached, while a repeatable one lets the player choose. The fight button and a tap on the
 * chosen card both start the same chain: a strength check, the request for the set-up, a check of
 * the deck against the pass condition, then the battle or the news that the map has changed. A
 * gift card handed over beforehand is presented when the layer enters.
 */
#include "adventure/map/StageLevelLayer.h"

#include <algorithm>

#include "Helper/SdkReport.h"
#include "Helper/Seams.h"
#include "adventure/CostCorner.h"
#include "adventure/map/MapScene.h"
#include "adventure/map/MapTopBarLayer.h"
#include "adventure/map/StageBattle.h"
#include "battle/rules/PassCondition.h"
#include "engine/base/Numbers.h"
#include "engine/data/PropertyList.h"
#include "engine/render/TextureCache.h"
#include "widget/Card.h"
#include "widget/Kit.h"
#include "widget/LockNode.h"

namespace tarnox {
namespace {

constexpr int PRIORITY = 1;
constexpr int FIGHT_PRIORITY = -1;
constexpr int PANEL_TAG = 555;
constexpr int NORMAL_FACE_TAG = 8080;
constexpr int SELECTED_FACE_TAG = 8081;
// Below zero, so that both faces lie behind the card's texts and marks.
constexpr int FACE_Z = -1;
constexpr int GIFT_Z = 300;
constexpr int DIALOGUE_Z = 3;
constexpr int REPORT_STARTED = 0;
constexpr TextStyle FIGURE = verdana(20, palette::LIGHT_BLUE);

/// A pass condition that the deck alone decides, so that the player can be warned before the battle.
struct DeckCheck {
    PASS_RULE rule;
    std::string_view cardKey;
    // True accepts the wanted value and anything above it; false demands the exact value.
    bool higherCounts;
    std::string_view goButton;
    TARGETSCENES route;
};

constexpr DeckCheck DECK_CHECKS[] = {
    {PASS_CARDS_OF_STARS, "quality", false, "Res/map/goToEditCard.png", TARGET_CARD},
    {PASS_CARDS_OF_COLOR, "color", true, "Res/map/goToCardStreng.png", TARGET_STRENG},
    {PASS_CARDS_OF_RACE, "race_id", false, "Res/map/goToEditCard.png", TARGET_CARD},
};

// Gives null for a condition that the deck does not decide, and the battle then starts without a
// warning.
const DeckCheck* deckCheckFor(const PassCondition& condition) {
    const auto* check = std::ranges::find(DECK_CHECKS, condition.id, &DeckCheck::rule);
    return check == std::end(DECK_CHECKS) ? nullptr : check;
}

int countMatches(const std::vector<Dictionary>& deck, const DeckCheck& check, int wanted) {
    return static_cast<int>(std::ranges::count_if(deck, [&](const Dictionary& card) {
        const int value = card.getInt(check.cardKey);
        // For a wanted value of 4 and cards with 3, 4 and 5, this counts two if higher values
        // count, and otherwise one.
        return check.higherCounts ? value >= wanted : value == wanted;
    }));
}

}  // namespace

StageLevelLayer* StageLevelLayer::create() {
    return make<StageLevelLayer>();
}

bool StageLevelLayer::init() {
    map_ = MapScene::getInstance();
    // Taken before anything is built, because the panel, the cards and the cost all read this
    // record.
    stage_ = map_->getSelectedStageInfo();
    map_->getTopBar().conceal();
    listenForTouches(PRIORITY, true);

    addSubPageBackground(*this);
    addRewardRow();
    costLabel_ = addCostCorner(*this, tr("Map_cost"), FIGURE.size, {this, &StageLevelLayer::battle},
                               "Res/btn/common_btn_icon_fight.png", FIGHT_PRIORITY);
    addPanel();
    // Comes last, since it writes into the reward labels, the cost label and the level cards made
    // above. The reached level is used as an index into the cards, so it has to lie below
    // STAGE_LEVELS.
    difficultLevelSelected(stage_.isRepeatable() ? 0 : stage_.reachedLevel());
    return true;
}

void StageLevelLayer::addRewardRow() {
    Label* caption = addLabel(*this, tr("Map_basic_gain"), FIGURE, {.anchor = anchors::LEFT});
    caption->setPosition(onScreen(0.01, 1) - Point(0, caption->height()));
    addSprite(*this, "Res/map/map_gain.png",
              {.at = onScreen(0, 1) - Point(0, 3 * caption->height()), .anchor = anchors::LEFT});

    // Returns the empty label beside the icon; difficultLevelSelected() fills in the number.
    const auto addAmount = [this](std::string_view image, Point left, double gap) {
        Sprite* icon = addSprite(*this, image, {.at = left, .anchor = anchors::LEFT});
        return addLabelAfter(*icon, "", FIGURE, gap);
    };
    const Size coin = TextureCache::get("Res/res/resource_coin.png")->getSize();
    goldLabel_ = addAmount("Res/res/resource_coin.png", rightOf(*caption), 0);
    // The amounts are still empty here, so their widths say nothing. The next icon is set off by
    // about two coin widths instead, which leaves room for the digits.
    expLabel_ = addAmount("Res/res/resource_exp.png", goldLabel_->getPosition() + coin.at(2, 0), 0.1 * coin.width);
    goddessLabel_ =
        addAmount("Res/res/resource_tear.png", expLabel_->getPosition() + coin.at(1.9, 0), 0.1 * coin.width);
}

void StageLevelLayer::addPanel() {
    Sprite* panel = addSprite(*this, "Res/map/map_storymode_panel.png", {.at = screenCenter(), .tag = PANEL_TAG});
    addLabel(*panel, stage_.name, verdana(28), {.at = panel->at(0.34, 0.94), .anchor = anchors::LEFT});
    place(*panel, CUTools::GetBigStars(stage_.star), {.at = panel->at(0.62, 0.935)});
    for (int level = 0; level < STAGE_LEVELS; ++level) {
        // The cards stand at 0.212, 0.51 and 0.808 of the panel's width. The icons above use a
        // slightly smaller step.
        levelCards_[level] = place(*panel, genStageLevel(level), {.at = panel->at(0.212 + 0.298 * level, 0.43)});
        place(*panel, genStageLevelIcon(level), {.at = panel->at(0.212 + 0.296 * level, 0.785)});
    }
}

Node* StageLevelLayer::genStageLevel(int level) const {
    Node* card = makeBox(TextureCache::get("Res/map/map_storymode_0_type_a.png")->getSize());
    // Both faces lie on top of each other, and difficultLevelSelected() shows one of them by its
    // tag.
    addSprite(*card, format("Res/map/map_storymode_%d_type_a.png", level),
              {.at = card->center(), .z = FACE_Z, .tag = NORMAL_FACE_TAG});
    addSprite(*card, format("Res/map/map_storymode_%d_type_b.png", level),
              {.at = card->center(), .z = FACE_Z, .tag = SELECTED_FACE_TAG});

    // An attack hides the cleared marks. With reached level 2, levels 0 and 1 are marked as
    // cleared in peace, but under attack only level 2 carries a mark, that of the monster.
    if (stage_.attacked && level == stage_.reachedLevel()) {
        addSprite(*card, "Res/map/monster_icon.png", {.at = card->at(1, 1), .anchor = anchors::TOP_RIGHT});
    } else if (!stage_.attacked && level < stage_.reachedLevel()) {
        addSprite(*card, "Res/map/map_cleared_type_b.png", {.at = card->at(0.5, 0.77)});
    }

    const std::optional<PassCondition> condition = PassCondition::configured(stage_.id, level);
    // A level with no condition, or with one that has no text, shows the default sentence.
    const bool isDescribed = condition && !condition->description.empty();
    const Size textBox(0.9 * card->width(), 0.45 * card->height());
    addLabel(*card, isDescribed ? condition->description : tr("Map_battle_default_condition"),
             verdana(20).boxed(textBox, Align::Left, VAlign::Center), {.at = card->center()});

    const Sprite* reward = place(*card, CUTools::GetResIconForDic(stage_.gains[level]), {.at = card->at(0.5, 0.05)});
    if (stage_.isRepeatable()) {
        const Point corner(1.1 * reward->getPositionX(), reward->getPositionY() + 0.55 * reward->height());
        addLabel(*card, tr("Map_possible_gain"), verdana(20), {.at = corner, .anchor = anchors::BOTTOM_RIGHT});
    }
    return card;
}

Node* StageLevelLayer::genStageLevelIcon(int level) const {
    // A spinning icon marks a level that can be played. At reached level 1, level 0 has a still
    // picture, level 1 spins and level 2 shows the lock; on a repeatable stage all of them spin.
    if (stage_.isRepeatable() || level == stage_.reachedLevel()) {
        Sprite* cyclone = Sprite::create(format("Res/map/map_story_mode_%d_difficult_cyclone.png", level));
        cyclone->runAction(act::repeatForever(act::rotateBy(1.5f, 360)));
        return cyclone;
    }
    if (level > stage_.reachedLevel()) return Sprite::create("Res/map/map_stage_level_icon_lock.png");
    return Sprite::create(format("Res/map/map_story_mode_%d_difficult_type_b.png", level));
}

// ---- Choosing a level ----

void StageLevelLayer::difficultLevelSelected(int level) {
    // Set before the cost is read below, because getDifficultCost() looks at this field.
    selectedLevel_ = level;
    for (Node* card : levelCards_) {
        card->getChildByTag(NORMAL_FACE_TAG)->setVisible(card != levelCards_[level]);
        card->getChildByTag(SELECTED_FACE_TAG)->setVisible(card == levelCards_[level]);
    }
    const StageRewards& rewards = stage_.isRepeatable() ? stage_.repeatRewards[level] : stage_.firstRewards;
    goldLabel_->setString(std::to_string(rewards.gold));
    expLabel_->setString(std::to_string(rewards.exp));
    goddessLabel_->setString(std::to_string(rewards.goddess));
    costLabel_->setString(std::to_string(getDifficultCost()));
}

int StageLevelLayer::getDifficultCost() const {
    if (!stage_.isRepeatable()) return stage_.cost;
    // Each level of a repeat play has its own cost, and a negative entry counts as 0.
    return std::max(map_->getCostData().getInt(levelKey("stage_cost", selectedLevel_)), 0);
}

int StageLevelLayer::levelAt(Point world) const {
    for (int level = 0; level < STAGE_LEVELS; ++level) {
        if (levelCards_[level]->containsWorldPoint(world)) return level;
    }
    return NO_LEVEL;
}

bool StageLevelLayer::touchBegan(const Touch& touch) {
    // Only remembered here; touchEnded() acts if the finger lifts over the same card, so sliding
    // off cancels the tap.
    pressedLevel_ = levelAt(touch.getLocation());
    return true;
}

void StageLevelLayer::touchEnded(const Touch& touch) {
    // Reading and clearing in one step keeps an old press from counting for the next touch.
    const int level = std::exchange(pressedLevel_, NO_LEVEL);
    if (level == NO_LEVEL || level != levelAt(touch.getLocation())) return;
    // The first tap on another level chooses it and the second one fights. On a stage that is not
    // repeatable, a tap on any other level does nothing.
    if (level == selectedLevel_) {
        battle();
    } else if (stage_.isRepeatable()) {
        difficultLevelSelected(level);
    }
}

// ---- Into the battle ----

void StageLevelLayer::battle() {
    map_->addBattleCallBackObserver();
    // With too little strength the method ends here, and no request goes out.
    if (playerState().getStrength() < getDifficultCost()) return playerState().setStrength(-1);
    // A first play names no level, so the request leaves the grade out.
    const auto repeatedLevel = stage_.isRepeatable() ? std::optional(selectedLevel_) : std::nullopt;
    NetConnect::requestLoading(this, &StageLevelLayer::checkIsPass, stageBattleRequest(stage_.id, repeatedLevel));
}

void StageLevelLayer::checkIsPass(const Dictionary& setup) {
    if (!isRunning()) return;
    const PassCondition condition = PassCondition::ofStage(stage_.id, selectedLevel_);
    // A map list in place of a set-up has no deck to check.
    if (const DeckCheck* check = deckCheckFor(condition); check && !setup.has("push_map")) {
        const int matches = countMatches(setup.getRecords("my_card_stack"), *check, condition.value);
        // The first value says what a card must have, the second how many such cards are needed.
        // If three cards are needed and two match, the player is asked; with three the battle
        // starts.
        if (matches < condition.value2) return offerToFixDeck(condition, matches, setup);
    }
    enterBattle(setup);
}

void StageLevelLayer::offerToFixDeck(const PassCondition& condition, int matches, const Dictionary& setup) {
    const Size window = TextureCache::get("Res/pop/pop_window_bg.png")->getSize();
    Label* note = makeLabel(tr("Map_card_unpass_note", condition.description, matches),
                            verdana(24, palette::YELLOW).boxed({0.9 * window.width, 0.2 * window.height}));
    // The set-up is copied into the answer, because the reply may be gone when the player decides;
    // fighting on then needs no second request.
    const auto answered = [this, setup](bool keepFighting) {
        if (keepFighting) enterBattle(setup);
    };
    CUPopupLayer* popup = CUPopupLayer::create(tr("Map_tips"), note, {this, answered}, "Res/pop/pop_btn_cancel.png",
                                               "Res/map/keepFight.png");

    // Not null here, as checkIsPass() has already found the check for this condition. It refers to
    // the constant table, so the button's action can hold on to it.
    const DeckCheck& check = *deckCheckFor(condition);
    const auto go = [this, popup, &check] {
        // This button is an addition to the popup's own two, so its action has to close the popup
        // itself.
        popup->removeFromParent();
        map_->removeBattleCallBackObserver();
        NetConnect::pushScene(check.route);
    };
    addImageButton(*popup, check.goButton, {this, go}, CUPopupLayer::BUTTON_PRIORITY, {.at = popup->at(0.5, 0.15)});
}

void StageLevelLayer::enterBattle(const Dictionary& setup) {
    SdkReport(SdkReport::STAGE, REPORT_STARTED).level(stage_.id).send();
    playerState().setStrength(subtractSaturating(playerState().getStrength(), getDifficultCost()));
    if (const auto copies = setup.findDictionary("stage_copies_data")) map_->setThreeStarStageUpdateData(*copies);

    if (setup.has("push_map")) {
        // The text is chosen by comparing the reply with the stage as this layer first read it,
        // before the map scene loads the new maps.
        announceMapChange(describeChange(setup), setup);
    } else {
        pushStageBattle(stage_, setup);
    }
}

std::string_view StageLevelLayer::describeChange(const Dictionary& reply) const {
    // The map index counts from 1 and the stage index from 0, so only the first is reduced.
    const Dictionary map = reply.getArrayItem("push_map", map_->getSelectMapIndex() - 1);
    const StageRecord now = StageRecord::read(map.getArrayItem("stage", map_->getSelectStageIndex()));
    // A change of activity outranks an attack. A rise in its value, say from 0 to 1, is announced
    // as an opening and a fall as a close.
    if (now.activity != stage_.activity) return stage_.activity < now.activity ? "Map_boss_open" : "Map_boss_close";
    return now.attacked && !stage_.attacked ? "Map_attack_open" : "Map_attack_close";
}

// ---- The gift ----

void StageLevelLayer::setGuideReceiveCard(Card* card) {
    guideReceiveCard_ = card;
}

void StageLevelLayer::onEnter() {
    // The field is emptied as the card is taken, so the gift is not played again if the layer
    // enters a second time.
    if (const Ref<Node> card = std::exchange(guideReceiveCard_, nullptr)) presentGift(card);
}

void StageLevelLayer::onExit() {
    LockNode::unlock();
}

void StageLevelLayer::presentGift(Node* card) {
    // The card lies on a level, and a tap on it must not start the battle before the dialogue.
    ShieldLayer::createAndAdd(this);
    place(*this, card, {.at = screenCenter(), .scale = 0.35, .z = GIFT_Z});
    // The steps take 0.6, 1 and 0.6 seconds, so the dialogue follows after about 2.2. The move
    // ends halfway through the shrinking, as both start together.
    card->runAction(act::sequence({act::scaleTo(0.6f, 1), act::delay(1),
                                   act::spawn({act::scaleTo(0.6f, 0.01f), act::moveTo(0.3f, onScreen(0.5, 0))}),
                                   act::removeSelf(), act::call(this, &StageLevelLayer::displayReceiveCardDialog)}));
}

void StageLevelLayer::displayReceiveCardDialog() {
    // The shield goes before the dialogue is sought, so the levels can be tapped again even if
    // there is none.
    removeChildByTag(ShieldLayer::TAG);
    if (Node* dialogue = Seams::dialogue(PropertyList::load("Configure/guide_receive_card.plist"), this)) {
        runningScene()->addChild(dialogue, DIALOGUE_Z);
    }
}

void StageLevelLayer::dialogueDidEnd() {
    // The gift stays pending until the dialogue has ended, not merely until the card was shown.
    map_->getAllMapData().giftPending = false;
}

}  // namespace tarnox
