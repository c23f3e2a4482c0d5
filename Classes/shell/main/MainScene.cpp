/*
 * Runs the player's home screen, from which the other parts of the game are reached. init builds
 * the fixed elements once, then copies the player's state into them; each USERDATASYNC
 * notification repeats that copying through syncData. Elements that depend on the state, such as
 * the sacrifice, guild, login gift and day task buttons, are created when first needed, and their
 * member pointers are null until then. The building order matters, because later elements take
 * their places from earlier ones and updateData writes through pointers that setup and setupButton
 * fill. Reminders follow shortly after each entry, outside the guide.
 */
#include "shell/main/MainScene.h"

#include <algorithm>

#include "Helper/CUAdapter.h"
#include "Helper/SdkReport.h"
#include "cards/growth/StrengScene.h"
#include "engine/base/Clock.h"
#include "engine/base/Numbers.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/AtlasLabel.h"
#include "engine/scene/ProgressTimer.h"
#include "shell/main/BindAccountLayer.h"
#include "shell/main/GameAnnouncementLayer.h"
#include "shop/rewards/DaysLoginLayer.h"
#include "social/ticker/PigLayer.h"
#include "widget/BottomBar.h"
#include "widget/Information.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int PRIORITY = -1;
constexpr int AVATAR_TAG = 100;
// Below the panel, which has the default order 0, so the panel's frame is drawn over the portrait;
// the city lies lower still.
constexpr int AVATAR_Z = -1;
constexpr int CITY_Z = -5;
constexpr int CALENDAR_Z = 3;
constexpr int NOTICE_Z = 10;
constexpr int NOTICE_TAG = 1;
constexpr int BIND_TAG = 1537;
constexpr int GIFT_ICON_TAG = 1001;
constexpr int GIFT_TITLE_TAG = 1002;
constexpr int GIFT_REWARD_TAG = 1003;
constexpr int DAY_TASK_TAG = 1004;
constexpr int ROCKING_TAG = 7;
constexpr int BIND_FROM_LEVEL = 5;
constexpr float AVATAR_SIZE = 90;
constexpr float BADGE_SCALE = 0.7f;
constexpr float REMINDER_DELAY = 0.5f;
/// A reminder that has been shown waits this long, in seconds, before it is offered again.
constexpr long REMINDER_PAUSE = 3600;
constexpr Color YELLOW{255, 255, 0};

/// The bits of "user_bounced_tips".
enum Bounce { DRAW_CARD = 0x1, EVOLUTION = 0x2, BREAKTHROUGH = 0x4, ADD_CARD = 0x8, FORCED_LOGOUT = 0x10 };

/// What a reminder leads to: a route, or the growth hub, which needs no request.
enum Reminder { REMIND_NONE = 0, REMIND_GROWTH = 2, REMIND_CARDS = 5, REMIND_MALL = 7, REMIND_LOGOUT = 16 };

// Ties a bit of the server's mask to the place a confirmed popup leads to, the name used in the
// settings keys, and the text to translate.
struct ReminderKind {
    Bounce bit;
    Reminder target;
    const char* name;
    const char* text;
};

// The order is the order of precedence: popupJudge offers the first one that is due and stops
// there.
constexpr ReminderKind REMINDERS[] = {
    {DRAW_CARD, REMIND_MALL, "DRAW_CARD", "Boot_mainTips1"},
    {EVOLUTION, REMIND_GROWTH, "EVOLUTION", "Boot_mainTips2"},
    {BREAKTHROUGH, REMIND_GROWTH, "BREAKTHROUGH", "Boot_mainTips3"},
    {ADD_CARD, REMIND_CARDS, "ADD_CARD", "Boot_mainTips4"},
};

/// The map button's title icon by the event of the moment.
constexpr std::string_view MAP_ICONS[] = {
    "Res/btn/main_btn_map.png",
    "Res/btn/home_boss_emerge_type_a.png",
    "Res/btn/festival_button.png",
    "Res/btn/monster_button.png",
};

// Indexed by BUTTONTYPE, like LOCK_TIPS and featureButtons_. A new button type has to be entered
// at the same position in both tables.
constexpr std::string_view LOCK_KEYS[] = {"user_map_lock", "user_upgrade_lock", "user_snatch_lock", "user_arena_lock",
                                          "user_team_lock"};
/// The map and the upgrade have no lock message, so they open whatever their flags say.
constexpr std::string_view LOCK_TIPS[] = {"", "", "user_snatch_tips", "user_arena_tips", "user_team_tips"};

// Weak, so it does not keep a hub alive after its scene is gone. Each create replaces it, so it
// stands for the newest hub.
WeakRef<MainScene> instance;

// The pictures come in two variants, and any colour from 2 up shares the second: colour 3 with
// icon "a" gives Res/icon/a-2.png, colour 1 gives Res/icon/a-1.png.
std::string avatarImage() {
    const std::string& icon = playerState().getUserIcon();
    if (icon.empty()) return "Res/main/main_default_avatar.png";
    return format("Res/icon/%s-%i.png", icon, playerState().getUserColor() >= 2 ? 2 : 1);
}

/// The top of the player's panel and portrait. The broadcast bar runs along the top of every screen, so they stand
/// under it: otherwise its line would run across the name and the VIP level, and neither could be read.
float panelTop() {
    return visibleSize().height - PigLayer::sharedPigLayer()->getContentSize().height;
}

Node* addLoopingParticles(Node& parent, std::string_view name, int count, Point at) {
    return place(parent, ParticleHelper::createLoop(name, count), {.at = at});
}

ControlButton* addHubButton(Node& parent, std::string_view image, Callback<Node*, int> tapped, Point at) {
    return addImageButton(parent, image, std::move(tapped), ControlButton::DEFAULT_PRIORITY, {.at = at});
}

// Here the point is a pair of shares of the button's size, not a position in pixels: {0.8, 0.7}
// lies near the upper right corner.
void addBadge(Node& button, NOTIFY_TYPE type, Point at) {
    place(button, Information::create(type), {.at = button.at(at.x, at.y), .scale = BADGE_SCALE});
}

}  // namespace

Scene* MainScene::scene(Dictionary data) {
    return Scene::create(create(data));
}

MainScene* MainScene::create(Dictionary data) {
    return instance = make<MainScene>(data);
}

MainScene* MainScene::getInstance() {
    return instance;
}

bool MainScene::init(Dictionary data) {
    // An own copy of the data the hub was made with. The recharge image and the calendar are
    // decided from it, while everything that follows the player reads playerState() instead.
    userInfo_ = data.getDictionary("user_info").clone();
    isFirstEntry_ = true;

    Notifications::observe("USERDATASYNC", {this, &MainScene::syncData});
    Notifications::observe("NEXT_SCENE", {this, &MainScene::nextScene});
    Notifications::observe("SHARESUCCESS", {this, &MainScene::toGiftBox});
    Notifications::observe("BIND", {this, &MainScene::rebind});
    // A web view left open would lie over the hub, whatever scene had opened it.
    CUAdapter::closeWeb();

    // The next calls depend on this order. setup creates the labels and the avatar area,
    // setupButton the feature buttons; updateData and buttonUnlock use both without checking for
    // null.
    setup();
    setupButton();
    updateData();
    buttonUnlock(playerState().getUserInfo());
    addShareButton();
    addRechargeButton();
    listenForTouches(PRIORITY, true);
    return true;
}

// The route is captured by value, so the callback can outlive this call.
Callback<Node*, int> MainScene::routeTo(TARGETSCENES route) {
    return {this, [route] { NetConnect::pushScene(route); }};
}

// ---- The fixed elements ----

void MainScene::setup() {
    Sprite* city = addSprite(*this, "Res/main/main_home_city.png", {.at = screenCenter(), .z = CITY_Z});
    addLoopingParticles(*city, "effect/particle/main_bg_ball", 3, city->at(0.528, 0.395));
    addLoopingParticles(*city, "effect/particle/main_bg_light", 3, city->at(0.522, 0.66));

    // Comes first because the sacrifice button is placed from avatarArea_. Likewise the bottom bar
    // precedes the login gift, which stands above it, and the login gift precedes the day's task,
    // which stands on the gift.
    setupPanel();
    bottomBar_ = addChild(BottomBar::create());
    setupCorner();
    addSacrificeBtn();
    if (playerState().getMainLoginGiftDIc()) addLoginGiftBtn();
    if (!playerState().getDayTaskTip().empty()) addDayTaskBtn();
    addSignInCalendar();
}

void MainScene::setupPanel() {
    const float top = panelTop();
    panel_ = addSprite(*this, "Res/main/main_panel_left_top.png");
    panel_->setPosition(panel_->width() / 2, top - panel_->height() / 2);

    // Never drawn: it is only the rectangle for the hub's own touch test and for placing the
    // sacrifice and guild buttons. The portrait itself is a separate sprite that updateAvatar
    // replaces.
    avatarArea_ = place(*this, ColorLayer::create({255, 255, 255, 0}, Size(AVATAR_SIZE, AVATAR_SIZE)),
                        {.at = Point(0, top - AVATAR_SIZE), .visible = false});
    levelPackage_ = place(*panel_, ParticleHelper::createLoop("effect/particle/LEVEL_PACKAGE", 3),
                          {.at = Point(35, 110), .visible = false});
    levelGiftBadge_ = place(*panel_, Information::create("!"), {.at = Point(100, 40), .visible = false});

    // The text is a placeholder that updateData overwrites before init returns. The atlas begins
    // at '0' with cells of 22 by 30, so the string has to consist of digits.
    levelDigits_ = place(*panel_, AtlasLabel::create("80", "Res/common/common_number_gold.png", {22, 30}, '0'),
                         {.at = panel_->at(0.297, 0.68), .scale = 0.7});
    diamond_ = addLabel(*panel_, "0", verdana(24), {.at = panel_->at(0.52, 0.477), .anchor = anchors::LEFT});
    gold_ = addLabel(*panel_, "0", verdana(24), {.at = panel_->at(0.835, 0.477), .anchor = anchors::LEFT});

    Sprite* vip =
        addSprite(*panel_, "Res/mall/store/store_label_VIP.png", {.at = panel_->at(0.52, 0.86), .scale = 0.5});
    // The label is centred on its position and drawn at half size. boundingBox includes the scale,
    // so half its width leads to the visible right edge, where the digits begin.
    const Point vipDigitsAt = vip->getPosition() + Point(vip->boundingBox().size.width / 2, 0);
    // Built with the real level rather than a placeholder, because the nickname's place is worked
    // out from the width of these digits.
    vipDigits_ = place(*panel_,
                       AtlasLabel::create(format("%d", playerState().getVipLevel()),
                                          "Res/mall/store/store_number_VIP.png", {39, 58}, '0'),
                       {.at = vipDigitsAt, .anchor = anchors::LEFT, .scale = 0.5});
    const Point nicknameAt = vipDigitsAt + Point(vipDigits_->boundingBox().size.width + 10, 0);
    nickname_ =
        addLabel(*panel_, playerState().getNickname(), verdana(24), {.at = nicknameAt, .anchor = anchors::LEFT});

    expBar_ = place(*panel_, ProgressTimer::create("Res/main/progress.png", ProgressTimer::Type::Bar),
                    {.at = panel_->at(0.657, 0.657)});
    // The midpoint at the left edge and a change rate of 1 across and 0 upwards make the bar grow
    // from left to right at full height.
    expBar_->setMidpoint({0, 0.5});
    expBar_->setBarChangeRate({1, 0});
    addSprite(*panel_, "Res/main/progress_shell.png", {.at = expBar_->getPosition()});
}

void MainScene::setupCorner() {
    addSprite(*this, "Res/main/main_home_icon_bg.png", {.at = onScreen(0.71, 0.9)});
    ControlButton* honour =
        addHubButton(*this, "Res/main/home_honor.png", routeTo(TARGET_ACHIEVEMENT), onScreen(0.785, 0.91));
    addBadge(*honour, NOTIFY_ACHIEVE, {0.8, 0.7});
    ControlButton* activities = addHubButton(*this, "Res/main/home_activation.png", routeTo(TARGET_ACTIVITIES), {});
    // Placed after creation because its own width is part of the sum: its centre lies one honour
    // width plus half its own width to the left of the honour button's centre.
    activities->setPosition(honour->getPositionX() - (honour->width() + activities->width() / 2),
                            honour->getPositionY());
    addBadge(*activities, NOTIFY_ACTIVITY_SUM, {0.8, 0.7});

    addHubButton(*this, "Res/main/home_notice.png", {this, &MainScene::noticeTapped}, onScreen(0.67, 0.53));
    // Added before the present button at the same point, so the glow is drawn behind it. Both stay
    // hidden until updateGifts finds gifts.
    boxParticle_ = addLoopingParticles(*this, "effect/particle/baoxiang", 2, onScreen(0.785, 0.5));
    boxParticle_->setVisible(false);
    presentButton_ =
        addHubButton(*this, "Res/main/main_home_present.png", routeTo(TARGET_LOGIN_GIFT), onScreen(0.785, 0.5));
    presentButton_->setVisible(false);
}

void MainScene::setupButton() {
    const Dictionary info = playerState().getUserInfo();
    const Size screen = visibleSize();
    // Has to run upwards from the map, since each later button is hung under the one before it, at
    // 1.01 button heights, which leaves a gap of a hundredth. The tag set here is what
    // featureTapped switches on.
    for (int type = BUTTON_MAP; type <= BUTTON_UNFIGHT; ++type) {
        const std::string tips = LOCK_TIPS[type].empty() ? std::string() : info.getString(LOCK_TIPS[type]);
        CUButton* button = CUButton::create({this, &MainScene::featureTapped}, static_cast<BUTTONTYPE>(type), tips);
        button->setTag(type);
        if (type == BUTTON_MAP) {
            button->setPosition(screen.width - 0.15 * button->width(), screen.height - 0.01 * button->height());
        } else {
            const Node* previous = featureButtons_[type - 1];
            button->setPosition(previous->getPositionX(), previous->getPositionY() - 1.01 * button->height());
        }
        addChild(button);
        featureButtons_[type] = button;
    }
    addBadge(*featureButtons_[BUTTON_UPGRADE], NOTIFY_STRENGTHEN, {0.3, 0.3});
}

void MainScene::addShareButton() {
    addHubButton(*this, "Res/main/home_share.png", {this, &MainScene::shareTapped}, onScreen(0.67, 0.75));
}

void MainScene::addRechargeButton() {
    // Chosen once, from the data that the hub was made with.
    const bool hasPaid = userInfo_.getInt("user_is_pay") != 0;
    addHubButton(*this, hasPaid ? "Res/main/recharge.png" : "Res/main/first_recharge.png",
                 routeTo(TARGET_DIAMOND_STORE), onScreen(0.78, 0.76));
}

void MainScene::addSacrificeBtn() {
    // Called from setup and again from each update, so it has to do nothing when the button exists
    // already.
    if (sacrificeButton_ || !playerState().getUserSacrificeShow()) return;
    // With the 90 by 90 avatar area this gives x = 0.55 * 90 = 49.5 and a y 0.9 * 90 = 81 below
    // the area's lower edge. buttonUnlock repeats the same sum for the guild button, so a change
    // here has to be made there too.
    const Rect area = avatarArea_->boundingBox();
    ControlButton* sacrifice = addHubButton(*this, "Res/main/home_sacrifice.png", routeTo(TARGET_SACRIFICE),
                                            Point(0.55 * area.size.width, area.origin.y - 0.9 * area.size.height));
    addBadge(*sacrifice, NOTIFY_SACRIFICE, {0.85, 0.85});
    sacrificeButton_ = sacrifice;
    if (guildButton_)
        guildButton_->setPositionX(sacrifice->getPositionX() + sacrifice->width() + guildButton_->width());
}

// To be called only while there is a gift: fillLoginGiftBtn dereferences it unchecked.
void MainScene::addLoginGiftBtn() {
    loginGiftButton_ = addImageButton(*this, "Res/main/main_login_gift.png", routeTo(TARGET_LOGIN_GIFT),
                                      ControlButton::DEFAULT_PRIORITY,
                                      {.at = Point(0, 1.5 * bottomBar_->height()), .anchor = anchors::LEFT});
    fillLoginGiftBtn();
}

// Serves a new button and an existing one alike. The icon is replaced each time, as its picture
// depends on the gift, while the two labels are found by tag and only get a new text.
void MainScene::fillLoginGiftBtn() {
    const Dictionary gift = *playerState().getMainLoginGiftDIc();
    const Dictionary gain = gift.getDictionary("gain");
    Node& button = *loginGiftButton_;
    button.removeChildByTag(GIFT_ICON_TAG);
    place(button, CUTools::GetResIconForDic(gain),
          {.at = button.at(0.11, 0.52), .scale = 0.7, .z = GIFT_ICON_TAG, .tag = GIFT_ICON_TAG});

    const std::string title = tr(gift.getInt("remain_day") != 0 ? "Boot_login_gift_tom" : "Boot_login_gift_day");
    // The field "s" wins over "v", and with neither the count is 1: a gain named Gold with "v" 500
    // and no "s" reads "Gold*500", and with neither field "Gold*1".
    const int count = gain.has("s") ? gain.getInt("s") : gain.getInt("v", 1);
    const std::string reward = format("%s*%d", gain.getString("n"), count);
    const struct {
        int tag;
        std::string text;
        double height;
        Color color;
    } lines[] = {
        {GIFT_TITLE_TAG, title, 0.75, palette::WHITE},
        {GIFT_REWARD_TAG, reward, 0.35, YELLOW},
    };
    for (const auto& line : lines) {
        if (auto* label = button.getChildByTag<Label>(line.tag)) {
            label->setString(line.text);
            continue;
        }
        addLabel(
            button, line.text, verdana(20, line.color),
            {.at = Point(100, line.height * button.height()), .anchor = anchors::LEFT, .z = line.tag, .tag = line.tag});
    }
}

void MainScene::addDayTaskBtn() {
    dayTaskButton_ = addImageButton(*this, "Res/main/main_task.png", routeTo(TARGET_ACTIVITIES),
                                    ControlButton::DEFAULT_PRIORITY, {.at = dayTaskPlace(), .anchor = anchors::LEFT});
    addLabel(*dayTaskButton_, format(tr("Boot_day_task"), playerState().getDayTaskTip()), verdana(20, YELLOW),
             {.at = Point(100, 0.5 * dayTaskButton_->height()),
              .anchor = anchors::LEFT,
              .z = DAY_TASK_TAG,
              .tag = DAY_TASK_TAG});
}

// The login gift takes the lowest place, and the day's task stands on it, also when the gift comes later.
Point MainScene::dayTaskPlace() const {
    if (!loginGiftButton_) return Point(0, 1.5 * bottomBar_->height());
    return loginGiftButton_->getPosition() + Point(0, 1.1 * loginGiftButton_->height());
}

void MainScene::addSignInCalendar() {
    if (!showsCalendar()) return;
    place(*this, DaysLoginLayer::create(userInfo_.clone()), {.z = CALENDAR_Z});
}

// Reads the copy taken in init, so the calendar's data from that moment decides, also for
// popupJudge on later visits.
bool MainScene::showsCalendar() const {
    return !userInfo_.getDictionary("signin_info").empty();
}

// ---- Following the player's state ----

void MainScene::syncData() {
    buttonUnlock(playerState().getUserInfo());
    updateData();
}

void MainScene::updateData() {
    const NativeCache& cache = playerState();
    levelDigits_->setString(format("%i", cache.getLevel()));
    gold_->setString(format("%d", cache.getGold()));
    diamond_->setString(format("%d", cache.getDiamond()));
    vipDigits_->setString(format("%d", cache.getVipLevel()));
    nickname_->setString(cache.getNickname());
    // The state holds a share, the bar wants a percentage: 0.42 becomes 42, and 1.3 is held at
    // 100.
    expBar_->setPercentage(std::clamp(cache.getExpPercent(), 0.0f, 1.0f) * 100);
    updateAvatar();
    updateGifts();

    int activity = cache.getUserActivityType();
    // A type without an icon of its own, such as -1 or 4, falls back to the ordinary map icon
    // instead of reading past the table.
    if (activity < 0 || activity >= static_cast<int>(std::size(MAP_ICONS))) activity = 0;
    featureButtons_[BUTTON_MAP]->setTitleIcon(MAP_ICONS[activity]);

    // The login gift has to be settled before the day's task, whose place depends on whether the
    // gift button exists.
    updateSacrifice();
    updateLoginGift();
    updateDayTask();
    // Has to follow updateGifts, which would otherwise show these effects again during the guide.
    if (Seams::isGuide()) {
        levelPackage_->setVisible(false);
        boxParticle_->setVisible(false);
        presentButton_->stopActionByTag(ROCKING_TAG);
    }
    bind();
}

void MainScene::updateAvatar() {
    removeChildByTag(AVATAR_TAG);
    addSprite(*this, avatarImage(),
              {.at = Point(0, panelTop()), .anchor = anchors::TOP_LEFT, .z = AVATAR_Z, .tag = AVATAR_TAG});
}

// Two numbers steer the present button: getLoginActyGiftCount decides whether it is seen,
// getLoginActyGiftNum whether it rocks and glows.
void MainScene::updateGifts() {
    const NativeCache& cache = playerState();
    presentButton_->setVisible(cache.getLoginActyGiftCount() != 0);
    const bool levelGifts = cache.getLevelVipGiftNum() != 0;
    levelPackage_->setVisible(levelGifts);
    levelGiftBadge_->setVisible(levelGifts);

    // Stopped on each update, even if it is started again below; otherwise every sync would lay
    // another endless action over the last. A swing takes 0.12 seconds, between 5 and -5 degrees.
    presentButton_->stopActionByTag(ROCKING_TAG);
    const bool claimable = cache.getLoginActyGiftNum() != 0;
    if (claimable) {
        presentButton_
            ->runAction(act::repeatForever(act::sequence({act::rotateTo(0.12f, 5), act::rotateTo(0.12f, -5)})))
            ->setTag(ROCKING_TAG);
    } else {
        presentButton_->setRotation(0);
    }
    boxParticle_->setVisible(claimable);
}

void MainScene::updateSacrifice() {
    if (playerState().getUserSacrificeShow()) {
        addSacrificeBtn();
        // The pointer is set here: either the button existed before, or addSacrificeBtn has just
        // made it under the same condition.
        sacrificeButton_->setVisible(true);
    } else if (sacrificeButton_) {
        sacrificeButton_->removeFromParent();
        sacrificeButton_ = nullptr;
    }
}

void MainScene::updateLoginGift() {
    if (!playerState().getMainLoginGiftDIc()) {
        if (loginGiftButton_) loginGiftButton_->removeFromParent();
        loginGiftButton_ = nullptr;
    } else if (!loginGiftButton_) {
        addLoginGiftBtn();
    } else {
        fillLoginGiftBtn();
    }
}

void MainScene::updateDayTask() {
    const std::string& tip = playerState().getDayTaskTip();
    if (tip.empty()) {
        if (dayTaskButton_) dayTaskButton_->removeFromParent();
        dayTaskButton_ = nullptr;
    } else if (!dayTaskButton_) {
        addDayTaskBtn();
    } else {
        dayTaskButton_->getChildByTag<Label>(DAY_TASK_TAG)->setString(format(tr("Boot_day_task"), tip));
        // The gift button may have come or gone since the last update, so the place is worked out
        // anew even if the text is unchanged.
        dayTaskButton_->setPosition(dayTaskPlace());
    }
}

// Removes before adding, so repeated updates never leave two buttons. The button shows from level
// 5 on, while the setting "m_is_quick" is true.
void MainScene::bind() {
    removeChildByTag(BIND_TAG);
    if (playerState().getLevel() < BIND_FROM_LEVEL || !Settings::getBool("m_is_quick")) return;
    addHubButton(*this, "Res/main/home_binding.png", {this, &MainScene::bindTapped}, onScreen(0.59, 0.89))
        ->setTag(BIND_TAG);
}

void MainScene::buttonUnlock(const Dictionary& userInfo) {
    for (int type = BUTTON_MAP; type <= BUTTON_UNFIGHT; ++type)
        featureButtons_[type]->setLock(userInfo.getInt(LOCK_KEYS[type]) != 0);
    const bool guildShown = userInfo.getInt("guild_is_show") != 0;
    if (guildShown && !guildButton_) {
        guildButton_ = addHubButton(*this, "Res/main/home_guild.png", {this, &MainScene::guildTapped}, {});
        const Rect area = avatarArea_->boundingBox();
        const Point sacrificeAt(0.55 * area.size.width, area.origin.y - 0.9 * area.size.height);
        // Without a sacrifice button its width is measured from the image, so the guild button
        // leaves the gap free. If the sacrifice image is 80 wide and the guild button 70, x is
        // 49.5 + 80 + 70 = 199.5, the same as addSacrificeBtn works out when the sacrifice button
        // comes later.
        const float sacrificeWidth =
            sacrificeButton_ ? sacrificeButton_->width() : Sprite::create("Res/main/home_sacrifice.png")->width();
        guildButton_->setPosition(sacrificeAt.x + sacrificeWidth + guildButton_->width(), sacrificeAt.y);
    }
    // Once made, the guild button is hidden rather than removed, so it keeps its place for the
    // next time it is shown.
    if (guildButton_) guildButton_->setVisible(guildShown);
}

// ---- Coming back ----

void MainScene::onEnter() {
    // On the first entry the hub has just been filled with fresh data; coming back from another
    // scene it asks the server again.
    if (!isFirstEntry_) {
        NetConnect::requestHttp(apiRequest("user", "main", {{"version", Settings::getString("current-version-code")}}));
    }
    isFirstEntry_ = false;
    playBackgroundMusic("main.mp3");
    Seams::resumeGuide(this);
    TextureCache::removeUnused();
    Seams::attachChat(this);
    if (!Seams::isGuide()) scheduleOnce(&MainScene::popupJudge, REMINDER_DELAY);
}

bool MainScene::touchBegan(const Touch& touch) {
    // Only a touch on the portrait is claimed, so one that falls elsewhere is not taken by the
    // hub. touchEnded tests the place again, which lets the player slide off the portrait to
    // cancel.
    return avatarArea_->boundingBox().contains(convertToNodeSpace(touch.getLocation()));
}

void MainScene::touchEnded(const Touch& touch) {
    if (avatarArea_->boundingBox().contains(convertToNodeSpace(touch.getLocation())))
        NetConnect::pushScene(TARGET_LEVEL_GIFT);
}

// ---- Reminders ----

void MainScene::popupJudge() {
    // A hub that showed the sign-in calendar offers nothing more.
    if (showsCalendar()) return;
    const Dictionary info = playerState().getUserInfo();
    const int userId = info.getInt("user_id");
    const int bits = info.getInt("user_bounced_tips");
    reminderTarget_ = REMIND_NONE;
    if (bits < 1) return;
    // Outranks every other bit: 24, which is 16 + 8, leads to the logout popup alone, without the
    // card reminder, and neither the ignore setting nor the pause applies.
    if (bits & FORCED_LOGOUT) {
        reminderTarget_ = REMIND_LOGOUT;
        CUPopupLayer::create("Res/pop/pop_btn_ok.png", {this, &MainScene::popupBoxCallBack}, tr("Boot_mainTips5"));
        return;
    }
    for (const ReminderKind& kind : REMINDERS) {
        if (!(bits & kind.bit)) continue;
        // Set before the popup is made, since popupBoxCallBack learns from this member alone what
        // was offered. If popupBox declines, the loop goes on: with bits 6, a muted EVOLUTION lets
        // BREAKTHROUGH have its turn.
        reminderTarget_ = kind.target;
        if (popupBox(format("IGNORE_MAIN_POP_%s_%i", kind.name, userId),
                     format("TIME_MAIN_POP_%s_%i", kind.name, userId), tr(kind.text)))
            return;
    }
}

// Returns whether a popup was shown. Both keys hold the reminder's name and the user's number, so
// accounts on one device do not silence each other. The pause includes its last second: shown at
// 10000, a reminder is still held back at 13600 and is offered again from 13601.
bool MainScene::popupBox(std::string_view ignoreKey, std::string_view timeKey, std::string_view text) {
    if (Settings::getBool(ignoreKey)) return false;
    const std::int64_t now = Clock::now();
    // Compared this way round, a stored time however far off cannot overflow.
    if (saturate<std::int64_t>(Settings::getDouble(timeKey)) >= now - REMINDER_PAUSE) return false;
    // Stored when the popup appears, so the pause runs from then, whatever the player answers.
    Settings::setDouble(timeKey, static_cast<double>(now));
    CUPopupLayer::createWithCheckBox(text, ignoreKey, {this, &MainScene::popupBoxCallBack});
    return true;
}

void MainScene::popupBoxCallBack(bool confirmed) {
    // The forced logout comes before the check of the answer, because it happens whether or not
    // the player confirms.
    if (reminderTarget_ == REMIND_LOGOUT) return CUAdapter::SDKLogOut();
    if (!confirmed) return;
    switch (reminderTarget_) {
        case REMIND_GROWTH: Director::shared().pushScene(StrengScene::scene()); break;
        case REMIND_MALL: NetConnect::pushScene(TARGET_MALL); break;
        case REMIND_CARDS: NetConnect::pushScene(TARGET_CARD); break;
        default: break;
    }
}

// ---- Buttons ----

void MainScene::featureTapped(Node* sender) {
    switch (sender->getTag()) {
        case BUTTON_MAP: NetConnect::pushScene(TARGET_MAP); break;
        case BUTTON_UPGRADE: Director::shared().pushScene(StrengScene::scene()); break;
        case BUTTON_HOLY: NetConnect::pushScene(TARGET_SNATCH); break;
        case BUTTON_ARENA: NetConnect::pushScene(TARGET_ARENA); break;
        case BUTTON_UNFIGHT: NetConnect::pushScene(TARGET_UNFIGHT); break;
        default: break;
    }
}

void MainScene::guildTapped() {
    const Dictionary info = playerState().getUserInfo();
    // The lock is read from the player's state at the moment of the tap, so no lock has to be kept
    // on the button as with the feature buttons.
    if (info.getInt("user_guild_lock") != 0) return CUWarning::create(info.getString("user_guild_tips"));
    NetConnect::pushScene(TARGET_GUILD);
}

void MainScene::noticeTapped() {
    place(*this, GameAnnouncementLayer::create(), {.z = NOTICE_Z, .tag = NOTICE_TAG});
}

void MainScene::bindTapped() {
    addChild(BindAccountLayer::create());
}

void MainScene::shareTapped() {
    SdkReport(SdkReport::SHARE, 1).send();
}

void MainScene::nextScene() {
    if (!Seams::isGuide()) PigLayer::addPigLayer(Director::shared().getRunningScene());
}

// Runs when sharing is reported as done. The hint to look in the gift box waits for the reply to
// the request that sends the gift.
void MainScene::toGiftBox() {
    NetConnect::requestLoading(
        this, [](const Dictionary&) { CUWarning::create(tr("Boot_check_giftbox")); },
        apiRequest("prize", "send_share_gift"));
}

void MainScene::rebind() {
    // Removes the button directly instead of calling bind(): BIND is posted before "m_is_quick" is
    // cleared, so bind() could still read true and put the button back.
    removeChildByTag(BIND_TAG);
}

}  // namespace tarnox
