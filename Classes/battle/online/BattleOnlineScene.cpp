/*
 * Runs a live battle in which two clients exchange only their card placements. battleStart() opens
 * a half-turn: the player's is closed by startAction() or pushMyHandCardToFight(), which also send
 * it, and the rival's waits until serverDataProcess() has a move for fightDataCb(). asyncFire()
 * plays the steps and then passes the turn on. While scheduled, update() checks the connection,
 * the clocks and the messages. moveOpen_, rivalMoveDue_ and otherMoveDone_ keep a move from being
 * taken twice or too early. Once the opponent counts as offline, the turn methods hand over to
 * BattleScene.
 */
#include "battle/online/BattleOnlineScene.h"

#include <cstdlib>

#include "battle/BattleReport.h"
#include "battle/online/Online.h"
#include "engine/base/Clock.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int Z_LIVE = 1;
/// In the face of the battle's other texts, which the two clients' phrases must not stand apart from.
constexpr TextStyle PHRASE = verdana(26, {30, 15, 5});
constexpr int LAST_WARNING_SECONDS = 5;
// The give-up warning stands this long before end() runs.
constexpr float GIVE_UP_DELAY = 1.5f;
constexpr float PHRASE_SECONDS = 3;
// Four kinds of four phrases fill the 16 places of sayTexts_, so a change here must go with the
// size of that array and with the numbered text keys.
constexpr int PHRASES_PER_KIND = 4;

/// The kinds of phrase, as the option buttons' tags name them.
enum PhraseKind { PHRASE_HI = 1, PHRASE_HURRY, PHRASE_NICE, PHRASE_THREATEN };
// The order follows PhraseKind, here and in OPTION_KEYS: a tag less one is the index, so
// PHRASE_HURRY, tag 2, finds entry 1.
constexpr std::array<const char*, 4> PHRASE_KEYS = {"MSG_HI_", "MSG_HURRY_", "MSG_NICE_", "MSG_THREATEN_"};
constexpr std::array<const char*, 4> OPTION_KEYS = {"LB_HI", "LB_HURRY", "LB_NICE", "LB_THREATEN"};

WeakRef<BattleOnlineScene> instance;

/// A placement's number, when it is an integer within the bounds.
std::optional<int> whole(const Value& value, int low, int high) {
    if (value.type() != Value::Type::Int) return std::nullopt;
    // The bounds are checked on the double, before the cast, because converting a double that does
    // not fit an int is undefined. The number comes from a message, so its size cannot be assumed.
    const double number = value.asDouble();
    if (number < low || number > high) return std::nullopt;
    return static_cast<int>(number);
}

}  // namespace

Scene* BattleOnlineScene::scene(Dictionary match) {
    return sceneOf(create(match));
}

BattleOnlineScene* BattleOnlineScene::create(Dictionary match) {
    return instance = make<BattleOnlineScene>(match);
}

BattleOnlineScene* BattleOnlineScene::getInstance() {
    return instance;
}

bool BattleOnlineScene::init(Dictionary match) {
    for (std::size_t kind = 0; kind < PHRASE_KEYS.size(); ++kind) {
        for (int index = 0; index < PHRASES_PER_KIND; ++index) {
            // Kind 1 with index 2 goes to place 1 * 4 + 2 = 6 and holds the text of MSG_HURRY_3.
            // say() must compute its place in the same way.
            sayTexts_[kind * PHRASES_PER_KIND + index] = tr(std::string(PHRASE_KEYS[kind]) + std::to_string(index + 1));
        }
    }
    if (!startModel(BattleOnline::create(match))) return false;
    // When the rival moves first, its opening move is due before the player has sent anything.
    // Otherwise fightDataToServer() makes the first one due.
    rivalMoveDue_ = !playerMoves_;
    setup();
    startButton_->setBackground(ControlState::Highlighted, "Res/battle/battle_opponent_round.png");
    addTurnBanner();
    addPhrasePanel();
    addMessagePanels();
    addCountdown();
    if (!setupCardBit()) return false;
    initBoss();
    return true;
}

void BattleOnlineScene::addTurnBanner() {
    myTurnBanner_ =
        addSprite(*this, "Res/battle/battle_your_round.png",
                  {.at = Point(screenCenter().x, 0.585f * fieldBackground_->height()), .scale = 0, .z = Z_LIVE});
}

void BattleOnlineScene::addPhrasePanel() {
    sayButton_ = addImageButton(*this, "Res/battle/btn_say_enable.png", {this, &BattleOnlineScene::showSayBtn},
                                ControlButton::DEFAULT_PRIORITY, {.z = Z_LIVE});
    sayButton_->setBackground(ControlState::Highlighted, "Res/battle/btn_say_disable.png");
    sayButton_->setPosition({visibleSize().width - sayButton_->width() / 2, 0.25f * fieldBackground_->height()});

    Point at = sayButton_->getPosition();
    for (int option = static_cast<int>(OPTION_KEYS.size()) - 1; option >= 0; --option) {
        ControlButton* button = makeImageButton("Res/battle/say_panel.png", {this, &BattleOnlineScene::say},
                                                ControlButton::DEFAULT_PRIORITY);
        // The loop runs from the last option to the first, and each place builds on the one
        // before. In button heights from the say button they lie at -1.5, -0.65, 0.2 and 1.05, so
        // the first option ends up on top. They start at scale 0, which is how showSayBtn() hides
        // them.
        at = option == PHRASE_THREATEN - 1 ? at - Point(0.4f * sayButton_->width(), 1.5f * button->height())
                                           : at + Point(0, 0.85f * button->height());
        place(*this, button, {.at = at, .scale = 0, .z = Z_LIVE, .tag = option + 1});
        addLabel(*button, tr(OPTION_KEYS[option]), PHRASE, {.at = button->center()});
        sayOptions_[option] = button;
    }
}

void BattleOnlineScene::addMessagePanels() {
    // The label is a reference to the member pointer, so one call fills both the panel and its
    // label.
    const auto addPanel = [this](double height, Label*& label) {
        Sprite* panel =
            addSprite(*this, "Res/battle/msg_panel.png", {.at = onScreen(0.21, height), .z = Z_LIVE, .visible = false});
        label = addLabel(*panel, "", PHRASE.wrapped(0.8 * panel->width()), {.at = panel->center()});
        return panel;
    };
    myMsgPanel_ = addPanel(0.52, myMsgLabel_);
    otherMsgPanel_ = addPanel(0.83, otherMsgLabel_);
}

void BattleOnlineScene::addCountdown() {
    Sprite& board = *fieldBackground_;
    countDownPanel_ = addSprite(board, "Res/battle/battle_count_down_panel.png");
    // Just under the start button, whose clock it is.
    countDownPanel_->setPosition(startButton_->getPosition() -
                                 Point(0, (startButton_->height() + countDownPanel_->height()) / 2));
    clockRunning_ = addSprite(*countDownPanel_, "Res/battle/battle_clock_enable.png",
                              {.at = countDownPanel_->at(0.35, 0.5), .visible = false});
    clockIdle_ =
        addSprite(*countDownPanel_, "Res/battle/battle_clock_disable.png", {.at = countDownPanel_->at(0.35, 0.5)});
    countDownLabel_ = addLabel(*countDownPanel_, format("%d", BATTLE_IDLE_MAX_TIME), helvetica(26),
                               {.at = countDownPanel_->at(0.62, 0.5)});
}

BattleOnlineScene::~BattleOnlineScene() {
    Online::destroy();
}

void BattleOnlineScene::onEnter() {
    BattleScene::onEnter();
    // A battle that has ended or is played against the computer has no clock to run and no
    // messages to read.
    if (!battleEnded_ && !offline()) schedule(&BattleOnlineScene::update);
}

void BattleOnlineScene::onExit() {
    BattleScene::onExit();
    Online::destroy();
}

// ---- The turns ----

void BattleOnlineScene::myRoundProcess(Callback<> then) {
    // The banner takes 0.3 + 0.8 + 0.2 = 1.3 seconds, and the turn goes on only after it, through
    // `then`.
    myTurnBanner_->runAction(
        act::sequence({act::scaleTo(0.3f, 1), act::delay(0.8f), act::scaleTo(0.2f, 0), act::call(std::move(then))}));
}

// The callback needs this detour. A member pointer to the virtual initMyHandCard() would call the
// override again and show the banner without end, whereas the qualified call reaches the base
// directly.
void BattleOnlineScene::parentInitMyHandCard() {
    BattleScene::initMyHandCard();
}

void BattleOnlineScene::initMyHandCard() {
    // While this is true, serverDataProcess() keeps an early move in pendingFight_ instead of
    // playing it. battleStart() and asyncFire() set it to false when the wait for the rival
    // begins.
    otherMoveDone_ = true;
    if (playerMoves_) return myRoundProcess({this, &BattleOnlineScene::parentInitMyHandCard});
    BattleScene::initMyHandCard();
}

void BattleOnlineScene::pullMyHandCard() {
    otherMoveDone_ = true;
    BattleScene::pullMyHandCard();
}

void BattleOnlineScene::battleStart() {
    if (battleEnded_) return;
    if (offline()) return BattleScene::battleStart();
    if (!playerMoves_) {
        lockCardDrag();
        otherMoveStart_ = Clock::now();
        otherMoveDone_ = false;
        return;
    }
    myMoveStart_ = Clock::now();
    // This must be set before the automatic move below, since pushMyHandCardToFight() does nothing
    // while the move is closed.
    moveOpen_ = true;
    clockRunning_->setVisible(true);
    clockIdle_->setVisible(false);
    wake(true);
    updateMyData();
    Settings::getBool("TRUSTEESHIP_BATTLE") ? pushMyHandCardToFight() : resetCardDrag();
}

void BattleOnlineScene::startAction() {
    if (offline()) return BattleScene::startAction();
    // The exchange reads and closes the move in one step, so a press of the button and the end of
    // the countdown cannot both commit it.
    if (battleEnded_ || !std::exchange(moveOpen_, false)) return;
    startButton_->setEnabled(false);
    startButton_->setHighlighted(true);
    lockCardDrag();
    fight(true);
    fightDataToServer();
}

void BattleOnlineScene::pushMyHandCardToFight() {
    if (offline()) return BattleScene::pushMyHandCardToFight();
    if (battleEnded_ || !std::exchange(moveOpen_, false)) return;
    // The cards fly to the field before the half-turn is fought, and the countdown must not start it meanwhile.
    myMoveStart_ = 0;
    BattleScene::pushMyHandCardToFight();
    fightDataToServer();
}

void BattleOnlineScene::stopClocks() {
    // Zero means that a clock is off: idleTime() then returns -1 and otherIdleTime() false.
    myMoveStart_ = otherMoveStart_ = 0;
    clockIdle_->setVisible(true);
    clockRunning_->setVisible(false);
    countDownLabel_->setColor(palette::WHITE);
    countDownLabel_->setString(format("%d", BATTLE_IDLE_MAX_TIME));
}

void BattleOnlineScene::fight(bool playerMoves) {
    stopClocks();
    BattleScene::fight(playerMoves);
}

void BattleOnlineScene::asyncFire() {
    if (offline()) return BattleScene::asyncFire();
    // As long as playNextStep() returns true there is nothing to hand over. After that the turn
    // passes on: following the player's half-turn the wait for the rival starts, and following the
    // rival's the banner leads to the player's next cards.
    if (battleEnded_ || playNextStep()) return;
    if (ringPlayback_) return battleStart();
    if (playerMoves_) {
        otherMoveStart_ = Clock::now();
        otherMoveDone_ = false;
        return;
    }
    myRoundProcess({this, &BattleOnlineScene::pullMyHandCard});
}

void BattleOnlineScene::fightDataToServer() {
    rivalMoveDue_ = true;
    Online* online = Online::instance();
    if (!online) return;
    online->sendData(PvpMessage::fight(playerState().getUid(), online->getFightUid(), model().getMyPushCards()));
}

void BattleOnlineScene::fightDataCb(const std::vector<Value>& fight) {
    Placements& received = model().getEnemyPushCards();
    // The placements of the rival's previous half-turn must not mix with the new ones.
    received.clear();
    for (const Value& item : fight) {
        const Dictionary placement = item.asDictionary();
        const std::optional<int> hand = whole(placement.get("h"), 0, BATTlE_HAND_CARD_COUNT - 1);
        const std::optional<int> slot = whole(placement.get("s"), FIRST_LANE, SIDE_SLOT);
        // An entry that is no integer or lies out of range is skipped, and the others still count.
        // If a hand index comes twice, the later slot replaces the earlier.
        if (hand && slot) received[*hand] = *slot;
    }
    otherMoveDone_ = true;
    otherMoveStart_ = 0;
    pullEnemyHandCard();
}

// ---- Every frame ----

int BattleOnlineScene::idleTime() const {
    if (myMoveStart_ == 0) return -1;
    const auto elapsed = static_cast<int>(Clock::now() - myMoveStart_);
    // One number carries two meanings. Up to the limit it is the time left, beyond it the time
    // elapsed, which is then larger than the limit. With a limit of 30, 10 seconds give 20, 30
    // give 0 and 31 give 31. update() tells the cases apart by comparing with the limit.
    return elapsed > BATTLE_IDLE_MAX_TIME ? elapsed : BATTLE_IDLE_MAX_TIME - elapsed;
}

void BattleOnlineScene::idleCountDown(int seconds) {
    if (seconds > 0) {
        countDownLabel_->setString(format("%d", seconds));
        if (seconds <= LAST_WARNING_SECONDS) countDownLabel_->setColor(palette::RED);
        return;
    }
    // At zero the countdown makes the move for the player, with the cards as they lie.
    startAction();
}

bool BattleOnlineScene::otherIdleTime() const {
    // The comparison is strict, so a wait of exactly 40 seconds is still in time.
    return otherMoveStart_ != 0 && Clock::now() - otherMoveStart_ > OTHER_IDLE_MAX_TIME;
}

void BattleOnlineScene::update() {
    if (battleEnded_) return unschedule(&BattleOnlineScene::update);
    // A broken connection is handled first, before a clock can commit a move that could no longer
    // be sent.
    if (const Online* online = Online::instance(); online && online->isBroken()) return lostConnection();
    const int left = idleTime();
    // The countdown normally commits the move at zero, so this is reached when the frames skipped
    // that moment, as after a long pause of the program.
    if (left > BATTLE_IDLE_MAX_TIME) return overTimeBreak();
    if (left >= 0) idleCountDown(left);
    if (otherIdleTime()) otherSilent_ = true;
    serverDataProcess();
}

void BattleOnlineScene::serverDataProcess() {
    Online* online = Online::instance();
    if (battleEnded_ || offline() || !online) return;
    // Everything that has come is read, so that phrases cannot hold a move back past the rival's time. A move or a
    // surrender ends the reading: what follows it waits for the next frame.
    for (int read = 0; read < ONLINE_MESSAGES_PER_FRAME; ++read) {
        const std::optional<Dictionary> message = online->receiveData();
        if (!message) break;
        const int cmd = message->getInt("cmd");
        if (cmd == PVP_CMD_GIVEUP) return opponentGaveUp();
        if (cmd == PVP_CMD_SAY && message->typeOf("say") == Value::Type::Text) {
            showSayMsg(message->getString("say"), false);
        }
        // Anything but an array is no move, and the wait goes on. A move that comes before the half-turn that it
        // answers has been played is held until then.
        if (cmd == PVP_CMD_FIGHT && message->typeOf("fight") == Value::Type::Array) {
            // A move that is not due is dropped, but the reading goes on, so a message behind it
            // is still seen in this frame.
            if (!std::exchange(rivalMoveDue_, false)) continue;
            pendingFight_ = message->getArray("fight");
            break;
        }
    }
    // A held move stays in pendingFight_ over as many frames as it takes until the rival's turn is
    // open.
    if (otherMoveDone_) return;
    if (pendingFight_ && !otherSilent_) {
        const std::vector<Value> fight = std::move(*pendingFight_);
        // Moving the vector out leaves the optional engaged, so without the reset the same move
        // would count as pending again in the next frame.
        pendingFight_.reset();
        fightDataCb(fight);
    } else if (pendingFight_) {
        // The rival did move, but only after its time had run out. The match ends here, whereas a
        // rival with no move at all is replaced by the computer below.
        overTimeBreak();
    } else if (otherSilent_) {
        fallBackToLocalPlay();
    }
}

void BattleOnlineScene::opponentGaveUp() {
    // With update() off, no clock or message can interfere before the delayed end(). The outcome
    // is written to the model first because sendBattleResult() reads it from there.
    unschedule(&BattleOnlineScene::update);
    moveOpen_ = false;
    stopClocks();
    lockCardDrag();
    model().setBattleOver(true);
    model().setBattleWin(true);
    model().setBattlePass(true);
    runAction(act::sequence({act::call(this, &BattleOnlineScene::giveupWarning), act::delay(GIVE_UP_DELAY),
                             act::call(this, &BattleOnlineScene::end)}));
}

void BattleOnlineScene::fallBackToLocalPlay() {
    CUWarning::create(tr("Break_Auto_Fight"));
    unschedule(&BattleOnlineScene::update);
    Online::destroy();
    // This comes before pullEnemyHandCard(), so that the turn methods called from then on see the
    // opponent as offline and take the branch of BattleScene.
    model().setOpponentOffline(true);
    pullEnemyHandCard();
}

void BattleOnlineScene::lostConnection() {
    // The popup of the connection leads back to the lobby; until then neither side plays on and nothing is reported.
    unschedule(&BattleOnlineScene::update);
    moveOpen_ = false;
    stopClocks();
    stopBattle();
}

// Two cases lead here: the player's own clock ran past its limit, or the rival's move came too
// late. No result is sent, and closing the popup leaves the match whichever answer is given.
void BattleOnlineScene::overTimeBreak() {
    unschedule(&BattleOnlineScene::update);
    Online::destroy();
    stopBattle();
    CUPopupLayer::create({this, [](bool) { Online::backScene(); }}, tr("Over_Time_Break"));
}

// ---- Phrases ----

void BattleOnlineScene::showSayBtn() {
    const bool open = !sayButton_->isSelected();
    sayButton_->setSelected(open);
    sayButton_->setHighlighted(open);
    for (ControlButton* option : sayOptions_) {
        // An opening animation that is still running would otherwise scale the option up again
        // after it was closed.
        option->stopAllActions();
        if (!open) {
            option->setScale(0);
            continue;
        }
        option->runAction(act::sequence({act::scaleTo(0.2f, 1), act::scaleTo(0.04f, 0.7f), act::scaleTo(0.04f, 1)}));
    }
}

void BattleOnlineScene::say(Node* option) {
    // The options were open when one was pressed, so this toggle closes them.
    showSayBtn();
    Clock::seedRandom();
    const int index = static_cast<int>(lrand48() % PHRASES_PER_KIND);
    const int kind = option->getTag();
    if (kind < PHRASE_HI || kind > PHRASE_THREATEN) return;
    const std::string& phrase = sayTexts_[(kind - 1) * PHRASES_PER_KIND + index];
    showSayMsg(phrase, true);
    Online* online = Online::instance();
    if (offline() || battleEnded_ || !online) return;
    online->sendData(PvpMessage::say(playerState().getUid(), online->getFightUid(), phrase));
}

void BattleOnlineScene::showSayMsg(const std::string& text, bool mine) {
    Sprite* panel = mine ? myMsgPanel_ : otherMsgPanel_;
    // A panel shows one phrase at a time. A phrase that comes within the three seconds is not
    // shown, so the running timer never hides a newer text early.
    if (panel->isVisible()) return;
    (mine ? myMsgLabel_ : otherMsgLabel_)->setString(text);
    panel->setVisible(true);
    panel->runAction(
        act::sequence({act::delay(PHRASE_SECONDS), act::call(this, [this, panel] { hideSayPanel(panel); })}));
}

void BattleOnlineScene::hideSayPanel(Node* panel) {
    panel->setVisible(false);
}

void BattleOnlineScene::giveupWarning() {
    CUWarning::create(tr("Other_Give_Up"));
}

// ---- The end ----

void BattleOnlineScene::capitulateConfirm(bool confirmed) {
    if (confirmed && !battleEnded_) {
        // The defeat is recorded before the base class goes on, and the rival is told only while
        // it still takes part.
        model().setBattleOver(true);
        model().setBattleWin(false);
        model().setBattlePass(false);
        Online* online = Online::instance();
        if (!offline() && online) online->sendData(PvpMessage::giveUp(playerState().getUid(), online->getFightUid()));
    }
    BattleScene::capitulateConfirm(confirmed);
}

void BattleOnlineScene::end() {
    unschedule(&BattleOnlineScene::update);
    // Only a call for which stopBattle() returns true goes on to report the result.
    if (!stopBattle()) return;
    stopClocks();
    sendBattleResult();
}

void BattleOnlineScene::sendBattleResult() {
    // The connection may be gone already, after a fall back to local play or a failed attempt, so
    // each attempt begins with create(). On failure the popup calls this method again, and the
    // report opens only once the result has been sent.
    Online* online = Online::create();
    if (!online->sendOnce(PvpMessage::winLost(playerState().getUid(), model().getBattleWin()))) {
        Online::destroy();
        CUPopupLayer::create({this, [this](bool) { sendBattleResult(); }}, tr("Net_Excpetion"));
        return;
    }
    // Nothing more is said in this match, so a server that goes away now must not interrupt the report.
    Online::destroy();
    battleResult_ = model().getBattleGain();
    BattleReport::create(battleResult_);
}

}  // namespace tarnox
