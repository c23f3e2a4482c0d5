/*
 * Checks the player's state in NativeCache, which changes in two ways: setUserInfo() takes in a
 * whole server reply, and setters change single values. Either may post notifications that screens
 * listen to, and some setters also send a request. The fixture logs the notifications, while the
 * practice server records the requests. Reading either record through posted() or sent() empties
 * it, so a check covers only what happened since the one before.
 */
#include <gmock/gmock.h>

#include "Helper/CUAdapter.h"
#include "Helper/NativeCache.h"
#include "Helper/Seams.h"
#include "engine/base/Notifications.h"
#include "engine/data/Settings.h"
#include "engine/scene/Director.h"
#include "tests/support/Journey.h"

namespace tarnox {
namespace {

using ::testing::ElementsAre;

class PlayerState : public Journey {
protected:
    PlayerState() {
        for (const char* name : {"USERDATASYNC", "SYNC_POP", "MESSAGE_MAIL", "MESSAGE_MAIL_REPORT", "MESSAGE_LOGINGIFT",
                                 "MESSAGE_SYSTEMBUBBLE", "MESSAGE_FRIENDREWARD", "MESSAGE_FRIENDALLBUBBLE"}) {
            Notifications::observe(name, {listener_.get(), [this, name](const Payload& payload) {
                                              const int type = payload.data.getInt("type");
                                              // The type is added only when it is not zero:
                                              // "SYNC_POP 4", but plain "USERDATASYNC".
                                              posted_.push_back(name + (type ? " " + std::to_string(type) : ""));
                                          }});
        }
    }

    // Calling it without using the result throws away what the preparation posted.
    std::vector<std::string> posted() { return std::exchange(posted_, {}); }

    /// The parameters of the one request that the last setter sent, without the player's identity.
    std::string sent(const std::string& command) {
        player.settle();
        // The count covers requests of every kind, so a setter that sends twice, or sends
        // something else besides, fails here.
        EXPECT_EQ(server.requests().size(), 1u);
        practice::Record params = server.lastRequest(command).params();
        params.removeMember("code");
        params.removeMember("uid");
        server.forgetRequests();
        return practice::compactJson(params);
    }

    NativeCache& cache = playerState();

private:
    Ref<Object> listener_ = make<Object>();
    std::vector<std::string> posted_;
};

TEST_F(PlayerState, AbsentKeysKeepTheirFieldsAndWrongTypesFallBack) {
    // The first reply fills the fields, so that the second can show which of them survive.
    cache.setUserInfo({{"user_gold", 5},
                       {"user_diamond", 6},
                       {"user_nickname", "Ada"},
                       {"routine_name", "tip"},
                       {"user_welfare_count", 3},
                       {"user_resolve_lock", 2},
                       {"exp_percent", 0.5},
                       {"login_gift", {{"day", 2}}},
                       {"user_status_values", {{"user_process", 2}, {"guide", 4}}}});
    EXPECT_THAT(posted(),
                ElementsAre("MESSAGE_FRIENDREWARD", "MESSAGE_FRIENDALLBUBBLE", "MESSAGE_SYSTEMBUBBLE", "USERDATASYNC"));
    EXPECT_EQ(Settings::getInt("USER_PROCESS"), 2);

    // Diamonds sent as text read as 0, not 7, while a numeric nickname leaves "Ada" in place and a
    // bad power maximum gives 36. A welfare count of 0 keeps the 3 and posts no friend messages.
    cache.setUserInfo({{"user_diamond", "7"},
                       {"user_nickname", 1},
                       {"user_power_max", "x"},
                       {"user_welfare_count", 0},
                       {"login_num", 2},
                       {"user_status_values", Dictionary()}});
    EXPECT_THAT(posted(), ElementsAre("USERDATASYNC"));
    EXPECT_EQ(cache.getGold(), 5);
    EXPECT_EQ(cache.getDiamond(), 0);
    EXPECT_EQ(cache.getNickname(), "Ada");
    EXPECT_EQ(cache.getPowerMax(), 36);
    EXPECT_EQ(cache.getFriendRewardCount(), 3);
    EXPECT_EQ(cache.getLoginGiftNum(), 2);
    EXPECT_EQ(cache.getGuide(), 0);
    EXPECT_EQ(cache.getDayTaskTip(), "");
    EXPECT_EQ(cache.getExpPercent(), 0.5f);
    EXPECT_TRUE(cache.getIsResolveLock());
    EXPECT_TRUE(cache.getMainLoginGiftDIc());
    // The stored reply is replaced, not merged: the gold key is gone although getGold() still
    // answers 5.
    EXPECT_FALSE(cache.getUserInfo().has("user_gold"));
}

TEST_F(PlayerState, AutoBattleIsSwitchedOffBelowTheLevelKnownBeforeTheReply) {
    Settings::setBool("TRUSTEESHIP_BATTLE", true);
    cache.setUserInfo({{"user_level", 12}, {"user_auto_battle", 15}});
    // Level 12 is below the required 15 by now, yet an empty reply leaves the saved switch alone.
    // isOpenTrusteeship() already says no, so it does not simply return that switch.
    cache.setUserInfo({});
    EXPECT_TRUE(Settings::getBool("TRUSTEESHIP_BATTLE"));
    EXPECT_FALSE(cache.isOpenTrusteeship());
    // Neither number changes, but this reply carries a level and finds both values known from
    // before, so the switch goes off.
    cache.setUserInfo({{"user_level", 12}});
    EXPECT_FALSE(Settings::getBool("TRUSTEESHIP_BATTLE"));
}

TEST_F(PlayerState, SettersPostAndAShortGaugeAsksForARefill) {
    cache.setGold(1);
    EXPECT_TRUE(cache.getUserInfo().empty());
    cache.setUserInfo({{"user_strength", 9}, {"report_num", 2}, {"user_apply_count", 1}});
    posted();

    cache.setMailCount(3);
    EXPECT_THAT(posted(), ElementsAre("MESSAGE_MAIL", "MESSAGE_MAIL_REPORT", "MESSAGE_SYSTEMBUBBLE"));
    // 3 mails, 2 reports and 1 application.
    EXPECT_EQ(cache.getSystemBubbleCount(), 6);

    // A negative value is not stored: it posts SYNC_POP, with type 4 for strength and 5 for power,
    // and strength stays at 9.
    cache.setStrength(-1);
    cache.setPower(-1);
    EXPECT_THAT(posted(), ElementsAre("SYNC_POP 4", "SYNC_POP 5"));
    EXPECT_EQ(cache.getStrength(), 9);
    cache.setStrength(0);
    EXPECT_THAT(posted(), ElementsAre("USERDATASYNC"));
    // The default of -1 tells a stored zero from a missing key.
    EXPECT_EQ(cache.getUserInfo().getInt("user_strength", -1), 0);
}

TEST_F(PlayerState, ProgressAndPotionsAreReportedToTheServer) {
    const std::string status = "user/update_user_status";
    server.replaceReply(status, {});
    server.replaceReply("bag/quick_use_potion", {});
    player.signIn();
    // Signing in sends requests of its own, which would break the count in sent().
    server.forgetRequests();

    // The two setters together cause one request, which carries both values.
    cache.setUserProcess(1);
    cache.setGuide(3);
    EXPECT_EQ(sent(status), R"({"guide":3,"guide_step":0,"user_process":1})");
    // A process of 5 is held as 2, both in the request and in the getter.
    cache.setUserProcess(5);
    cache.setGuide(1);
    EXPECT_EQ(sent(status), R"({"guide":1,"guide_step":0,"user_process":2})");
    EXPECT_EQ(cache.getUserProcess(), 2);
    cache.setMapPid(8);
    EXPECT_EQ(sent(status), R"({"user_map_pid":8})");

    // Must come before the potion count: the request that follows carries this power as
    // potion_value.
    cache.setPower(11);
    cache.setSBpNum(2);
    EXPECT_EQ(sent("bag/quick_use_potion"), R"({"potion_type":"8","potion_value":11})");
    EXPECT_EQ(cache.getUserInfo().getInt("bp_small_num"), 2);
}

TEST_F(PlayerState, TheDeviceIdIsCutAndMayBeAbsent) {
    {
        // Stands in for the device only inside this block. The cache still answers after it is
        // gone, so it holds its own copy, cut from 100 characters to 79.
        const host::Activity verbose(std::string(100, 'd'));
        cache.setDevice();
    }
    EXPECT_EQ(cache.getDevice(), std::string(79, 'd'));
    cache.setDevice();
    EXPECT_EQ(cache.getDevice(), "");
}

TEST_F(PlayerState, LoggingOutEndsTheTutorialAndLeavesOnlyANewSplash) {
    // Static, so the hooks can use both without a capture and may still be called after the test
    // body has returned.
    static constexpr int SPLASH = 77;
    static bool guiding = true;
    // Two scenes on top of the first make the stack of three that logging out has to clear.
    player.signIn().show(Scene::create()).show(Scene::create());
    Seams::hooks().introScene = [] { return Scene::create(Node::create(), 0, SPLASH); };
    Seams::hooks().isGuide = [] { return guiding; };
    Seams::hooks().endGuide = [] { guiding = false; };

    CUAdapter::SDKLogOut();
    player.wait(0.1f);
    // Logging out does not clear the stack at once: all three scenes are still there after 0.1 s,
    // and one is left by 0.3 s.
    EXPECT_EQ(Director::shared().getSceneCount(), 3);
    player.wait(0.2f);
    EXPECT_EQ(Director::shared().getSceneCount(), 1);
    // The tag proves that the remaining scene came from the introScene hook and is not the old
    // bottom one.
    EXPECT_TRUE(runningScene()->getChildByTag(SPLASH));
    EXPECT_FALSE(guiding);
    EXPECT_NE(cache.getUid(), 0);
}

}  // namespace
}  // namespace tarnox
