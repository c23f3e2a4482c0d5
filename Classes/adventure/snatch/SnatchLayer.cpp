/*
 * Shows one relic with its skills, its nine pieces and a cool-down, and sends the requests to
 * compose it or to find opponents for a piece. What is drawn comes from record_, so a refresh
 * replaces the record and then rebuilds the countdown and the panel. While the list of opponents
 * is open this layer stays beneath it without a bottom bar, and SnatchHolyLayer restores it on
 * return. The list screen is looked up on each use, because it may no longer exist.
 */
#include "adventure/snatch/SnatchLayer.h"

#include "Helper/Seams.h"
#include "adventure/snatch/PiecesLayer.h"
#include "adventure/snatch/SnatchHolyLayer.h"
#include "adventure/snatch/SnatchScene.h"
#include "widget/BottomBar.h"
#include "widget/Card.h"
#include "widget/Kit.h"
#include "widget/LockNode.h"
#include "widget/SideButtons.h"

namespace tarnox {
namespace {

constexpr int PANEL_Z = 1;
constexpr int BOTTOM_BAR_Z = 10;
constexpr int MAX_SKILLS = 3;
constexpr int SKILL_CLOSED = 10;

/// Minutes and seconds, as the cool-down shows them while it runs.
std::string intToTime(int seconds) {
    return format("%d:%d", seconds / 60, seconds % 60);
}

}  // namespace

SnatchLayer* SnatchLayer::create(Dictionary record) {
    return make<SnatchLayer>(record);
}

bool SnatchLayer::init(Dictionary record) {
    record_ = record;
    show();
    return true;
}

void SnatchLayer::show() {
    addSubPageBackground(*this);
    // The board and, below, the time label must exist before the countdown starts and the panel is
    // filled, since those steps use them without a check.
    board_ = addSprite(*this, "Res/snatch/relic_board.png", {.at = onScreen(0.46, 0.56)});
    addBottomBar();
    setupButtons();
    setupCoolTime();
    startCountdown();
    setupDetailPanel();
}

void SnatchLayer::addBottomBar() {
    // SnatchHolyLayer calls this again on its way back, so a bar that is still there is kept and
    // not doubled.
    if (bottomBar_) return;
    bottomBar_ = addChild(BottomBar::create({this, &SnatchLayer::onBack}), BOTTOM_BAR_Z);
}

void SnatchLayer::setupButtons() {
    addTaggedSideButtons(
        *this, {this, &SnatchLayer::buttonAction},
        {{"Res/btn/common_btn_icon_compose.png", COMPOSE}, {"Res/btn/common_btn_icon_snatch.png", SNATCH}});
}

void SnatchLayer::setupCoolTime() {
    Sprite* box = addSprite(*this, "Res/common/common_right_top_type_b.png",
                            {.at = onScreen(1, 1), .anchor = anchors::TOP_RIGHT});
    Label* caption = addLabel(*box, tr("Snatch_cool_time"), verdana(20, palette::LIGHT_BLUE),
                              {.at = box->at(0.08, 0.84), .anchor = anchors::LEFT});
    timeLabel_ = addLabelAfter(*caption, "00:00", verdana(20, palette::GREEN), 8);
}

// ---- The cool-down ----

void SnatchLayer::startCountdown() {
    // Used for the first display and after each refresh, so leftovers of the previous countdown
    // are cleared before the new seconds run.
    secondsLeft_ = record_.getInt("time");
    cooling_ = false;
    timeLabel_->setString("00:00");
    timeLabel_->setColor(palette::GREEN);
    schedule(&SnatchLayer::cutDownTime, 1.0f);
}

void SnatchLayer::cutDownTime() {
    // The test comes before the decrement, so a time of 2 shows one second left, then zero, and
    // only the third tick stops the timer and allows composing. A time of 0 or less ends on the
    // first tick.
    if (secondsLeft_ <= 0) {
        unschedule(&SnatchLayer::cutDownTime);
        timeLabel_->setString("00:00");
        timeLabel_->setColor(palette::GREEN);
        cooling_ = false;
        return;
    }
    --secondsLeft_;
    timeLabel_->setString(intToTime(secondsLeft_));
    timeLabel_->setColor(palette::RED);
    cooling_ = true;
}

// ---- The panel ----

void SnatchLayer::setupDetailPanel() {
    // The panel is rebuilt after each refresh; without this the new texts would be drawn over the
    // old ones.
    if (panel_) panel_->removeFromParent();
    // The box has the board's size, so fractions of the panel and of the board name the same
    // spots.
    panel_ = place(*board_, makeBox(board_->getContentSize()), {.at = board_->center(), .z = PANEL_Z});
    addLabel(*panel_, record_.getString("name"), verdana(30), {.at = panel_->at(0.74, 0.93)});
    place(*panel_, CUTools::GetStars(record_.getInt("quality"), "Res/snatch/snath_star.png"),
          {.at = panel_->at(0.66, 0.84)});
    setupSkills(*panel_);
    // The pieces hang on the board and not on the panel, so removing the panel does not remove
    // them; setupPieces() clears its own.
    setupPieces();
}

void SnatchLayer::setupSkills(Node& panel) {
    Node* skills = place(panel, makeBox({0.44 * panel.width(), 0.62 * panel.height()}), {.at = panel.at(0.745, 0.4)});
    int row = 0;
    for (const Dictionary& skill : record_.getRecords("skill")) {
        // The box has room for three rows, and further skills in the record are left out.
        if (row == MAX_SKILLS) break;
        // The y axis points up, so the first skill gets the highest row: rows 0, 1 and 2 start at
        // 0.72, 0.36 and 0 of the box's height.
        const double y = (2 - row++) * 0.36 * skills->height();
        Sprite* frame = addSprite(*skills, Card::skillFrameImage(skill, record_.getInt("color")),
                                  {.at = Point(0.12 * skills->width(), y + 0.17 * skills->height()), .scale = 0.55});
        if (const std::string icon = skill.getString("icon"); !icon.empty()) {
            addSprite(*frame, format("skill/%s.png", icon), {.at = frame->center()});
        }
        addLabel(*skills, format("[%s]", skill.getString("name")), verdana(18),
                 {.at = Point(frame->getPositionX(), y + 0.02 * skills->height())});
        const TextStyle description =
            verdana(18).boxed({0.7 * skills->width(), 0.3 * skills->height()}, Align::Left, VAlign::Center);
        addLabel(*skills, skill.getString("desc"), description,
                 {.at = Point(0.27 * skills->width(), y + 0.15 * skills->height()), .anchor = anchors::LEFT});
        // A closed skill keeps its icon and text, and gains a lock over the frame and a red line
        // with the level it needs.
        if (skill.getInt("isopen") == SKILL_CLOSED) {
            addSprite(*skills, "Res/common/common_btn_locked.png", {.at = frame->getPosition(), .scale = 0.5});
            addLabel(*skills, tr("Snatch_skill_open_limit", skill.getString("needopenlvl")), verdana(18, palette::RED),
                     {.at = Point(0.27 * skills->width(), y + 0.3 * skills->height()), .anchor = anchors::LEFT});
        }
    }
}

void SnatchLayer::setupPieces() {
    // The old grid must go first, because snatchBtnAction() finds the pieces by this tag. The new
    // grid selects afresh, so an earlier choice is not kept.
    board_->removeChildByTag(PIECES_TAG);
    place(*board_,
          PiecesLayer::create(format("Res/card/big/c%d-1.png", record_.getInt("id")), record_.getInts("artifact")),
          {.at = board_->at(0.28, 0.49), .z = PANEL_Z, .tag = PIECES_TAG});
}

// ---- Handlers ----

void SnatchLayer::buttonAction(Node* sender) {
    if (sender->getTag() == COMPOSE) return composeArtifact();
    if (sender->getTag() == SNATCH) return snatchBtnAction();
}

Dictionary SnatchLayer::artifactRequest(std::string_view action, Dictionary parameters) const {
    // Composing and searching both pass through here, so that during the guide each of them
    // carries the mark.
    if (Seams::isGuide()) parameters.set("guide", "guide");
    return apiRequest("artifact", action, parameters);
}

void SnatchLayer::composeArtifact() {
    if (cooling_) return CUWarning::create(tr("Snatch_cool_time_note"));
    const std::vector<int> counts = record_.getInts("artifact");
    const bool whole =
        counts.size() >= PiecesLayer::PIECES &&
        std::all_of(counts.begin(), counts.begin() + PiecesLayer::PIECES, [](int count) { return count >= 1; });
    if (!whole) return CUWarning::create(tr("Snatch_pieces_merge_note"));
    NetConnect::requestLoading(this, &SnatchLayer::onMergeCallBack,
                               artifactRequest("make_artifact", {{"card_id", record_.getInt("id")}}));
}

void SnatchLayer::snatchBtnAction() {
    auto* pieces = board_->getChildByTag<PiecesLayer>(PIECES_TAG);
    if (!pieces) return;
    // The selected piece, counted from 1, is sent as it is; the reply then returns to
    // onSnatchCallBack().
    NetConnect::requestLoading(
        this, &SnatchLayer::onSnatchCallBack,
        artifactRequest("matching_user_list", {{"artifact_card_id", record_.getInt("id")},
                                               {"artifact_card_sort", pieces->getSelectIndex()}}));
}

void SnatchLayer::onBack() {
    SnatchScene* list = SnatchScene::getInstance();
    // Once removed, this layer may be gone, so only the local pointer is used from here on.
    removeFromParent();
    if (!list) return;
    list->loadEnableStatus();
    list->updateUIEx();
}

// ---- Replies ----

void SnatchLayer::onMergeCallBack(const Dictionary& reply) {
    SnatchScene* list = SnatchScene::getInstance();
    removeFromParent();
    // The list is refreshed before the new card is shown, and skipped if its screen has closed.
    if (list) list->updateUI();
    Seams::showCard(reply);
}

void SnatchLayer::onSnatchCallBack(const Dictionary& reply) {
    auto* pieces = board_->getChildByTag<PiecesLayer>(PIECES_TAG);
    SnatchScene* list = SnatchScene::getInstance();
    // When nobody can be fought, or the list that would hold the opponents is gone, a warning
    // appears and the pieces stay usable.
    if (reply.getDictionary("artifact").getInt("is_user") == 0 || !list) {
        CUWarning::create(tr("Snatch_pieces_null"));
        if (pieces) pieces->setPiecesLayerTouchEnable(true);
        return;
    }
    // The opponents are laid over this layer, so the pieces beneath must stop taking touches.
    if (pieces) pieces->setPiecesLayerTouchEnable(false);
    // Clearing the tag first keeps at most one list of opponents on the scene.
    list->removeChildByTag(SnatchScene::OPPONENTS_TAG);
    list->addChild(SnatchHolyLayer::create(reply), SnatchScene::OVERLAY_Z, SnatchScene::OPPONENTS_TAG);
    // The pointer is emptied along with the removal, because addBottomBar() builds a new bar only
    // when it is null.
    if (bottomBar_) removeChild(std::exchange(bottomBar_, nullptr));
    Seams::resumeGuide(getParent());
}

void SnatchLayer::updateUI() {
    NetConnect::requestHttp(this, &SnatchLayer::updateUICallBack, apiRequest("artifact", "artifact_list"));
}

void SnatchLayer::updateUICallBack(const Dictionary& reply) {
    const SnatchScene* list = SnatchScene::getInstance();
    if (!list) return;
    // The reply covers all relics, so the entry at the list's selected position becomes the new
    // record. Until it arrives, the old record stays on show.
    record_ = reply.getArrayItem("artifact", list->getSelectItemTag());
    startCountdown();
    setupDetailPanel();
}

void SnatchLayer::onExit() {
    LockNode::unlock();
}

}  // namespace tarnox
