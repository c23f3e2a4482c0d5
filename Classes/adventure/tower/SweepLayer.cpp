/*
 * Runs a tower sweep from the question of how many floors to the prize. sweepStepOne asks,
 * sweepInputCall sends the number, and sweepStepTwo shows the running panel and starts a tick
 * every second. downCount moves the floors along until finish closes the panel and sweepStepThree
 * shows the prize and requests the award; recvHonor then refreshes the tower and removes this
 * layer. The running panel hangs in the tower's main panel rather than in this layer, so it has to
 * be removed separately.
 */
#include "adventure/tower/SweepLayer.h"

#include <charconv>

#include "adventure/tower/UnFightScene.h"
#include "engine/base/Numbers.h"
#include "widget/CUTextInput.h"
#include "widget/Countdown.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr Color4 DARK{0, 0, 0, 200};
constexpr int ICON_ESSENCE = GAIN_ESSENCE;
constexpr int ICON_DIAMOND = GAIN_DIAMOND;
constexpr double FLOOR_GAP = 30;

const TextStyle TEXT = verdana(26, palette::LIGHT_BLUE);

/// Only a whole decimal number is sent.
std::optional<int> wholeNumber(std::string_view text) {
    // Parsing must consume the whole text: "12" gives 12 and "007" gives 7, while "12a", " 5",
    // "+5", "-3", an empty text and a number too large for int give nothing.
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || text.front() == '-' || error != std::errc() || end != text.data() + text.size()) return {};
    return number;
}

}  // namespace

SweepLayer* SweepLayer::create() {
    return make<SweepLayer>();
}

bool SweepLayer::init() {
    // Without a tower mainPanel_ stays null; sweepStepTwo then does nothing, and the prize box is
    // sized by the screen.
    if (UnFightScene* tower = UnFightScene::getInstance()) mainPanel_ = &tower->getMainPanel();
    return true;
}

// ---- The number of floors ----

void SweepLayer::sweepStepOne(int friendNum, int sweepLayer) {
    UnFightScene* tower = UnFightScene::getInstance();
    const Dictionary info = tower ? tower->getReply().getDictionary("team_info") : Dictionary();
    CUTextInput* input = addChild(CUTextInput::create(TEXTINPUT_LEVEL, {this, &SweepLayer::sweepInputCall}));
    input->getTextField()->setString(format("%d", sweepLayer));
    Sprite* panel = input->getPanel();
    const TextStyle style = helveticaBold(22, palette::LIGHT_BLUE).wrapped(0.85 * panel->width());
    addLabel(*panel, tr("UnFight_sweep_desc", 2, info.getInt("team_achieve"), sweepLayer), style,
             {.at = panel->at(0.5, 0.67)});
    addLabel(*panel, tr("UnFight_sweep_help", friendNum, info.getInt("invite_num")), style,
             {.at = panel->at(0.5, 0.37)});
}

void SweepLayer::sweepInputCall(const std::string& text) {
    // The buttons are unlocked before the text is looked at, so a cancelled or unreadable entry
    // does not leave the tower locked. Such an entry sends no request.
    if (UnFightScene* tower = UnFightScene::getInstance()) tower->unLockBtns();
    if (text == CUTextInput::CANCELLED) return;
    if (const std::optional<int> floors = wholeNumber(text)) {
        NetConnect::requestLoading(this, &SweepLayer::sweepStepTwo,
                                   apiRequest("team", "sweep_battle", {{"sweep_layer", *floors}}));
    }
}

// ---- The running sweep ----

void SweepLayer::sweepStepTwo(const Dictionary& reply) {
    UnFightScene* tower = UnFightScene::getInstance();
    if (!tower || !mainPanel_) return;
    const Dictionary info = reply.getDictionary("sweep_info");
    secondsLeft_ = info.getInt("remain_time");
    currentFloor_ = info.getInt("current_layer");
    endFloor_ = info.getInt("end_layer");
    tower->setSweeping(true);
    tower->setRunningSweep(this);

    Node& main = *mainPanel_;
    // A repeated call replaces the panel of the earlier one.
    if (runningPanel_) runningPanel_->removeFromParent();
    runningPanel_ = ColorLayer::create(DARK, {0.7 * main.width(), 0.55 * main.height()});
    place(main, runningPanel_.get(), {.at = main.at(0.1, 0.208), .z = UnFightScene::SWEEP_Z});
    Node& panel = *runningPanel_;
    addLabel(panel, tr("UnFight_sweep_time"), TEXT, {.at = panel.at(0.5, 0.86)});
    timeLabel_ = addLabel(panel, "", verdana(40, palette::LIGHT_BLUE), {.at = panel.at(0.5, 0.68)});

    Node* floors = place(panel, Node::create(), {.at = panel.at(0.5, 0.46)});
    Label* start = addLabel(*floors, tr("UnFight_sweep_floor"), TEXT, {.anchor = anchors::LEFT});
    currentLabel_ = addLabelAfter(*start, "", verdana(38, palette::LIGHT_BLUE), FLOOR_GAP);
    Label* middle = addLabelAfter(*currentLabel_, tr("UnFight_sweep_floor_mid"), TEXT, FLOOR_GAP);
    endLabel_ = addLabelAfter(*middle, "", verdana(38, palette::LIGHT_BLUE), FLOOR_GAP);
    addLabelAfter(*endLabel_, tr("UnFight_sweep_floor_end"), TEXT, FLOOR_GAP);
    showFloors();
    // The row of labels begins at the panel's middle and grows to the right, so it is moved back
    // by half of where its last label ends: an end at 300 shifts it 150 to the left.
    floors->setPositionX(floors->getPositionX() - rightOf(*floors->getChildren().back()).x / 2);

    Label* gain =
        addLabel(panel, tr("UnFight_sweep_can_gain"), TEXT, {.at = panel.at(0.08, 0.18), .anchor = anchors::LEFT});
    // Tracks what the next icon stands beside: the diamonds follow the essence if there is any,
    // otherwise the caption itself.
    Node* last = gain;
    if (info.getInt("essence") >= 1) {
        last = place(panel, CUTools::GetResIcon(ICON_ESSENCE, info.getInt("essence")),
                     {.at = rightOf(*last, 20), .anchor = anchors::LEFT, .scale = 0.8});
    }
    if (info.getInt("diamond") >= 1) {
        place(panel, CUTools::GetResIcon(ICON_DIAMOND, info.getInt("diamond")),
              {.at = rightOf(*last, 20), .anchor = anchors::LEFT, .scale = 0.8});
    }
    showTime();

    tower->updateTitle(currentFloor_);
    tower->lockBtns();
    // The tower gets the info before finish can run, because finish takes the prize from the
    // tower's reply and not from a member here.
    tower->setSweepInfo(info);
    // A sweep that is already over pays at once.
    if (secondsLeft_ <= 0) return finish();
    schedule(&SweepLayer::downCount, 1.0f);
}

void SweepLayer::showTime() {
    const auto [hours, minutes, seconds] = splitTime(secondsLeft_);
    timeLabel_->setString(format("%02d:%02d:%02d", hours, minutes, seconds));
}

void SweepLayer::showFloors() {
    currentLabel_->setString(format("%d", currentFloor_));
    endLabel_->setString(format("%d", endFloor_));
}

void SweepLayer::downCount() {
    --secondsLeft_;
    showTime();
    // A floor is completed when the remaining time reaches a multiple of SECONDS_PER_FLOOR or runs
    // out; other ticks only redraw the clock. If a floor took 30 seconds, the ticks that leave 60,
    // 30 and 0 would count.
    if (secondsLeft_ > 0 && secondsLeft_ % SECONDS_PER_FLOOR != 0) return;
    currentFloor_ = addSaturating(currentFloor_, 1);
    showFloors();
    if (UnFightScene* tower = UnFightScene::getInstance()) tower->updateTitle(currentFloor_);
    // Either condition ends the sweep: the end floor is reached or no time is left. At 30 seconds
    // a floor, going from 4 to 6 with 60 seconds left shows 5 at 30 and finishes with 6 at 0.
    if (currentFloor_ != endFloor_ && secondsLeft_ > 0) return;
    finish();
}

void SweepLayer::finish() {
    // Stopping the tick first keeps downCount from running on a panel that is about to go. finish
    // may also be called before any tick was scheduled, for a sweep that is already over.
    unschedule(&SweepLayer::downCount);
    UnFightScene* tower = UnFightScene::getInstance();
    if (tower) {
        tower->setSweeping(false);
        tower->setRunningSweep(nullptr);
    }
    // The member is emptied as the panel is removed, so a later check finds no panel to remove
    // again.
    if (runningPanel_) std::exchange(runningPanel_, nullptr)->removeFromParent();
    sweepStepThree(tower ? tower->getReply().getDictionary("sweep_info") : Dictionary());
}

// Drops the sweep's display without showing a prize or requesting the award.
void SweepLayer::discard() {
    if (runningPanel_) std::exchange(runningPanel_, nullptr)->removeFromParent();
    removeFromParent();
}

// ---- The prize ----

void SweepLayer::sweepStepThree(const Dictionary& sweepInfo) {
    const Size panel = mainPanel_ ? mainPanel_->getContentSize() : visibleSize();
    Node* content = makeBox({0.6 * panel.width, 0.4 * panel.height});
    addLabel(*content, tr("UnFight_sweep_all_gain"), verdana(30, palette::LIGHT_BLUE), {.at = content->at(0.5, 0.8)});
    std::vector<Node*> icons;
    if (sweepInfo.getInt("essence") > 0)
        icons.push_back(CUTools::GetResIcon(ICON_ESSENCE, sweepInfo.getInt("essence")));
    if (sweepInfo.getInt("diamond") != 0)
        icons.push_back(CUTools::GetResIcon(ICON_DIAMOND, sweepInfo.getInt("diamond")));
    for (std::size_t index = 0; index < icons.size(); ++index) {
        // Icons are spread evenly around the middle, 0.3 apart: one stands at 0.5, two at 0.35 and
        // 0.65. With no icons the loop body never runs, so the unsigned size() - 1 is not
        // evaluated at zero.
        const double x = 0.5 + (static_cast<double>(index) - (icons.size() - 1) / 2.0) * 0.3;
        place(*content, icons[index], {.at = content->at(x, 0.35)});
    }
    CUPopupLayer::create(tr("UnFight_sweep_prize"), content);
    if (UnFightScene* tower = UnFightScene::getInstance()) tower->unLockBtns();
    // The popup shows the amounts from the sweep info; the award's own reply is used only to bring
    // the tower up to date.
    NetConnect::requestLoading(this, &SweepLayer::recvHonor, apiRequest("team", "sweep_award"));
}

void SweepLayer::recvHonor(const Dictionary& reply) {
    UnFightScene* tower = UnFightScene::getInstance();
    if (!tower) return;
    tower->updateTitle(reply.getDictionary("team_info").getInt("team_layer"));
    tower->setSweeping(false);
    tower->refresh();
    // Removal comes last, since this layer may be destroyed by it and must not be used afterwards.
    removeFromParent();
}

}  // namespace tarnox
