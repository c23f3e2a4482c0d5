// How the report answers taps: the chests, the routes, the won cards and closing.

#include "battle/BattleReport.h"

#include <algorithm>

#include "Helper/Seams.h"
#include "battle/BattleReportRoutes.h"
#include "battle/rules/Battle.h"
#include "battle/rules/Wrapping.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int TOUCH_PRIORITY = -12;
constexpr float FLIP_SECONDS = 0.5f;
constexpr Size FLIP_CARD_SIZE{100, 100};

/// What a turning chest tells the report when it is done.
enum ChestNumber { PICKED_CHEST, OTHER_CHEST };

int experienceIn(const Dictionary& gain) {
    return gain.getInt("t") == GAIN_EXP ? gain.getInt("v") : 0;
}

Sprite* getPVPResIcon(const Dictionary& gain) {
    const int value = gain.getInt("v");
    const std::string image = gain.getString("i");
    switch (const int type = gain.getInt("t")) {
        case GAIN_CARD: return CUTools::GetIcon(image, 0, value);
        case GAIN_CARD_PIECES: return CUTools::GetPiecesIcon(image, 0, value, gain.getInt("s", -1));
        default: return CUTools::GetResIcon(type, value, image);
    }
}

// Gives the first node under the point as an iterator, which the callers need to erase a chest or
// to work out a card's index.
template <class Nodes>
auto findAt(Nodes& nodes, Point point) {
    return std::ranges::find_if(nodes, [point](const Node* node) { return node->containsWorldPoint(point); });
}

}  // namespace

BattleReport* BattleReport::create(Dictionary result) {
    // Without a running scene there is nothing to attach the report to, and the caller gets null.
    return runningScene() ? runningScene()->addChild(make<BattleReport>(result)) : nullptr;
}

bool BattleReport::init(Dictionary result) {
    result_ = result;
    won_ = result.getBool("iswin");
    gains_ = result.getRecords("gain");
    pvpGains_ = result.getRecords("pvp_gain");
    wonCards_ = result.getRecords("get_card");
    // wrapping::add stands in for +, whose overflow is undefined for signed integers. The sum is
    // paid out in close().
    for (const Dictionary& gain : gains_) expSum_ = wrapping::add(expSum_, experienceIn(gain));

    switch (result.getInt("result_type")) {
        case RESULT_TYPE_PLAIN: setupUnusual(); break;
        case RESULT_TYPE_STAGE: setupStage(); break;
        case RESULT_TYPE_VERSUS: setupVersus(); break;
        default: break;
    }
    if (background_) animation();
    Notifications::observe("LEVELLAYER_DEL", {this, &BattleReport::levelCallback});
    listenForTouches(TOUCH_PRIORITY, true);
    return true;
}

bool BattleReport::touchBegan(const Touch& touch) {
    const Point point = touch.getLocation();
    // A tap is swallowed while a chest turns and after closing, so it can neither pick a second
    // chest nor close twice.
    if (closed_ || chestState_ == ChestState::Turning) return true;
    if (chestState_ == ChestState::Waiting) {
        openChest(point);
    } else if (const auto card = findAt(cardPictures_, point); card != cardPictures_.end()) {
        // cardPictures_ must keep the order of wonCards_, because the picture's index picks the
        // record.
        Seams::showCard(wonCards_[card - cardPictures_.begin()]);
    } else if (const auto route = findAt(routeButtons_, point); route != routeButtons_.end()) {
        gotoScene((*route)->getTag());
    } else {
        proceed();
    }
    return true;
}

// ---- Chests ----

void BattleReport::openChest(Point touch) {
    const auto picked = findAt(chests_, touch);
    if (picked == chests_.end()) return;
    for (Node* light : std::exchange(chestLights_, {})) light->removeFromParent();
    // The picked chest gets gain 0, whichever it is. With three chests and the second one tapped,
    // that one shows gain 0, the first gain 1 and the third gain 2, so pvpGains_ needs an entry
    // for each chest.
    turnChest(**picked, 0, PICKED_CHEST);
    chests_.erase(picked);
    chestState_ = ChestState::Turning;
}

void BattleReport::turnChest(Node& chest, std::size_t gainIndex, int number) {
    const Dictionary& gain = pvpGains_[gainIndex];
    expSum_ = wrapping::add(expSum_, experienceIn(gain));
    Sprite* front = getPVPResIcon(gain);
    addSprite(*front, "Res/battle/pvp_gain_light.png", {.anchor = anchors::BOTTOM_LEFT});

    GainCardSprite* card = GainCardSprite::create(front, Sprite::create("Res/battle/pvp_gain_bg.png"), FLIP_SECONDS);
    place(*this, card, {.at = chest.getPosition() + chest.center()})->setContentSize(FLIP_CARD_SIZE);
    card->setDelegate(this);
    card->setUserData(number);
    card->openCard();
    // Comes last, because the card's position is read from the chest, which may be destroyed here.
    chest.removeFromParent();
}

void BattleReport::OnAniEnd(int number) {
    // The end of the picked card's turn sets off the other chests. If it was the only chest,
    // closing is allowed right away.
    if (number == PICKED_CHEST && !chests_.empty()) {
        std::size_t gainIndex = 0;
        for (Node* chest : std::exchange(chests_, {})) turnChest(*chest, ++gainIndex, OTHER_CHEST);
    } else if (chestState_ != ChestState::Done) {
        allowClosing();
    }
}

// ---- Leaving ----

void BattleReport::gotoScene(int tag) {
    const Dictionary locks = result_.getDictionary("button");
    if (tag == ROUTE_TOWER && locks.getInt("team_lock") == 1) return CUWarning::create(locks.getString("team_tips"));
    // The route tags must run on from ROUTE_MALL in the order of REPORT_ROUTES, since the
    // difference is the index.
    NetConnect::jumpScene(REPORT_ROUTES[tag - ROUTE_MALL]);
}

void BattleReport::proceed() {
    // The won cards come up first if there are any; once their pictures exist, the next tap beside
    // them and the routes closes.
    !wonCards_.empty() && cardPictures_.empty() ? setupShowCard() : close();
}

void BattleReport::close() {
    if (std::exchange(closed_, true)) return;
    playerState().setExp(wrapping::add(playerState().getExp(), expSum_));
    // The experience is added before Level() is asked. If that gives true, the report only hides,
    // and levelCallback() takes it away later.
    CUTools::Level() ? setVisible(false) : leave();

    Dictionary outcome{{"iswin", won_}};
    // Passed on only if the result holds it, so that a listener can tell a missing "ispass" from a
    // false one.
    if (result_.has("ispass")) outcome.set("ispass", result_.getBool("ispass"));
    Notifications::post("BATTLE_CALLBACK", outcome);
}

void BattleReport::levelCallback() {
    // The notice is observed from init() on, so one that comes before closing has to be ignored.
    if (closed_) leave();
}

void BattleReport::leave() {
    Notifications::removeAll(this);
    removeFromParent();
    if (!result_.has("onlyPopSelf")) Director::shared().popScene();
}

}  // namespace tarnox
