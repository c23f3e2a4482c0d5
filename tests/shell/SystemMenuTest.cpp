/*
 * Checks the system menu by its entries: which of them show, what a tap asks of the server, and
 * whether the next screen replaces the menu, lies over it or stays away. Most tests begin with
 * openMenu(); those that depend on the platform or on the page below set that up before the menu
 * is built. Where only the fact of opening matters, an empty scene is registered through Routes or
 * Seams and records that it was called. A test that goes on after leaving the menu has to return
 * to it first, by the back button or by popping the scene.
 */
#include "Helper/NativeCache.h"
#include "Helper/Routes.h"
#include "Helper/Seams.h"
#include "cards/handbook/HandBookLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ControlButton.h"
#include "shell/system/MyInfoLayer.h"
#include "shell/system/SystemButton.h"
#include "shell/system/SystemScene.h"
#include "shop/rewards/DaysLoginLayer.h"
#include "shop/rewards/PrizeLayer.h"
#include "tests/support/Journey.h"
#include "widget/BottomBar.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

using practice::Failure;
using practice::Record;

class SystemMenu : public Journey {
protected:
    // Climbs from a picture through its parents to the entry that holds it. The picture must lie
    // inside an entry, as the climb has no other end.
    static SystemButton& entryOf(Node& picture) {
        Node* node = &picture;
        while (!dynamic_cast<SystemButton*>(node)) node = node->getParent();
        return dynamic_cast<SystemButton&>(*node);
    }

    Player& openMenu() {
        player.signIn();
        return player.show(SystemScene::scene());
    }

    const Look profile = image("Res/btn/menu_btn_info.png");
    const Look mail = image("Res/btn/menu_btn_mail.png");
    const Look friends = image("Res/friend/btn_friend.png");
    const Look logout = image("Res/btn/menu_btn_logout.png");
    const Look notice = image("Res/btn/menu_btn_promotion.png");
    const Look back = image("Res/btn/main_btn_back.png");
};

TEST_F(SystemMenu, ShowsItsEntriesWithoutTheGiftCodeAndOnlyBadgesThatCount) {
    // Set before signing in, so that the counts are there when the menu is built. Mail and reports
    // share one badge, 2 + 1 = 3, and the two zero counts must show no badge at all.
    server.overrideUserInfo({{"mail_num", 2}, {"report_num", 1}, {"user_apply_count", 0}, {"user_welfare_count", 0}});
    player.signIn();
    Layer* page = Layer::create();
    page->addChild(BottomBar::create());
    player.show(page).tap(image("Res/bar/menu.png")).picture("system/menu");

    const std::vector<Node*> entries = a<SystemButton>().findAll();
    EXPECT_EQ(entries.size(), 9U);
    for (const Node* entry : entries) {
        EXPECT_LE(entry->width(), 134);
        EXPECT_LE(entry->height(), 160);
    }
    EXPECT_FALSE(player.sees(image("Res/btn/menu_btn_code.png")));
    // There is no picture to look for, so a bare point is tapped to show that nothing unseen there
    // opens the prizes.
    player.tap(onScreen(0.84, 0.85) - Point(62, 75));
    EXPECT_FALSE(player.sees(a<PrizeLayer>()));
    EXPECT_TRUE(player.sees(text("3").near(mail)));
    EXPECT_EQ(player.count(text("0")), 0);
    EXPECT_FALSE(player.sees(image("Res/btn/menu_btn_center_pp.png")));

    // The menu was opened on top of the page with the bar, so going back must uncover that page.
    player.tap(back);
    EXPECT_FALSE(player.sees(a<SystemScene>()));
    EXPECT_TRUE(player.sees(a<BottomBar>()));
}

TEST_F(SystemMenu, TwoChannelsHaveAnAccountCentreInOnePlace) {
    player.signIn();
    struct Case {
        int platform;
        std::string_view image;
    };
    for (const Case& channel :
         {Case{PLATFORM_PP, "Res/btn/menu_btn_center_pp.png"}, Case{PLATFORM_TBT, "Res/btn/menu_btn_center_tbt.png"}}) {
        // The platform has to be set before the scene is made, because the entries are chosen
        // while it is built.
        playerState().setPlatform(channel.platform);
        player.show(SystemScene::scene());
        const Point place = centerOf(player.find(image(channel.image)));
        // Both channels are measured against the friends entry: same column, but lower down, since
        // y grows upwards.
        EXPECT_NEAR(place.x, centerOf(player.find(friends)).x, 0.5);
        EXPECT_LT(place.y, centerOf(player.find(friends)).y);
        player.tap(image(channel.image));
        EXPECT_TRUE(player.sees(a<SystemScene>()));
        player.tap(back);
    }
    for (const int other : {PLATFORM_NONE, PLATFORM_SDK, PLATFORM_91, PLATFORM_UC, PLATFORM_KY}) {
        playerState().setPlatform(other);
        player.show(SystemScene::scene());
        // Nine is the count without an account centre, so a centre for one of these platforms
        // would make it ten.
        EXPECT_EQ(player.count(a<SystemButton>()), 9) << "platform " << other;
        player.tap(back);
    }
}

TEST_F(SystemMenu, TheHandbookIsPushedAndTheCalendarLaidOverTheMenu) {
    openMenu().tap(image("Res/btn/menu_btn_collection.png"));
    EXPECT_EQ(server.lastRequest().command(), "card/card_map");
    EXPECT_TRUE(player.sees(a<HandBookLayer>()));
    EXPECT_FALSE(player.sees(a<SystemScene>()));
    // Finding the calendar entry next proves that the menu was still there beneath the handbook.
    player.tap(back);

    player.tap(image("Res/btn/menu_btn_diarylog.png")).wait(1).picture("system/menu-calendar");
    EXPECT_EQ(server.lastRequest().command(), "user/singin_prize");
    auto& calendar = player.find<DaysLoginLayer>();
    // The calendar is a child of the menu's scene and not a scene of its own, so the menu stays in
    // place under it.
    EXPECT_TRUE(dynamic_cast<SystemScene*>(calendar.getParent()));
    EXPECT_EQ(calendar.getZOrder(), 100);
}

TEST_F(SystemMenu, MailAndFriendsAskTheServerAndOpenWhateverScreenIsThere) {
    struct Case {
        TARGETSCENES route;
        std::string command;
        Look entry;
    };
    // Static, so that the lambda below can fill it without a capture.
    static Dictionary opened;
    const Case cases[] = {{TARGET_MAIL, "mail/mail_list", mail}, {TARGET_FRIENDS, "friend/list_friend", friends}};
    // Each reply carries its own command, which later shows that the screen was handed the reply
    // to its own request.
    for (const Case& kind : cases) server.replaceReply(kind.command, {{"shown", kind.command}});

    openMenu();
    // With no screen behind the route the request still goes out, but the menu must stay.
    for (const Case& kind : cases) Routes::add(kind.route, nullptr);
    for (const Case& kind : cases) {
        player.tap(kind.entry);
        EXPECT_EQ(server.lastRequest().command(), kind.command);
        EXPECT_TRUE(player.sees(a<SystemScene>())) << "nothing to open for " << kind.command;
    }

    for (const Case& kind : cases) {
        Routes::add(kind.route, [](Dictionary data) {
            opened = data;
            return Scene::create();
        });
        player.tap(kind.entry);
        EXPECT_EQ(opened.getString("shown"), kind.command);
        EXPECT_FALSE(player.sees(a<SystemScene>()));
        // The empty scene has no back button, so it is popped directly to reach the menu for the
        // next round.
        Director::shared().popScene();
        player.settle();
    }
}

TEST_F(SystemMenu, ARefusedRequestOpensNothing) {
    openMenu();
    // The failure holds for one request only, which is why the second tap below opens the profile.
    server.fail("user/player", Failure::refusal("Not now"));
    player.tap(profile);
    EXPECT_TRUE(player.sees(text("Not now")));
    EXPECT_FALSE(player.sees(a<MyInfoLayer>()));
    player.wait(3).tap(profile);
    EXPECT_TRUE(player.sees(a<MyInfoLayer>()));
}

TEST_F(SystemMenu, TheNoticeEntryLaysTheNoticeOverTheMenu) {
    openMenu().tap(notice);
    auto& menu = player.find<SystemScene>();
    Node* page = menu.getChildByTag(1);
    // Ends the test here if the notice is missing, as the next line uses the pointer.
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getZOrder(), 10);
    EXPECT_NE(activity.webAddress(), "");
}

TEST_F(SystemMenu, LoggingOutAsksTheSdkOnceAndReturnsToTheSplash) {
    openMenu();
    static int splashes = 0;
    Seams::hooks().introScene = [] {
        ++splashes;
        return Scene::create();
    };
    // A quick tap returns before the logout has run its course, so the entry can be seen disabled.
    // The second tap then meets a disabled button, and the count of logouts stays at 1.
    player.tapQuickly(logout);
    EXPECT_FALSE(entryOf(player.find(logout)).control().isEnabled());
    player.tapQuickly(logout);
    EXPECT_EQ(activity.sdk.logouts, 1);

    player.settle();
    EXPECT_EQ(splashes, 1);
    EXPECT_FALSE(player.sees(a<SystemScene>()));
    // The splash must be the only scene left, with no menu under it to go back to.
    EXPECT_EQ(Director::shared().getSceneCount(), 1);
}

}  // namespace
}  // namespace tarnox
