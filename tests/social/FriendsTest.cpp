/*
 * Plays the friends screens through a simulated player and checks each step twice: against what
 * the screen shows and against what the practice server received or now holds. The fixture borrows
 * the first four computer players; the first three are the player's friends and the fourth is the
 * stranger who asks. Some tests write gifts or limits straight into the server's state, and the
 * client learns of them when the screen is opened again. Tests that begin with raw commands sign
 * the player in first. The counts are read from the shared NativeCache, which the client's own
 * code fills.
 */
#include <algorithm>

#include "Helper/NativeCache.h"
#include "Helper/Routes.h"
#include "server/features/Friends.h"
#include "social/friends/FriendAddLayer.h"
#include "social/friends/FriendsLayer.h"
#include "tests/support/Journey.h"
#include "widget/CUPopupLayer.h"
#include "widget/RowList.h"

namespace tarnox {
namespace {

using practice::Failure;

/// A veteran has three friends, a gift from the first, and a request from a stranger.
class Friends : public Journey {
protected:
    static constexpr const char* OTHER = "other-device";

    // The same index in names and uids means the same computer: names find rows on the screen,
    // uids check requests and server state. Index 3 is the stranger, the others are friends.
    Friends() {
        const auto computers = server.world().computers();
        for (int index = 0; index < 4; ++index) names.push_back(computers[index]->nickname);
        uids = {computers[0]->uid, computers[1]->uid, computers[2]->uid, computers[3]->uid};
    }

    Player& openFriends() { return player.open(TARGET_FRIENDS); }
    Look tab(std::string_view key) const { return text(tr(key)); }
    // The count is part of the label, so finding this tab also checks the number of friends:
    // friendsTab(3) looks for a label ending in （3/30）. After a friend comes or goes, the old look
    // finds nothing.
    Look friendsTab(int count) const { return text(format("%s（%d/%d）", tr("System_my_friend"), count, 30)); }
    // Rows share one button picture, so the friend's name beside it picks the right one.
    Look sendPower(int index) const { return image("Res/friend/friend_sendpower_h.png").near(text(names[index])); }
    // Counts the friends who can still be sent power today. With three friends it falls from 3 to
    // 2 after one gift.
    int powerButtons() const { return player.count(image("Res/friend/friend_sendpower_h.png")); }

    std::vector<std::string> names;
    std::vector<int> uids;
    NativeCache& cache = *NativeCache::sharedNativeCache();
};

TEST_F(Friends, ListsFriendsInOrderAndAnswersRequests) {
    // A player who has chosen no head gets the stand-in one.
    server.editReply("friend/list_friend", [](practice::Record& data) { data["friend"][2]["icon"] = ""; });
    openFriends().wait(1.5).picture("friends/list");
    EXPECT_TRUE(player.sees(image("Res/icon/i1001-1.png").near(text(names[2]))));
    EXPECT_TRUE(player.sees(textOf("System_default_add_10friend")));
    // The y axis points up, so a greater y means a higher place on the screen.
    EXPECT_GT(centerOf(player.find(text(names[0]))).y, centerOf(player.find(text(names[1]))).y);
    EXPECT_GT(centerOf(player.find(text(names[1]))).y, centerOf(player.find(text(names[2]))).y);
    EXPECT_TRUE(player.sees(image("Res/friend/friend_level_up.png")));
    EXPECT_EQ(cache.getFriendApplyCount(), 1);

    player.tap(tab("System_friend_apply")).picture("friends/requests");
    player.tap(image("Res/friend/friend_apply_pass.png"));
    // Accepting without a chosen request must send nothing. The next line chooses the stranger's
    // row first.
    EXPECT_TRUE(server.requests("friend/agree_friend_apply").empty());
    player.tap(text(names[3])).tap(image("Res/friend/friend_apply_pass.png"));
    EXPECT_EQ(server.lastRequest("friend/agree_friend_apply").number("friend_uid"), uids[3]);
    player.waitFor(textOf("System_no_friend_apply")).picture("friends/no-requests");
    EXPECT_TRUE(player.sees(friendsTab(4)));
    EXPECT_EQ(cache.getFriendApplyCount(), 0);
}

TEST_F(Friends, PowerGoesOnceToEachFriendAndARefusalTakesTheMarkBack) {
    openFriends().tap(sendPower(1));
    EXPECT_TRUE(player.sees(textOf("System_success_present", names[1])));
    player.tap(image("Res/pop/pop_btn_isee.png"));
    EXPECT_EQ(server.lastRequest("friend/giff_gaff_power").number("friend_uid"), uids[1]);
    // Three friends less the one just served leaves two buttons.
    EXPECT_EQ(powerButtons(), 2);

    server.fail("friend/giff_gaff_power", Failure::refusal("Not today"));
    // The refused friend gets the button back, so the count is again 2 and not 1.
    player.tap(sendPower(2)).tap(image("Res/pop/pop_btn_isee.png"));
    EXPECT_TRUE(player.sees(text("Not today")));
    EXPECT_EQ(powerButtons(), 2);

    // Shown again without a refresh, and then from the server's list, the mark stays where the power went.
    player.tap(tab("System_friend_apply")).tap(friendsTab(3));
    EXPECT_EQ(powerButtons(), 2);
    // Deleting the first friend, who still had a button, makes the list come anew. Of the two
    // left, one has had power and one has not, so a single button remains.
    player.tap(text(names[0])).tap(image("Res/friend/friend_delete.png")).waitFor(friendsTab(2));
    EXPECT_EQ(powerButtons(), 1);
    EXPECT_TRUE(player.sees(text(names[2])));
    EXPECT_EQ(server.player().state<practice::Friendships>().poweredToday, std::set{uids[1]});
}

TEST_F(Friends, AGiftBringsPowerAndEssenceUntilTheDaysLimit) {
    // Puts a gift of 2 power and 5 essence straight into the server's state. The client is not
    // told, so the screen has to be opened afterwards to show it.
    const auto gift = [&](int from) {
        server.player().state<practice::Friendships>().gifts.push_back(
            {uids[from], {practice::Gain::power(2), practice::Gain::essence(5)}, 0});
    };
    // With the gift that the fixture starts with, two are now waiting, which is why one is left
    // after the first is collected.
    gift(1);
    const int power = server.player().power;
    openFriends().tap(tab("System_reward")).picture("friends/gifts");
    player.tap(text(names[0])).tap(image("Res/friend/friend_power_receive.png")).picture("friends/gift-collected");
    EXPECT_TRUE(player.sees(textOf("System_receive_gain1", names[0])));
    // One box for each kind of gain: power and essence.
    EXPECT_EQ(player.count(image("Res/common/common_resource_box.png").inside(a<CUPopupLayer>())), 2);
    EXPECT_EQ(server.player().power, power + 2);
    player.tap(image("Res/pop/pop_btn_isee.png"));
    EXPECT_EQ(cache.getFriendRewardCount(), 1);

    // Uses up the day's power allowance without collecting that many gifts. The second gift then
    // gives its essence alone, so the popup has one box and another text.
    server.player().state<practice::Friendships>().receivedToday = practice::FRIEND_POWER_PER_DAY;
    openFriends().tap(tab("System_reward")).tap(text(names[1]));
    player.tap(image("Res/friend/friend_power_receive.png"));
    EXPECT_TRUE(player.sees(textOf("System_receive_gain2", names[1])));
    EXPECT_EQ(player.count(image("Res/common/common_resource_box.png").inside(a<CUPopupLayer>())), 1);
    player.tap(image("Res/pop/pop_btn_isee.png"));

    // Both earlier gifts are collected by now, so these two are the whole list. Collecting all
    // clears them even though the power limit is still reached.
    gift(2);
    gift(0);
    openFriends().tap(tab("System_reward")).tap(image("Res/friend/friend_power_receiveall.png"));
    player.waitFor(textOf("System_no_welfare"));
    EXPECT_EQ(cache.getFriendRewardCount(), 0);
    EXPECT_TRUE(server.player().state<practice::Friendships>().gifts.empty());
}

TEST_F(Friends, ComputerFriendsSendPowerEachDayButNeverTwiceAtOnce) {
    player.signIn();
    // Returns the uids whose gifts wait on the server, sorted, because the order of the gifts is
    // not what is tested. A friend with two waiting gifts would appear twice and fail the
    // comparison.
    const auto senders = [&] {
        std::vector<int> from;
        const practice::Record list = server.send("friend/list_friend");
        for (const auto& gift : list["data"]["friend_welfare"]) {
            from.push_back(gift["id"].asInt());
        }
        std::ranges::sort(from);
        return from;
    };
    std::vector<int> friends(uids.begin(), uids.begin() + 3);
    std::ranges::sort(friends);
    // On the first day there is just the gift that the fixture starts with.
    EXPECT_EQ(senders(), std::vector{uids[0]});
    server.advanceTime(practice::DAY);
    // The first friend's old gift is still uncollected, yet that uid appears once and not twice.
    EXPECT_EQ(senders(), friends);
    server.advanceTime(practice::DAY);
    EXPECT_EQ(senders(), friends);
    // A friend_uid of 0 collects every gift at once. Asking again on the same day then brings no
    // new ones.
    EXPECT_EQ(server.send("friend/award_welfare", {{"friend_uid", 0}})["code"], 200);
    EXPECT_TRUE(senders().empty());
}

TEST_F(Friends, AFriendCanBeMarkedCloseAndBack) {
    // No row is tapped before this, so the first friend must already be chosen when the list
    // opens; the popup's text checks that name.
    openFriends().tap(image("Res/friend/friend_level_up.png"));
    EXPECT_EQ(server.lastRequest("friend/friend_chum").number("friend_type"), 0);
    EXPECT_TRUE(player.sees(text(names[0] + tr("System_friend_level_up"))));
    player.tap(image("Res/pop/pop_btn_isee.png")).waitFor(image("Res/friend/friend_level_down.png"));
    // The button follows the chosen row: the second friend is not close, so it offers the step up
    // again, and going back to the first offers the step down.
    player.tap(text(names[1]));
    EXPECT_TRUE(player.sees(image("Res/friend/friend_level_up.png")));
    player.tap(text(names[0])).tap(image("Res/friend/friend_level_down.png"));
    // In friend_type, 0 marks a friend as close and 1 takes the mark away.
    EXPECT_EQ(server.lastRequest("friend/friend_chum").number("friend_type"), 1);
    EXPECT_TRUE(player.sees(text(names[0] + tr("System_friend_level_down"))));
}

TEST_F(Friends, FindingAFriendByNameReachesTheOtherPlayer) {
    player.signIn();
    // The code field makes the request come from the second device, so that a second human player
    // is there to be found.
    server.send("friend/list_friend", {{"code", OTHER}});
    const std::string otherName = server.player(OTHER).nickname;
    const int otherUid = server.player(OTHER).uid;
    openFriends().tap(image("Res/friend/friend_add.png")).picture("friends/find");
    EXPECT_TRUE(player.sees(a<FriendAddLayer>()));
    // The players to add scroll inside the panel, under the search boxes.
    const Rect list = player.find(a<RowList>()).worldBoundingBox();
    EXPECT_TRUE(liesWithin(list, drawnBox(player.find(image("Res/friend/friend_search_bg.png")))));
    // Each search box must lie wholly above the list: the list's top edge may touch a box's lower
    // edge but not pass it.
    for (const Node* search : image("Res/friend/friend_search_input_bg.png").findAll()) {
        EXPECT_LE(list.maxY(), drawnBox(*search).minY());
    }

    // Both search buttons use one picture, so their order tells them apart: 0 searches by name, 1
    // by number.
    const Look searchByName = image("Res/friend/friend_search.png").nth(0);
    const Look searchById = image("Res/friend/friend_search.png").nth(1);
    const Look nameField = textOf("System_input_fname");
    const Look idField = textOf("System_input_fid");
    player.tap(Point(5, 5)).tap(searchByName);
    EXPECT_TRUE(player.sees(textOf("System_input_fname_tips")));
    const struct {
        Look field, button;
        std::string typed;
    } selves[] = {{nameField, searchByName, server.player().nickname},
                  {idField, searchById, std::to_string(server.player().uid)}};
    // The player's own name and own number are both turned down by the client itself. The wait
    // lets the tip disappear, or the first round's tip would satisfy the second round's check.
    for (const auto& self : selves) {
        player.tap(self.field).type(self.typed).tap(Point(5, 5)).tap(self.button);
        EXPECT_TRUE(player.sees(textOf("System_add_self_tips")));
        player.wait(3);
    }
    EXPECT_TRUE(server.requests("friend/search_friend").empty());

    // The field no longer shows its hint, so it is found by the text typed before. The run of
    // backspaces must be at least as long as that text, or a part of it would stay in front of the
    // new one.
    player.tap(text(server.player().nickname)).type("\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b").type(R"(No "such" one\)");
    player.tap(Point(5, 5)).tap(searchByName);
    // Quotes and a final backslash would break a JSON string if they were sent without escaping,
    // so they must arrive exactly as typed.
    EXPECT_EQ(server.lastRequest("friend/search_friend").text("friend_val"), R"(No "such" one\)");
    EXPECT_TRUE(player.sees(text("Nobody goes by that name or number.")));

    player.tap(text(std::to_string(server.player().uid))).type("\b\b\b\b\b\b\b\b\b\b").type(std::to_string(otherUid));
    player.tap(Point(5, 5)).tap(searchById).picture("friends/found");
    EXPECT_EQ(server.lastRequest("friend/search_friend").number("friend_type"), 1);
    EXPECT_TRUE(player.sees(text(otherName)));
    player.tap(image("Res/friend/friend_apply.png")).waitFor(a<FriendsLayer>());
    EXPECT_FALSE(player.sees(a<FriendAddLayer>()));

    const auto theirs = server.send("friend/list_friend", {{"code", OTHER}})["data"];
    EXPECT_TRUE(std::ranges::any_of(theirs["friend_apply"],
                                    [&](const auto& asked) { return asked["id"] == server.player().uid; }));
    server.send("friend/agree_friend_apply", {{"code", OTHER}, {"friend_uid", server.player().uid}});
    // Changing tabs shows the old count of 3, although the other player has accepted. The new
    // friend appears once the screen is opened again.
    player.tap(tab("System_friend_apply")).tap(friendsTab(3)).wait(1);
    openFriends().waitFor(text(otherName));
    EXPECT_TRUE(player.sees(friendsTab(4)));
}

TEST_F(Friends, ARecommendedPlayerLeavesTheListOnceAsked) {
    openFriends().tap(image("Res/friend/friend_add.png"));
    // Asks for the recommendations a second time to learn their order. The test relies on this
    // answer naming the same players in the same order as the one on the screen.
    const auto recommended = server.send("friend/add_friend_main")["data"]["friend_recommend"];
    ASSERT_GE(recommended.size(), 3U);
    const std::string first = recommended[0]["user_nickname"].asString();
    const std::string second = recommended[1]["user_nickname"].asString();
    EXPECT_GT(centerOf(player.find(text(first))).y, centerOf(player.find(text(second))).y);

    // Asking the second player rather than the first shows that the row of the tapped button goes,
    // not simply the top one.
    player.tap(image("Res/friend/friend_addfri_btn.png").near(text(second)));
    EXPECT_EQ(server.lastRequest("friend/apply_friend").number("friend_uid"), recommended[1]["user_id"].asInt());
    EXPECT_FALSE(player.sees(text(second)));
    EXPECT_TRUE(player.sees(text(first)));
}

// The reply to an answer must carry the count from before it, because the client subtracts one by
// itself; a count already lowered would go down twice. With two gifts waiting, the reply to
// award_welfare still says 2 and the next list says 1.
TEST_F(Friends, AnswersLeaveTheCountsThatTheClientLowersByItself) {
    player.signIn();
    const struct {
        const char* command;
        const char* count;
        int from;
    } answers[] = {{"friend/agree_friend_apply", "user_apply_count", 3},
                   {"friend/refuse_friend_apply", "user_apply_count", 3},
                   {"friend/award_welfare", "user_welfare_count", 2}};
    for (const auto& answer : answers) {
        auto& mine = server.player().state<practice::Friendships>();
        // Each round needs a request from the stranger, and the first two commands use it up.
        // try_emplace adds it again and leaves one that still waits untouched.
        mine.applications.try_emplace(uids[3], 0);
        // Adds the third friend's gift in the first round, which is the one that award_welfare
        // collects in the last.
        if (mine.gifts.size() < 2) mine.gifts.push_back({uids[2], {practice::Gain::essence(1)}, 0});
        const int before = server.send("friend/list_friend")["data"]["user_info"][answer.count].asInt();
        const auto reply = server.send(answer.command, {{"friend_uid", uids[answer.from]}});
        EXPECT_EQ(reply["code"], 200) << answer.command;
        EXPECT_EQ(reply["data"]["user_info"][answer.count], before) << answer.command;
        EXPECT_EQ(server.send("friend/list_friend")["data"]["user_info"][answer.count], before - 1) << answer.command;
        // Agreeing made the stranger a friend, so this undoes it on the player's side before the
        // request is made again. It does nothing where no such friend exists.
        mine.friends.erase(uids[3]);
    }
}

}  // namespace
}  // namespace tarnox
