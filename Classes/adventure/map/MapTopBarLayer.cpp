/*
 * Draws the bar over the story map, and lets the player open star boxes and the big-map selector.
 * fillData copies the selected map's record, brings the boxes' states up to date and redraws from
 * both. The states are kept here for all maps, apart from the records, so that a box claimed in
 * this bar stays claimed even while the map list still has its old value.
 */
#include "adventure/map/MapTopBarLayer.h"

#include "Helper/Seams.h"
#include "adventure/map/BigMapLayer.h"
#include "adventure/map/MapScene.h"
#include "widget/Kit.h"
#include "widget/RewardRow.h"

namespace tarnox {
namespace {

constexpr int BUTTON_PRIORITY = -11;
constexpr int CARD_DETAIL_PRIORITY = -20;
constexpr int CARD_DETAIL_Z = 500;
constexpr TextStyle CAPTION = verdana(20, palette::LIGHT_BLUE);

void cardIconClick(const StarBox& box, const Dictionary& gain) {
    Seams::showCardOver(box.cards.getDictionary(std::to_string(gain.getInt("d"))), CARD_DETAIL_PRIORITY, CARD_DETAIL_Z);
}

}  // namespace

MapTopBarLayer* MapTopBarLayer::create() {
    return make<MapTopBarLayer>();
}

bool MapTopBarLayer::init() {
    map_ = MapScene::getInstance();
    const Placement topCenter{.at = onScreen(0.5, 1), .anchor = anchors::TOP};
    Sprite* head = addSprite(*this, "Res/map/map_head.png", topCenter);
    // The record is still empty here, so this picture may be provisional; fillData sets it again
    // through updateBtnBG.
    ball_ =
        addImageButton(*this, getBigMapBtnSprite(), {this, &MapTopBarLayer::onShowTopMap}, BUTTON_PRIORITY, topCenter);

    Sprite* title =
        addSprite(*head, "Res/map/map_title_panel.png", {.at = head->at(0.11, 1), .anchor = anchors::TOP_LEFT});
    Sprite* stars =
        addSprite(*head, "Res/map/map_star_panel.png", {.at = head->at(0.89, 1), .anchor = anchors::TOP_RIGHT});
    nameLabel_ = addLabel(*title, "", CAPTION, {.at = title->at(0.5, 0.6)});
    starLabel_ = addLabel(*stars, "", CAPTION, {.at = nameLabel_->getPosition()});
    boxRow_ = place(*head, Node::create(), {.at = head->at(0.69, 0.58)});
    return true;
}

void MapTopBarLayer::setupBtnEnable(bool enabled) {
    ball_->setEnabled(enabled);
}

void MapTopBarLayer::reveal(bool ballEnabled) {
    setVisible(true);
    setupBtnEnable(ballEnabled);
}

void MapTopBarLayer::conceal() {
    setVisible(false);
    setupBtnEnable(false);
}

void MapTopBarLayer::fillData() {
    mapIndex0_ = map_->getSelectMapIndex() - 1;
    record_ = map_->getMapData(mapIndex0_);
    nameLabel_->setString(record_.name);
    starLabel_->setString(format("%d/%d", record_.earnedStars, record_.stars));
    updateBoxStates();
    setUpStarGradeBtn();
    updateBtnBG();
}

// A box can leave BOX_OUT_OF_REACH here, but a later state is kept. With 12 stars earned, a box of
// grade 10 that the list marks as out of reach becomes claimable; once claimBox has run it stays
// claimed, whatever the list says.
void MapTopBarLayer::updateBoxStates() {
    const std::vector<MapRecord>& maps = map_->getAllMapData().maps;
    // Once cleared, the vector grows back with states of 0, which is BOX_OUT_OF_REACH, so the loop
    // takes them afresh. One call uses up the request.
    if (std::exchange(rebuildsBoxStates_, false)) boxStates_.clear();
    boxStates_.resize(maps.size());
    for (std::size_t map = 0; map < maps.size(); ++map) {
        for (std::size_t index = 0; index < maps[map].boxes.size(); ++index) {
            const StarBox& box = maps[map].boxes[index];
            BoxState& state = boxStates_[map][index];
            if (state != BOX_OUT_OF_REACH) continue;
            if (box.isAward != BOX_OUT_OF_REACH) {
                state = box.isAward == BOX_CLAIMABLE ? BOX_CLAIMABLE : BOX_CLAIMED;
            } else if (maps[map].earnedStars >= box.grade) {
                state = BOX_CLAIMABLE;
            }
        }
    }
}

void MapTopBarLayer::setUpStarGradeBtn() {
    boxRow_->removeAllChildren();
    for (int box = 0; box < std::ssize(record_.boxes); ++box) {
        Node* node = getStarGradeBtn(box);
        // Steps by 1.52 of a box's width: box 2 stands 3.04 widths from box 0.
        place(*boxRow_, node, {.at = node->at(1.52 * box, 0)});
    }
}

Node* MapTopBarLayer::getStarGradeBtn(int box) {
    const int grade = record_.boxes[box].grade;
    const BoxState state = boxStates_[mapIndex0_][box];
    ControlButton* button =
        makeImageButton(format("Res/map/map_star_%d_%s.png", grade, state == BOX_CLAIMED ? "l" : "h"),
                        {this, &MapTopBarLayer::openBox}, BUTTON_PRIORITY);
    Node* node = makeBox(button->getContentSize());
    if (state == BOX_CLAIMABLE && record_.earnedStars >= grade) {
        place(*node, ParticleHelper::createLoop("effect/particle/baoxiang", 2), {.at = node->center(), .scale = 0.4});
        button->runAction(act::repeatForever(act::sequence({act::rotateTo(0.12f, 5), act::rotateTo(0.12f, -5)})));
    }
    // openBox reads the box's index from this tag.
    place(*node, button, {.at = node->center(), .tag = box});
    return node;
}

std::string_view MapTopBarLayer::getBigMapBtnSprite() const {
    const bool warns = record_.demon || map_->getAllMapData().demonMapCount() > 1;
    return warns ? "Res/map/map_area_select_ball_devil.png" : "Res/map/map_area_select_ball.png";
}

void MapTopBarLayer::updateBtnBG() {
    ball_->setBackground(ControlState::Normal, getBigMapBtnSprite());
}

// ---- Handlers ----

void MapTopBarLayer::openBox(Node* button) {
    // In the order of BoxState, which serves as the index.
    constexpr std::array TIPS{"Map_click_continue", "Map_click_reward", "Map_already_reward"};
    const int index = button->getTag();
    // The box and its state are copied: the card handler is used after this call has returned, and
    // claimBox changes the state while the tip must still be that of the moment of the tap.
    const StarBox box = record_.boxes[index];
    const BoxState state = boxStates_[mapIndex0_][index];

    Settings::setBool("m_is_pop", true);
    Node* rewards =
        makeRewardRow(box.gains, {.cardTapped = {this, [box](const Dictionary& gain) { cardIconClick(box, gain); }}});
    // claimBox rebuilds the row and so removes the tapped button, which must not be used after
    // this.
    if (state == BOX_CLAIMABLE) claimBox(index);
    CUPopupLayer::createGoodsTips(tr("Map_star_gain", box.grade), rewards, tr(TIPS[state]));
}

// Marks the box before the request goes out, so another tap finds it claimed and sends no second
// one. The request names the map by its code and the box by its index, counted from 0.
void MapTopBarLayer::claimBox(int box) {
    SimpleAudioEngineHelper::broadcastEffectMusic("Audio/precious_reward.mp3");
    boxStates_[mapIndex0_][box] = BOX_CLAIMED;
    setUpStarGradeBtn();
    NetConnect::requestHttp(apiRequest("pushMap", "map_grade_award", {{"map_id", record_.code}, {"gain_type", box}}));
}

void MapTopBarLayer::onShowTopMap() {
    // The ball is a switch: with the selector open, a tap closes it.
    if (auto* selector = map_->getChildByTag<BigMapLayer>(MapScene::SELECTOR)) {
        selector->popBigMap();
    } else {
        map_->coverPages(BigMapLayer::create(false), MapScene::SELECTOR);
    }
}

}  // namespace tarnox
