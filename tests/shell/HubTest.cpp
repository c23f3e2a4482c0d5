/*
 * Drives the hub screen as a player would, against a practice server, and checks what it draws,
 * which screen each button opens and which popup comes up. A test shapes the server's data first,
 * then signs in or enters the hub, then taps and looks. Data changed once the hub is open reaches
 * it only with a new fetch, which sync() makes on the spot and a return from another screen makes
 * as well. Reminders and Binding build on Hub with their own starting data. Settings, Routes and
 * the guide hook are global state, so their changes must come at the right point around the
 * sign-in.
 */
#include "Helper/CUAdapter.h"
#include "Helper/NativeCache.h"
#include "Helper/NetConnect.h"
#include "Helper/Routes.h"
#include "Helper/Seams.h"
#include "HostEntry.h"
#include "adventure/map/MapScene.h"
#include "battle/arena/ArenaScene.h"
#include "cards/decks/CardScene.h"
#include "cards/growth/StrengScene.h"
#include "engine/base/Clock.h"
#include "engine/base/Notifications.h"
#include "engine/data/Settings.h"
#include "engine/scene/Director.h"
#include "server/Json.h"
#include "shell/login/IntroLayer.h"
#include "shell/main/BindAccountLayer.h"
#include "shell/main/GameAnnouncementLayer.h"
#include "shell/main/MainScene.h"
#include "shop/rewards/AchievementLayer.h"
#include "shop/rewards/DaysLoginLayer.h"
#include "social/ticker/PigLayer.h"
#include "tests/support/Journey.h"
#include "widget/CUButton.h"
#include "widget/CUPopupLayer.h"
#include "widget/CUWarning.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

using practice::Record;

const Look SHARE = image("Res/main/home_share.png");
const Look BIND = image("Res/main/home_binding.png");
const Look GIFTS = image("Res/main/main_home_present.png");
const Look SACRIFICE = image("Res/main/home_sacrifice.png");
const Look LOGIN_GIFT = image("Res/main/main_login_gift.png");
const Look DAY_TASK = image("Res/main/main_task.png");
const Look BACK = image("Res/btn/main_btn_back.png");

// Looks only at the first child of the running scene, so a popup or layer added after the screen
// itself does not count. The check for children guards front(), which must not be called on an
// empty list. Without parameters, each instance fits into the tables of function pointers below.
template <class T>
bool runs() {
    return runningScene() && !runningScene()->getChildren().empty() &&
           dynamic_cast<T*>(runningScene()->getChildren().front().get());
}

class Hub : public Journey {
protected:
    Player& enterHub() { return player.open(TARGET_MAIN).wait(0.5f).settle(); }
    MainScene& hub() { return *MainScene::getInstance(); }
    // Brings new user info to a hub that is already on screen, without leaving it. The sign-in is
    // part of it because one test syncs before it has opened the hub. An empty record changes
    // nothing by itself and serves just to make the hub refresh.
    void sync(Record keys) {
        server.overrideUserInfo(std::move(keys));
        player.signIn();
        NetConnect::requestHttp(apiRequest("user", "main"));
        player.settle();
    }
};

TEST_F(Hub, ShowsThePlayerAndOpensTheFeatures) {
    enterHub().picture("shell/hub");
    // The expected texts come from the server's own account, so the test follows whatever values
    // that account starts with.
    const practice::Player& me = server.player();
    EXPECT_TRUE(player.sees(text(me.nickname)));
    EXPECT_TRUE(player.sees(text(std::to_string(me.gold))));
    EXPECT_TRUE(player.sees(text(std::to_string(me.diamonds))));
    EXPECT_TRUE(player.sees(text(std::to_string(me.level()))));
    for (const Node* button : a<CUButton>().findAll()) EXPECT_LE(button->boundingBox().size.height, 126);
    // Icon files carry the suffix 1 or 2 only: colours 0 and 1 give 1, and a colour of 4 gives 2.
    const int colourStep = playerState().getUserColor() >= 2 ? 2 : 1;
    EXPECT_TRUE(player.sees(image(format("Res/icon/%s-%i.png", playerState().getUserIcon(), colourStep))));
    // Either recharge picture will do here, as this test does not settle which offer the account
    // gets.
    EXPECT_TRUE(player.sees(image("Res/main/recharge.png")) || player.sees(image("Res/main/first_recharge.png")));

    // Each picture is paired with the check for the real screen it must open, so these four taps
    // run without replaced routes.
    const std::pair<Look, bool (*)()> features[] = {
        {image("Res/btn/main_btn_map.png"), runs<MapScene>},
        {image("Res/btn/main_btn_upgrade.png"), runs<StrengScene>},
        {image("Res/btn/main_btn_arena.png"), runs<ArenaScene>},
        {image("Res/main/home_honor.png"), runs<AchievementLayer>},
    };
    for (const auto& [button, opened] : features) {
        SCOPED_TRACE(button.description());
        player.tap(button);
        // Stops the test at once, since the pop below would otherwise take away the hub itself and
        // the remaining taps would fail for the wrong reason.
        ASSERT_TRUE(opened());
        Director::shared().popScene();
        player.settle();
        ASSERT_TRUE(runs<MainScene>());
    }
    // Each return refreshes the player, with the resources' version; the first entry does not.
    const auto refreshes = server.requests("user/main");
    // Four features mean four returns, and the first entry adds one request: five in all.
    EXPECT_EQ(refreshes.size(), std::size(features) + 1);
    EXPECT_EQ(refreshes.back().text("version", "absent"), "");
}

/// A stand-in for a routed screen, marked with its route.
template <TARGETSCENES ROUTE>
Scene* markedScene(Dictionary) {
    // The route doubles as the tag by which the test finds the marker again. It is a template
    // parameter because the maker receives nothing but a Dictionary.
    return Scene::create(Node::create(), 0, ROUTE);
}

TEST_F(Hub, EveryOtherButtonFollowsItsRoute) {
    // With user_sacrifice_show at 0 the hub hides the sacrifice button, so it is switched on here
    // to have something to tap.
    server.overrideUserInfo({{"user_sacrifice_show", 1}, {"routine_name", "Win a battle"}});
    // After the launch, which adds the real screens.
    player.signIn();
    const NativeCache& state = *NativeCache::sharedNativeCache();
    // Built after the sign-in, because icon and colour come from the player state. The suffix
    // follows the same rule as in the test above.
    const Look avatar = image(format("Res/icon/%s-%d.png", state.getUserIcon(), state.getUserColor() >= 2 ? 2 : 1));
    struct Case {
        Player::Target button;
        TARGETSCENES route{};
        Routes::SceneMaker stand_in = nullptr;
    };
    // Two routes are listed twice because two buttons lead to each of them. The second pass of the
    // setup loop then sets the same maker and the same reply again.
    const Case cases[] = {
        {image("Res/btn/main_btn_holy.png"), TARGET_SNATCH, markedScene<TARGET_SNATCH>},
        {image("Res/btn/common_btn_unfight.png"), TARGET_UNFIGHT, markedScene<TARGET_UNFIGHT>},
        {image("Res/main/home_activation.png"), TARGET_ACTIVITIES, markedScene<TARGET_ACTIVITIES>},
        {DAY_TASK, TARGET_ACTIVITIES, markedScene<TARGET_ACTIVITIES>},
        {GIFTS, TARGET_LOGIN_GIFT, markedScene<TARGET_LOGIN_GIFT>},
        {LOGIN_GIFT, TARGET_LOGIN_GIFT, markedScene<TARGET_LOGIN_GIFT>},
        {SACRIFICE, TARGET_SACRIFICE, markedScene<TARGET_SACRIFICE>},
        {image("Res/main/home_guild.png"), TARGET_GUILD, markedScene<TARGET_GUILD>},
        {image("Res/main/first_recharge.png"), TARGET_DIAMOND_STORE, markedScene<TARGET_DIAMOND_STORE>},
        {avatar, TARGET_LEVEL_GIFT, markedScene<TARGET_LEVEL_GIFT>},
    };
    for (const Case& each : cases) {
        Routes::add(each.route, each.stand_in);
        // The key for the reply joins the request's two parts with a slash, so "user" and "main"
        // give "user/main". The dereference relies on each route in the table having a request.
        const ApiRequest request = *Routes::requestOf(each.route);
        server.replaceReply(request.getString("c") + "/" + request.getString("a"), {});
    }
    enterHub();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.route);
        player.tap(each.button);
        // The tag proves that the marked scene was made for this very route, which a check for
        // just any new scene would not.
        ASSERT_TRUE(runningScene()->getChildByTag(each.route));
        Director::shared().popScene();
        player.settle();
    }
    // Only the latest request to this address is examined, after all the buttons have been tapped.
    EXPECT_EQ(server.lastRequest("prize/user_gift_list").text("gift_type"), "1");
}

// The reason shown is the text from the user info, word for word, and the tap must not leave the
// hub.
TEST_F(Hub, ALockedGuildSaysWhy) {
    server.overrideUserInfo({{"guild_is_show", 1}, {"user_guild_lock", 1}, {"user_guild_tips", "Guilds open at 12"}});
    enterHub().tap(image("Res/main/home_guild.png"));
    EXPECT_TRUE(player.sees(text("Guilds open at 12")));
    EXPECT_TRUE(runs<MainScene>());
}

// The arena lock refuses and explains, while the forge opens although its button wears the lock
// picture. The map and forge locks are set through user info; the arena lock comes from the
// account's own state.
TEST_F(Hub, LockedFeaturesSayWhyExceptTheMapAndTheForge) {
    server.setVeteran(false);
    // An account at progress 2 lands in the hub after a login, while one at progress 1 is sent to
    // the map.
    server.player().progress.process = 2;
    server.overrideUserInfo({{"user_map_lock", 1}, {"user_upgrade_lock", 1}});
    enterHub().picture("shell/hub-locked");
    EXPECT_TRUE(player.sees(image("Res/btn/common_btn_arena_lock.png")));
    player.tap(image("Res/btn/common_btn_arena_lock.png"));
    // The expected reason is read from the user info that the hub received, so the server's
    // wording may change freely.
    EXPECT_TRUE(player.sees(text(playerState().getUserInfo().getString("user_arena_tips"))));
    EXPECT_TRUE(runs<MainScene>());
    player.tap(image("Res/btn/common_btn_upgrade_lock.png"));
    EXPECT_TRUE(runs<StrengScene>());
}

// Takes one open hub through three states: quiet, busy, and with a login gift that arrives late.
// The order matters, as the last part compares positions from before and after the gift.
TEST_F(Hub, BadgesGiftsAndTheEventFollowThePlayerState) {
    server.overrideUserInfo(
        {{"login_count", 0}, {"login_num", 0}, {"acty_count", 0}, {"acty_num", 0}, {"user_sacrifice_show", 0}});
    enterHub();
    EXPECT_FALSE(player.sees(GIFTS));
    EXPECT_FALSE(player.sees(SACRIFICE));
    // Arrives while the hub is on screen, so the buttons that were missing a moment ago have to
    // appear without a new entry.
    sync({{"task_num", 3},
          {"login_count", 1},
          {"login_num", 1},
          {"level_num", 1},
          {"user_sacrifice_show", 1},
          {"user_activity_type", 2},
          {"routine_name", "Win 3 battles"},
          {"exp_percent", 7.5}});
    player.picture("shell/hub-busy");
    // The task name sent above also contains a 3, so the badge is looked for close to its button.
    EXPECT_TRUE(player.sees(text("3").near(image("Res/main/home_honor.png"))));
    EXPECT_TRUE(player.sees(GIFTS));
    EXPECT_TRUE(player.sees(image("effect/particle/baoxiang_0.plist")));
    EXPECT_TRUE(player.sees(text("!")));
    EXPECT_TRUE(player.sees(SACRIFICE));
    EXPECT_TRUE(player.sees(image("Res/btn/festival_button.png")));
    EXPECT_TRUE(player.sees(textOf("Boot_day_task", "Win 3 battles")));

    // Without a login gift the day's task takes the lowest place; a gift that comes later takes it, and the task moves
    // up onto the gift.
    playerState().setMainLoginGiftDIc(std::nullopt);
    Notifications::post("USERDATASYNC");
    EXPECT_FALSE(player.sees(LOGIN_GIFT));
    // Kept as a plain number, since the task's button is about to move.
    const float taskY = centerOf(player.find(DAY_TASK)).y;
    // A gain named "Gold" with v at 500 is drawn as "Gold*500". The same sync turns the sacrifice
    // flag back to 0, which has to remove a button already shown.
    sync({{"login_gift", Record{{"gain", Record{{"t", 0}, {"v", 500}, {"n", "Gold"}}}, {"remain_day", 1}}},
          {"user_sacrifice_show", 0},
          {"user_activity_type", 9}});
    player.picture("shell/hub-login-gift");
    EXPECT_TRUE(player.sees(textOf("Boot_login_gift_tom")));
    EXPECT_TRUE(player.sees(text("Gold*500")));
    const Rect gift = player.find(LOGIN_GIFT).worldBoundingBox();
    const Rect task = player.find(DAY_TASK).worldBoundingBox();
    // Heights grow upwards, so a greater y means that the task moved up. The check below adds that
    // it moved far enough to clear the gift.
    EXPECT_GT(centerOf(player.find(DAY_TASK)).y, taskY);
    EXPECT_FALSE(gift.intersects(task)) << "the day's task lies on the login gift";
    EXPECT_FALSE(player.sees(SACRIFICE));
    EXPECT_TRUE(player.sees(image("Res/btn/main_btn_map.png")));
}

class Reminders : public Hub {
protected:
    // Each bit asks for one reminder, and bits can be combined: 0x1 | 0x2 offers the first two at
    // once. It changes only what the server will say, so it must run before the fetch that is to
    // bring the reminder.
    void remind(int bits) { server.overrideUserInfo({{"user_bounced_tips", bits}}); }
};

TEST_F(Reminders, AForcedLogoutComesAloneAndLeadsToTheSplash) {
    // Both bits are set, yet only the logout may show: it takes precedence over the ordinary
    // reminder.
    remind(0x10 | 0x1);
    enterHub().picture("shell/hub-logout");
    EXPECT_TRUE(player.sees(textOf("Boot_mainTips5")));
    EXPECT_FALSE(player.sees(textOf("Boot_mainTips1")));
    player.tap(image("Res/pop/pop_btn_ok.png")).wait(0.5f);
    EXPECT_TRUE(runs<IntroLayer>());
    // Counts the logouts, so a confirmation that logged out twice would fail too.
    EXPECT_EQ(activity.sdk.logouts, 1);
}

TEST_F(Reminders, TheFirstReminderNotIgnoredShowsOncePerHour) {
    remind(0x1 | 0x2);
    // The keys of the reminder settings end in the player's uid, which is known only after the
    // sign-in.
    player.signIn();
    // Marks the first reminder as ignored, so that the second is the one to show although both
    // bits are set.
    Settings::setBool(format("IGNORE_MAIN_POP_DRAW_CARD_%i", playerState().getUid()), true);
    enterHub().picture("shell/hub-reminder");
    EXPECT_TRUE(player.sees(textOf("Boot_mainTips2")));
    player.tap(image("Res/pop/pop_btn_go.png"));
    EXPECT_TRUE(runs<StrengScene>());
    EXPECT_TRUE(server.requests("card/user_card_strengthen").empty());

    // The hub stores the time of showing as a double. It is read back here so that the returns
    // below count from that exact moment.
    const long first =
        static_cast<long>(Settings::getDouble(format("TIME_MAIN_POP_EVOLUTION_%i", playerState().getUid())));
    // Makes sure a time was really stored; a missing entry would otherwise pass for a moment long
    // ago.
    ASSERT_GE(first, TestBed::START_TIME);
    // Sets the clock to a number of seconds after the first showing, goes back to the hub and
    // tells whether the reminder came up. It pops a scene, so some screen must lie over the hub
    // before each call.
    const auto comeBack = [&](long later) {
        Clock::setFixed(first + later);
        Director::shared().popScene();
        player.wait(0.6f).settle();
        return player.sees(textOf("Boot_mainTips2"));
    };
    // 3000 seconds is within the hour of 3600, and 3700 is past it. If the silent return had
    // restarted the hour, only 700 seconds would have gone by at the second one and the reminder
    // would stay away.
    EXPECT_FALSE(comeBack(3000));
    player.tap(image("Res/btn/main_btn_upgrade.png"));
    EXPECT_TRUE(comeBack(3700));
}

TEST_F(Reminders, ATimeBeyondAnyClockInTheSettingsIsStillATime) {
    remind(0x2);
    player.signIn();
    const std::string shownAt = format("TIME_MAIN_POP_EVOLUTION_%i", playerState().getUid());
    // Far beyond the range of a 64-bit integer, where a plain conversion from double is undefined
    // behaviour. The value has to count as a time in the future, and its negative as one long
    // past.
    Settings::setDouble(shownAt, 1e300);
    // The empty scene lies over the hub so that popping it later makes a fresh return, on which
    // the reminders are looked at again.
    enterHub().show(Scene::create());
    EXPECT_FALSE(player.sees(textOf("Boot_mainTips2"))) << "shown at a time still to come";
    Settings::setDouble(shownAt, -1e300);
    Director::shared().popScene();
    player.wait(0.6f).settle();
    EXPECT_TRUE(player.sees(textOf("Boot_mainTips2")));
}

// Shows the four reminders one at a time and follows each. The second and third open the same
// screen, so only their texts tell them apart.
TEST_F(Reminders, EachLeadsWhereItSays) {
    player.signIn();
    // Added after the sign-in, because the launch registers the real screens and would replace the
    // marker.
    Routes::add(TARGET_MALL, markedScene<TARGET_MALL>);
    server.replaceReply("mall/mall_list", {});
    struct Case {
        int bit;
        const char* text;
        bool (*opened)();
    };
    const Case cases[] = {
        {0x1, "Boot_mainTips1", [] { return runningScene()->getChildByTag(TARGET_MALL) != nullptr; }},
        {0x2, "Boot_mainTips2", runs<StrengScene>},
        {0x4, "Boot_mainTips3", runs<StrengScene>},
        {0x8, "Boot_mainTips4", runs<CardScene>},
    };
    // Gives the first round something to pop. From then on each round pops the screen that the
    // previous reminder opened.
    enterHub().show(Scene::create());
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        // Comes before the pop, since the return to the hub is what fetches the new bits.
        remind(each.bit);
        Director::shared().popScene();
        player.wait(0.6f).settle();
        ASSERT_TRUE(player.sees(textOf(each.text)));
        player.tap(image("Res/pop/pop_btn_go.png"));
        EXPECT_TRUE(each.opened());
    }
}

TEST_F(Reminders, NoneWhileTheCalendarOrAGuideIsShown) {
    // Static, so that the hook's lambda can read it without a capture and the test can still
    // change the answer later.
    static bool guiding = true;
    remind(0x8);
    sync({{"level_num", 1}});
    // The launch wires the real guide; this one stands in for it from here on.
    Seams::hooks().isGuide = [] { return guiding; };
    enterHub();
    EXPECT_FALSE(player.sees(textOf("Boot_mainTips4")));
    // The sync asked for a level gift as well, and its effect has to wait for the guide just as
    // the reminder does.
    EXPECT_FALSE(player.sees(image("effect/particle/LEVEL_PACKAGE_0.plist")));

    guiding = false;
    // Moves the server on by a day, so that its next login reply brings the sign-in calendar.
    server.advanceTime(practice::DAY);
    const Dictionary newDay = Dictionary::parse(practice::compactJson(server.send("user/login"))).getDictionary("data");
    // Without this entry there would be no calendar, and the missing reminder below would prove
    // nothing.
    ASSERT_TRUE(newDay.getDictionary("user_info").has("signin_info"));
    player.show(MainScene::scene(newDay)).wait(0.6f).picture("shell/hub-calendar");
    EXPECT_TRUE(player.sees(a<DaysLoginLayer>()));
    // The guide is over by now and the reminder's bit is still set, so the calendar alone holds it
    // back.
    EXPECT_FALSE(player.sees(textOf("Boot_mainTips4")));
}

TEST_F(Hub, TheTickerFollowsEachNewScreenUnlessAGuideRuns) {
    static bool guiding = false;
    player.signIn();
    // The launch wires the real guide; this one stands in for it from here on.
    Seams::hooks().isGuide = [] { return guiding; };
    // Climbs from the one shared ticker through its parents, so the ticker counts as being on a
    // scene at whatever depth it hangs. Without a ticker the answer is false.
    const auto tickerIsOn = [](const Node* scene) {
        for (const Node* node = PigLayer::sharedPigLayer(); node; node = node->getParent())
            if (node == scene) return true;
        return false;
    };
    enterHub().show(Scene::create());
    EXPECT_TRUE(tickerIsOn(runningScene()));
    const Node* ticked = runningScene();
    guiding = true;
    player.show(Scene::create());
    // The ticker stays on the scene it was on before the guide began, and does not move to the new
    // one.
    EXPECT_TRUE(tickerIsOn(ticked));
}

TEST_F(Hub, TheTickerRunsClearOfThePlayerPanelAndTheJourneyCaption) {
    const practice::Player& me = server.player();
    enterHub().waitFor(text("Welcome!"), 5);
    const Rect bar = PigLayer::sharedPigLayer()->worldBoundingBox();
    // The bar must have a height and reach the top of the screen, or the comparisons with its
    // lower edge would mean little.
    ASSERT_GT(bar.size.height, 0);
    ASSERT_GE(bar.maxY(), visibleSize().height);

    const Look panel = image("Res/main/main_panel_left_top.png");
    const Look vipSign = image("Res/mall/store/store_label_VIP.png");
    // Plain numbers may turn up elsewhere on the hub, so each text is confined to the panel, and
    // the VIP level is also tied to its sign.
    const Look readings[] = {
        text(me.nickname).inside(panel),
        vipSign,
        text(std::to_string(playerState().getVipLevel())).inside(panel).near(vipSign),
        text(std::to_string(me.level())).inside(panel),
        text(std::to_string(me.gold)).inside(panel),
        text(std::to_string(me.diamonds)).inside(panel),
    };
    for (const Look& reading : readings) {
        SCOPED_TRACE(reading.description());
        const Node& shown = player.find(reading);
        // Texts are measured by their ink and pictures by what is drawn, so empty margins do not
        // count as lying under the bar.
        const Rect ink = shown.shownText().empty() ? drawnBox(shown) : inkOf(shown);
        EXPECT_LE(ink.maxY(), bar.minY()) << "under the ticker";
    }

    // The caption of a feature button's face fills the band from 0.68 to 0.9 of its height, from the top; the disc
    // above it may lie under the bar.
    const Rect journey = player.find(image("Res/btn/main_btn_map.png")).worldBoundingBox();
    // The caption starts 0.68 of the height below the top edge: a button 100 high with its top at
    // 300 has its caption begin at 232.
    EXPECT_LE(journey.maxY() - 0.68f * journey.size.height, bar.minY()) << "the Journey caption lies under the ticker";

    // Builds a condition that looks the line up afresh at each call, because it is moving. The
    // bound x is captured by value, since the outer call has returned by the time the condition is
    // asked.
    const auto lineReaches = [this](float x) {
        return [this, x] { return centerOf(player.find(text("Welcome!"))).x < x; };
    };
    // The line runs to the left, so it is over the button once its centre has passed the button's
    // middle. The wait for the panel's name then follows on the same run.
    player.waitUntil(lineReaches(journey.minX() + journey.size.width / 2), 5, "the line over the Journey button")
        .picture("shell/hub-ticker-journey");
    player
        .waitUntil(lineReaches(player.find(text(me.nickname)).worldBoundingBox().minX()), 10, "the line over the panel")
        .picture("shell/hub-ticker-panel");
}

TEST_F(Hub, TheNoticeButtonOpensTheNoticePage) {
    enterHub().tap(image("Res/main/home_notice.png"));
    EXPECT_TRUE(player.sees(a<GameAnnouncementLayer>()));
    EXPECT_NE(activity.webAddress(), "");
    player.tap(image("Res/login/activation_close_btn.png"));
    EXPECT_FALSE(player.sees(a<GameAnnouncementLayer>()));
    EXPECT_EQ(activity.webAddress(), "");

    // The web view lies over every scene, so it goes with the screen that showed it, as by a logout.
    player.tap(image("Res/main/home_notice.png")).show(Scene::create());
    EXPECT_EQ(activity.webAddress(), "");
}

TEST_F(Hub, ASharePutsADailyGiftIntoTheGiftBox) {
    // One tap must lead to one report to the SDK and one request for the gift, before the player
    // is pointed to the gift box.
    enterHub().tap(SHARE);
    EXPECT_EQ(activity.sdk.reports.back(), Dictionary({{"clicked", 1}, {"who", 10}}));
    EXPECT_EQ(server.requests("prize/send_share_gift").size(), 1U);
    EXPECT_TRUE(player.sees(textOf("Boot_check_giftbox")));
}

// ---- Binding ----

class Binding : public Hub {
protected:
    // The setting marks the player as a guest. It is written in the constructor, before the app is
    // launched, so the hub sees it from the start.
    Binding() { Settings::setBool("m_is_quick", true); }
};

TEST_F(Binding, OnlyAGuestOfLevelFiveIsOfferedIt) {
    server.player().experience = 0;
    enterHub();
    // Confirms the starting point: if the account were already at level 5, the missing button
    // would say nothing about the level.
    ASSERT_LT(playerState().getLevel(), 5);
    EXPECT_FALSE(player.sees(BIND));
    sync({{"user_level", 5}});
    EXPECT_TRUE(player.sees(BIND));
    // The level stays at 5, so only the guest mark can take the button away. The empty sync then
    // makes the hub look again.
    Settings::setBool("m_is_quick", false);
    sync({});
    EXPECT_FALSE(player.sees(BIND));
}

TEST_F(Binding, TheGiftCanBeCollectedOnceTheHostHasBound) {
    enterHub().tap(BIND).picture("shell/bind");
    EXPECT_EQ(player.count(image("Res/common/common_resource_box.png").inside(a<BindAccountLayer>())), 4);
    // Before the binding the collect button is only a disabled picture, and tapping it must send
    // nothing.
    player.tap(image("Res/main/main_receive_gift_disabled.png"));
    EXPECT_TRUE(server.requests("prize/send_bind_gift").empty());

    player.tap(image("Res/main/man_bind_account.png"));
    EXPECT_EQ(activity.sdk.reports.back(), Dictionary({{"clicked", 1}, {"who", 2}}));
    // Binding ends the guest state, which is also why the offer disappears from the hub.
    EXPECT_FALSE(Settings::getBool("m_is_quick"));
    EXPECT_FALSE(player.sees(BIND));
    // The host may say it twice; the gift is still asked for once.
    HostEntry::nativeCallback("BINGING_TO_LOGIN");
    player.tap(image("Res/main/main_receive_gift.png"));
    EXPECT_EQ(server.requests("prize/send_bind_gift").size(), 1U);
    EXPECT_TRUE(player.sees(textOf("Boot_check_giftbox")));
    EXPECT_FALSE(player.sees(a<BindAccountLayer>()));
    // Fresh user info must not bring the offer back.
    sync({});
    EXPECT_FALSE(player.sees(BIND));
}

TEST_F(Binding, ATouchOutsideThePanelClosesItAndReopeningAsksForTheGiftsAgain) {
    // Five gifts for a panel of four boxes: A to D are shown and E is left out.
    server.replaceReply(
        "prize/show_bind_gift",
        {{"gift", practice::list(Record{{"t", 0}, {"v", 1}, {"n", "A"}}, Record{{"t", 0}, {"v", 2}, {"n", "B"}},
                                 Record{{"t", 0}, {"v", 3}, {"n", "C"}}, Record{{"t", 0}, {"v", 4}, {"n", "D"}},
                                 Record{{"t", 0}, {"v", 5}, {"n", "E"}})}});
    enterHub().tap(BIND);
    EXPECT_TRUE(player.sees(text("D")));
    EXPECT_FALSE(player.sees(text("E")));
    // A point at 2% of the width lies to the left of the panel.
    player.tap(onScreen(0.02, 0.5));
    EXPECT_FALSE(player.sees(a<BindAccountLayer>()));
    player.tap(BIND).tap(image("Res/system/gonggao_close_btn.png"));
    EXPECT_FALSE(player.sees(a<BindAccountLayer>()));
    // Two openings make two requests, so the gifts of the first are not kept for the second.
    EXPECT_EQ(server.requests("prize/show_bind_gift").size(), 2U);
}

}  // namespace
}  // namespace tarnox
