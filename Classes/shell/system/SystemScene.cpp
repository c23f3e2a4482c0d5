/*
 * Builds the menu from a table of entries and opens what they stand for. Some entries push a page
 * or add an overlay at once; others go through request, which notes in pending_ what is awaited
 * and asks the server. Their replies share one handler, which picks the page from pending_ alone,
 * since the reply is not inspected for its kind.
 */
#include "shell/system/SystemScene.h"

#include "Helper/CUAdapter.h"
#include "Helper/Routes.h"
#include "cards/handbook/HandBookLayer.h"
#include "shell/main/GameAnnouncementLayer.h"
#include "shell/system/HelpInfoLayer.h"
#include "shell/system/MyInfoLayer.h"
#include "shell/system/SystemButton.h"
#include "shell/system/SystemConfigLayer.h"
#include "shop/rewards/DaysLoginLayer.h"
#include "shop/rewards/PrizeLayer.h"
#include "widget/Information.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
constexpr Fade PAGE_FADE{0.7f};

constexpr double ROWS[] = {0.85, 0.60};
constexpr double COLUMNS[] = {0.28, 0.42, 0.56, 0.70, 0.84};
constexpr Point ACCOUNT_CENTRE{0.28, 0.35};
/// Near the upper right corner of the visible entry, in the entry's own coordinates.
constexpr Point BADGE_SPOT{0.4, 0.4};

constexpr int OVERLAY_Z = 10;
constexpr int NOTICE_TAG = 1;
constexpr int GIFT_CODE_TAG = 2;
constexpr int CALENDAR_Z = 100;

using Action = void (SystemScene::*)();

// One cell of the menu. The row and column are indices into ROWS and COLUMNS, so they must stay
// within 0 to 1 and 0 to 4.
struct Entry {
    std::string_view image;
    int row;
    int column;
    Action action;
    NOTIFY_TYPE badge = NOTIFY_NONE;
    bool hidden = false;
};

// The cell is written out in each entry, so the order of the table does not decide where an entry
// stands.
constexpr Entry ENTRIES[] = {
    {"Res/btn/menu_btn_info.png", 0, 0, &SystemScene::goToMyInfo},
    {"Res/btn/menu_btn_mail.png", 0, 1, &SystemScene::goToMialAndBattleLog, NOTIFY_MAIL_REPORT},
    {"Res/btn/menu_btn_collection.png", 0, 2, &SystemScene::goToIllustratedHandBook},
    {"Res/btn/menu_btn_diarylog.png", 0, 3, &SystemScene::goToDaysLogin},
    // Gift codes are redeemed elsewhere; the entry keeps its place in the grid, out of sight and out of reach.
    {"Res/btn/menu_btn_code.png", 0, 4, &SystemScene::goToPrize, NOTIFY_NONE, true},
    {"Res/friend/btn_friend.png", 1, 0, &SystemScene::goToFriends, NOTIFY_FRIENDALLBUBBLE},
    {"Res/btn/menu_btn_help.png", 1, 1, &SystemScene::goToHelpInfo},
    {"Res/btn/menu_btn_setting.png", 1, 2, &SystemScene::goToSystemConfig},
    {"Res/btn/menu_btn_promotion.png", 1, 3, &SystemScene::goToGameAnnouncement},
    {"Res/btn/menu_btn_logout.png", 1, 4, &SystemScene::goToLogOut},
};

/// Only two channels have an account centre of their own.
std::string_view accountCentreImage(int platform) {
    // An empty result means that the channel has no such button, and addEntries then adds none.
    switch (platform) {
        case PLATFORM_PP: return "Res/btn/menu_btn_center_pp.png";
        case PLATFORM_TBT: return "Res/btn/menu_btn_center_tbt.png";
        default: return {};
    }
}

// A null page is ignored and the menu stays as it is.
void pushPage(Scene* page) {
    if (page) Director::shared().pushScene(page, PAGE_FADE);
}

}  // namespace

Scene* SystemScene::scene() {
    return Scene::create(create());
}

SystemScene* SystemScene::create() {
    return make<SystemScene>();
}

bool SystemScene::init() {
    setContentSize(visibleSize());
    addSubPageFrame(*this, "Res/title/title_menu.png");
    CUTools::backButton(this, {this, &SystemScene::onBack}, BACK_PRIORITY);
    addEntries();
    return true;
}

void SystemScene::addEntries() {
    for (const Entry& entry : ENTRIES) {
        const Action action = entry.action;
        // The button reports a sender and an event code, but the entry methods take no arguments,
        // so the lambda stands between them. It holds its own copy of the method pointer.
        SystemButton* button = SystemButton::create({this, [this, action] { (this->*action)(); }}, entry.image);
        place(*this, button, {.at = onScreen(COLUMNS[entry.column], ROWS[entry.row]), .visible = !entry.hidden});
        if (entry.badge != NOTIFY_NONE) {
            // Coordinates start at the centre of the picture: one 100 wide reaches from -50 to 50,
            // and 0.4 puts the badge at 40.
            place(*button, Information::create(entry.badge), {.at = button->at(BADGE_SPOT.x, BADGE_SPOT.y)});
        }
        // Kept because goToLogOut has to switch this button off.
        if (action == &SystemScene::goToLogOut) logout_ = button;
    }

    // This button stands outside the table: under the first column, as far below the second row
    // (0.60 to 0.35) as that is below the first (0.85 to 0.60).
    const std::string_view centre = accountCentreImage(playerState().getPlatform());
    if (!centre.empty()) {
        place(*this, SystemButton::create({this, &SystemScene::getCenter}, centre),
              {.at = onScreen(ACCOUNT_CENTRE.x, ACCOUNT_CENTRE.y)});
    }
}

// ---- Entries ----

void SystemScene::goToMyInfo() {
    request(PROFILE, "user", "player");
}

void SystemScene::goToMialAndBattleLog() {
    request(MAIL, "mail", "mail_list");
}

void SystemScene::goToIllustratedHandBook() {
    request(COLLECTION, "card", "card_map");
}

void SystemScene::goToDaysLogin() {
    request(SIGN_IN, "user", "singin_prize");
}

void SystemScene::goToPrize() {
    // Added as a child and not pushed as a scene, so the menu stays visible beneath it.
    addChild(PrizeLayer::create(), OVERLAY_Z, GIFT_CODE_TAG);
}

void SystemScene::goToFriends() {
    request(FRIENDS, "friend", "list_friend");
}

void SystemScene::goToHelpInfo() {
    pushPage(HelpInfoLayer::scene());
}

void SystemScene::goToSystemConfig() {
    pushPage(SystemConfigLayer::scene());
}

void SystemScene::goToGameAnnouncement() {
    addChild(GameAnnouncementLayer::create(), OVERLAY_Z, NOTICE_TAG);
}

void SystemScene::goToLogOut() {
    CUAdapter::SDKLogOut();
    // The splash replaces everything a moment later; until then a second tap must not log out again.
    logout_->control().setEnabled(false);
}

void SystemScene::getCenter() {
    CUAdapter::SDKCenter();
}

void SystemScene::onBack() {
    Director::shared().popScene();
}

void SystemScene::request(Pending kind, std::string_view controller, std::string_view action) {
    // Noted before the request goes out, so that the reply finds it however soon it comes.
    pending_ = kind;
    NetConnect::requestLoading(this, &SystemScene::onCompletedCallback, apiRequest(controller, action));
}

// ---- Replies ----

void SystemScene::onCompletedCallback(Dictionary data) {
    // Reading the kind also clears it, so a further reply without a new request finds NOTHING and
    // opens nothing.
    switch (std::exchange(pending_, NOTHING)) {
        case PROFILE: pushPage(MyInfoLayer::scene(data)); break;
        case MAIL:
            // Mail and friends are reached through a registered maker; without one the reply is
            // dropped.
            if (auto maker = Routes::makerOf(TARGET_MAIL)) pushPage(maker(data));
            break;
        case COLLECTION: pushPage(HandBookLayer::scene(data)); break;
        // The calendar lies on the menu itself, above the overlays at OVERLAY_Z.
        case SIGN_IN: addChild(DaysLoginLayer::create(data), CALENDAR_Z); break;
        case FRIENDS:
            if (auto maker = Routes::makerOf(TARGET_FRIENDS)) pushPage(maker(data));
            break;
        case NOTHING: break;
    }
}

}  // namespace tarnox
