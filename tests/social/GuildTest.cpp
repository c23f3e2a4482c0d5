/*
 * Plays the guild screens, from the list and the hall to applications, donations and the shop, and
 * then checks the server's guild rules by sending commands directly. The suites share the fixture
 * GuildJourney through aliases, so each group has its own name in the results. A test places the
 * player in a guild by writing the world's state before it opens a screen, then taps and compares
 * the last request, the screen and the live guild. An open hall asks the server for news at
 * intervals, so waits of 10.5 seconds are there to let such a poll happen.
 */
#include <limits>

#include "cards/CardDetail.h"
#include "engine/ui/ControlButton.h"
#include "server/features/Friends.h"
#include "social/guild/GuildHallLayer.h"
#include "social/guild/GuildLayer.h"
#include "social/guild/GuildLogPopupLayer.h"
#include "tests/social/GuildJourney.h"
#include "widget/CUItem.h"
#include "widget/Information.h"
#include "widget/RowList.h"

namespace tarnox {
namespace {

using practice::Failure;

// ---- The list ----

using GuildList = GuildJourney;

TEST_F(GuildList, AnApplicationMarksItsOwnGuildAlsoAfterASearch) {
    player.open(TARGET_GUILD).picture("guild/list");
    EXPECT_TRUE(player.sees(a<GuildLayer>()));
    EXPECT_EQ(player.count(image("Res/guild/guild_button_apply.png")), 4);

    // Two taps before the first reply: each reply marks the guild that it was sent for.
    server.hold("guild/apply");
    // The replies are held back, so the second tap happens while the first application is still
    // unanswered.
    player.tap(image("Res/guild/guild_button_apply.png").near(text("Silver Dawn")));
    player.tap(image("Res/guild/guild_button_apply.png").near(text("Tidewatch")));
    server.release("guild/apply");
    player.settle();
    EXPECT_EQ(player.count(image("Res/guild/guild_button_applied.png")), 2);
    EXPECT_EQ(guild(DAWN).applications.size(), 1U);

    // The search replaces the rows, so the mark on Silver Dawn has to be put on a newly built row.
    player.tap(image("Res/friend/friend_search_input_bg.png")).type("dawn").tap(image("Res/friend/friend_search.png"));
    EXPECT_EQ(server.lastRequest("guild/guilds").text("keyword"), "dawn");
    EXPECT_TRUE(player.sees(text("Silver Dawn")));
    EXPECT_FALSE(player.sees(text("Tidewatch")));
    EXPECT_TRUE(player.sees(image("Res/guild/guild_button_applied.png")));

    // Four backspaces remove "dawn". An empty keyword brings all the guilds back, and both marks
    // with them.
    player.tap(image("Res/friend/friend_search_input_bg.png"))
        .type("\b\b\b\b")
        .tap(image("Res/friend/friend_search.png"));
    EXPECT_EQ(server.lastRequest("guild/guilds").text("keyword"), "");
    EXPECT_EQ(player.count(image("Res/guild/guild_button_applied.png")), 2);
    // Five computers belong to each guild, so 5/20 shows that an application does not count as a
    // member.
    EXPECT_TRUE(player.sees(text("5/20").near(text("Tidewatch"))));
}

TEST_F(GuildList, ANewGuildNeedsANameAndOpensItsHall) {
    player.open(TARGET_GUILD).tap(button("create_guild")).picture("guild/create");
    player.tap(image("Res/guild/guild_create_btn.png"));
    EXPECT_TRUE(player.sees(textOf("Guild_Create_tip")));
    // The missing name is noticed by the client, before anything is sent.
    EXPECT_TRUE(server.requests("guild/create").empty());

    // Holds characters with a meaning of their own in form data, JSON and percent escapes, and one
    // outside ASCII. Decoded once too often, %41 would become A.
    const std::string name = R"(a&b+"c"%41 龙)";
    player.wait(2).tap(button("create_guild")).tap(image("Res/guild/guild_createGuild_title.png")).type(name);
    player.tap(image("Res/guild/guild_create_btn.png")).picture("guild/created");
    EXPECT_EQ(server.lastRequest("guild/create").text("name"), name);
    EXPECT_TRUE(player.sees(a<GuildHallLayer>()));
    EXPECT_TRUE(player.sees(text(name)));
    EXPECT_TRUE(player.sees(text("1/20")));
    EXPECT_EQ(playerState().getGuidId(), me.state<practice::GuildMember>().guildId);
    // Both sides could agree on 0, which stands for no guild, so that is ruled out separately.
    EXPECT_NE(playerState().getGuidId(), 0);
}

TEST_F(GuildList, BrowsingFromTheHallOffersNoCreateAndNoApply) {
    join(DAWN, practice::MEMBER);
    player.open(TARGET_GUILD).tap(button("otherGuilds"));
    // Seeing a guild first proves that the list has arrived; otherwise the missing buttons below
    // could just mean an empty screen.
    EXPECT_TRUE(player.sees(text("Iron Wolves")));
    EXPECT_FALSE(player.sees(button("create_guild")));
    EXPECT_FALSE(player.sees(image("Res/guild/guild_button_apply.png")));
    EXPECT_FALSE(player.sees(image("Res/guild/guild_button_applied.png")));
}

// ---- The hall ----

using GuildHall = GuildJourney;

TEST_F(GuildHall, EachRankSeesItsOwnTools) {
    // The tools in each case stand in the order in which the loop below looks for them, since the
    // two vectors are compared element by element. The leader comes first because that round also
    // joins the guild.
    const struct {
        int rank;
        std::vector<std::string> shown;
    } cases[] = {
        {practice::LEADER, {"application", "kick", "memberUpgrade", "memberDowngrade"}},
        {practice::OFFICER, {"application", "kick"}},
        {practice::MEMBER, {}},
    };
    for (const auto& [rank, shown] : cases) {
        guild(DAWN).ranks[me.uid] = rank;
        // join adds the player to the members, so it must run only once. The later rounds change
        // nothing but the rank.
        if (rank == practice::LEADER) join(DAWN, rank);
        openMembers();
        std::vector<std::string> seen;
        for (const char* name : {"application", "kick", "memberUpgrade", "memberDowngrade"}) {
            if (player.sees(button(name))) seen.emplace_back(name);
        }
        EXPECT_EQ(seen, shown) << "rank " << rank;
        player.tap(textOf("Guild_Hall_Home"));
        EXPECT_EQ(player.sees(image("Res/guild/guild_button_edit.png")), rank != practice::MEMBER) << "rank " << rank;
        if (rank == practice::LEADER) player.picture("guild/hall");
        // Leaves the hall, so that the next round opens it afresh and gets the new rank from the
        // server.
        player.tap(back);
    }
}

TEST_F(GuildHall, RanksChangeByTheRules) {
    // Joining as leader turns the former leader, at index 0, into an officer and puts the player
    // last. Indexes 1 and 2 therefore still mean the officer and an ordinary member.
    join(DAWN, practice::LEADER);
    const int officer = memberOf(DAWN, 1);
    const int member = memberOf(DAWN, 2);
    openMembers().picture("guild/members");

    player.tap(button("kick"));
    EXPECT_TRUE(player.sees(textOf("string_pleaseSelect")));

    // A member is promoted at once, to officer.
    choose(member, 2).tap(button("memberUpgrade"));
    // The type sent is the rank that the member is to have, not a step up or down.
    EXPECT_EQ(server.lastRequest("guild/set_member_level").number("type"), practice::OFFICER);
    EXPECT_EQ(server.lastRequest().number("mem_uid"), member);
    EXPECT_TRUE(player.sees(textOf("Guild_member_change")));

    // An officer only after a question, to leader; a demotion always asks.
    choose(officer, 2).tap(button("memberUpgrade")).picture("guild/leader-question").tap(no);
    // Still the one request from the promotion before: answering no sends nothing.
    EXPECT_EQ(server.requests("guild/set_member_level").size(), 1U);
    // The officer is still chosen after the no, so the row is not tapped again.
    player.tap(button("memberDowngrade")).tap(yes);
    EXPECT_EQ(server.lastRequest("guild/set_member_level").number("type"), practice::MEMBER);
    EXPECT_EQ(guild(DAWN).rankOf(officer), practice::MEMBER);

    // A member cannot be demoted further.
    choose(officer, 2).tap(button("memberDowngrade"));
    // The officer was just made a member, the lowest rank here, so the count stays at 2: one
    // promotion and one demotion.
    EXPECT_EQ(server.requests("guild/set_member_level").size(), 2U);

    // Who makes an officer the leader becomes an officer, without the leader's tools.
    choose(member).tap(button("memberUpgrade")).tap(yes);
    EXPECT_EQ(server.lastRequest("guild/set_member_level").number("type"), practice::LEADER);
    EXPECT_EQ(guild(DAWN).rankOf(member), practice::LEADER);
    // The tools must change in the open hall, without leaving it. An officer may still remove
    // members, so that button stays.
    EXPECT_FALSE(player.sees(button("memberUpgrade")));
    EXPECT_TRUE(player.sees(button("kick")));
}

TEST_F(GuildHall, AnOfficerRemovesOnlyThoseBelow) {
    join(DAWN, practice::OFFICER);
    const int leader = memberOf(DAWN, 0);
    const int member = memberOf(DAWN, 3);
    openMembers();
    // The leader ranks above an officer, so the client shows a tip instead of the question.
    choose(leader).tap(button("kick"));
    EXPECT_TRUE(player.sees(textOf("Guild_kick_tip")));

    choose(leader, 2);
    choose(member).tap(button("kick"));
    EXPECT_TRUE(player.sees(textOf("Guild_Member_kick_Confirm", nameOf(member))));
    player.picture("guild/kick-question").tap(yes);
    EXPECT_EQ(server.lastRequest("guild/remove_member").number("mem_uid"), member);
    EXPECT_FALSE(guild(DAWN).has(member));
    EXPECT_FALSE(player.sees(text(nameOf(member))));
    // Five computers and the player make six; with one removed, the home tab must say 5/20.
    EXPECT_TRUE(player.tap(textOf("Guild_Hall_Home")).sees(text("5/20")));
}

TEST_F(GuildHall, APollKeepsTheRowsButActionsFollowTheNewestMembers) {
    join(DAWN, practice::LEADER);
    const int member = memberOf(DAWN, 2);
    openMembers();
    choose(member);

    // The member leaves; the poll brings the news, but the rows stay until the list is shown again.
    server.withWorld([&](practice::World& world) {
        auto& dawn = world.state<practice::Guilds>().guild(DAWN);
        std::erase(dawn.members, member);
        dawn.ranks.erase(member);
    });
    // Long enough for one poll: together with the request that opened the hall, at least two must
    // have been sent.
    player.wait(10.5f);
    EXPECT_GE(server.requests("guild/index").size(), 2U);
    EXPECT_TRUE(player.sees(text(nameOf(member))));
    // The row is still on the screen and was chosen, but the action looks the member up in the
    // newest list, finds nobody and asks for a choice.
    player.tap(button("kick"));
    EXPECT_TRUE(player.sees(textOf("string_pleaseSelect")));
    EXPECT_TRUE(server.requests("guild/remove_member").empty());

    // A member who goes while the question is open is not removed either.
    const int other = memberOf(DAWN, 2);
    // Showing the tab again builds the rows from the newest members. The erased member left a gap
    // that closed, so index 2 now names the next one.
    player.wait(2).tap(textOf("Guild_Hall_Home")).tap(textOf("Guild_Hall_Member"));
    EXPECT_FALSE(player.sees(text(nameOf(member))));
    choose(other).tap(button("kick"));
    server.withWorld(
        [&](practice::World& world) { std::erase(world.state<practice::Guilds>().guild(DAWN).members, other); });
    // The poll falls between the question and the yes. The member must therefore be looked up
    // again at the answer, not just when the question opens.
    player.wait(10.5f).tap(yes);
    EXPECT_TRUE(server.requests("guild/remove_member").empty());

    // After a failed poll the next change reloads the list as usual.
    server.fail("guild/index", Failure::refusal("Busy"));
    player.wait(10.5f);
    // The row of the member who left is still shown at this point. A successful change reloads the
    // list, and the row goes, although the poll before it failed.
    choose(memberOf(DAWN, 1)).tap(button("memberDowngrade")).tap(yes);
    EXPECT_FALSE(player.sees(text(nameOf(other))));
}

TEST_F(GuildHall, AFriendRequestDisablesItsButton) {
    join(DAWN, practice::MEMBER);
    const int officer = memberOf(DAWN, 1);
    // Makes the leader a friend before the hall opens, so that row 0 has no button and row 1, the
    // officer's, has one.
    practice::befriend(me, server.world().player(memberOf(DAWN, 0)));
    openMembers();
    const Look addFriend = image("Res/friend/friend_addfri_btn.png");
    // The leader is a friend already.
    EXPECT_EQ(player.count(addFriend.inside(a<CUItem>().nth(0))), 0);
    EXPECT_EQ(player.count(addFriend.inside(a<CUItem>().nth(1))), 1);
    player.tap(addFriend.near(text(nameOf(officer))));
    EXPECT_EQ(server.lastRequest("friend/apply_friend").number("friend_uid"), officer);
    // The look finds the picture; the enabled state belongs to the button that holds it, hence the
    // step to the parent.
    const auto* button =
        dynamic_cast<const ControlButton*>(player.find(addFriend.near(text(nameOf(officer)))).getParent());
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    // A disabled button must swallow the second tap, so the count stays at one request.
    player.tap(addFriend.near(text(nameOf(officer))));
    EXPECT_EQ(server.requests("friend/apply_friend").size(), 1U);
}

TEST_F(GuildHall, AReplyWithoutMembersKeepsTheRowsAndTheCount) {
    join(DAWN, practice::MEMBER);
    openMembers();
    // A reply without the members field means no news about them. Read as an empty list, it would
    // clear the rows and set the count to 0.
    server.editReply("guild/index", [](practice::Record& data) { data.removeMember("members"); });
    player.wait(10.5f);
    EXPECT_TRUE(player.sees(text(nameOf(memberOf(DAWN, 0)))));
    // Five computers and the player.
    EXPECT_TRUE(player.tap(textOf("Guild_Hall_Home")).sees(text("6/20")));
}

TEST_F(GuildHall, TheNoticeIsSentWhenTheKeyboardClosesAndPollsLeaveItAlone) {
    practice::Guild& dawn = join(DAWN, practice::OFFICER);
    // The box opens with the present notice in it and typing adds to its end, so the expected text
    // is the old notice followed by the new words. It must be put together before the notice is
    // changed below.
    const std::string typed = dawn.notice + R"( We "meet" at 8 & fight!)";
    player.open(TARGET_GUILD).tap(image("Res/guild/guild_button_edit.png")).type(R"( We "meet" at 8 & fight!)");
    // Changes the notice on the server while the player is typing. The next poll brings it, and
    // the half-written text must survive.
    server.withWorld([](practice::World& world) { world.state<practice::Guilds>().guild(DAWN).notice = "Changed"; });
    player.wait(10.5f);
    EXPECT_TRUE(player.sees(textContaining("& fight!")));
    // A tap outside the box closes the keyboard, and this sends the whole text. It replaces the
    // notice set in the meantime.
    player.tap(Point(480, 600));
    EXPECT_EQ(server.lastRequest("guild/modify_guild").text("notice"), typed);
    EXPECT_EQ(guild(DAWN).notice, typed);
}

// The function is static and needs just a Dictionary, so this test uses no fixture and no server.
TEST(GuildLog, TheNewestLinesComeLast) {
    // Entry 0 stands first in the reply and counts as the newest.
    const auto logs = [](int count) {
        Dictionary data;
        for (int index = 0; index < count; ++index)
            data.append("logs", Dictionary{{"time", format("t%i", index)}, {"content", format("c%i", index)}});
        return data;
    };
    // Of the six entries the first four are kept, t0 to t3, and then turned round so that t0 ends
    // up at the bottom. The older t4 and t5 are dropped.
    EXPECT_EQ(GuildLogPopupLayer::getLogStringWithJson(logs(6), 4), "t3  c3\nt2  c2\nt1  c1\nt0  c0");
    EXPECT_EQ(GuildLogPopupLayer::getLogStringWithJson(logs(2), 4), "t1  c1\nt0  c0");
    // Data without any logs gives an empty text.
    EXPECT_EQ(GuildLogPopupLayer::getLogStringWithJson(Dictionary(), 4), "");
}

TEST_F(GuildHall, TheLogShowsFourLinesAndItsPopupAll) {
    practice::Guild& dawn = join(DAWN, practice::MEMBER);
    for (int line = 1; line <= 6; ++line) practice::addLog(dawn, 0, format("Line %i", line));
    player.open(TARGET_GUILD);
    EXPECT_TRUE(player.sees(textContaining("Line 3")));
    EXPECT_FALSE(player.sees(textContaining("Line 2")));
    player.tap(image("Res/guild/guild_button_check.png")).picture("guild/log");
    // The hall underneath has a log text too, so the search is limited to the popup.
    EXPECT_TRUE(player.sees(textContaining("Line 1").inside(a<GuildLogPopupLayer>())));
    player.tap(image("Res/activity/activation_close_btn.png"));
    EXPECT_FALSE(player.sees(a<GuildLogPopupLayer>()));
}

}  // namespace
}  // namespace tarnox

namespace tarnox {
namespace {

// ---- Applications, donations and leaving ----

using GuildAffairs = GuildJourney;

TEST_F(GuildAffairs, AnOfficerAnswersApplicationsOneAtATime) {
    join(DAWN, practice::OFFICER);
    const int first = server.world().computers().front()->uid;
    const int second = server.world().computers().at(1)->uid;
    auto& guilds = server.world().state<practice::Guilds>();
    // Writes the applications directly into the guild. The shared counter is raised before each
    // use, so no two applications get the same id.
    for (const int uid : {first, second}) guild(DAWN).applications.push_back({++guilds.lastApplicationId, uid});
    openMembers();
    EXPECT_TRUE(player.sees(text("2").inside(a<Information>())));
    player.tap(button("application")).picture("guild/applications");
    player.tap(button("agree"));
    EXPECT_TRUE(player.sees(textOf("string_pleaseSelect")));
    EXPECT_TRUE(server.requests("guild/handle_apply").empty());

    // In handle_apply a type of 1 accepts and 0 rejects. The first row must go once it is
    // answered, while the second stays for the next step.
    player.wait(2).tap(text(nameOf(first))).tap(button("agree"));
    EXPECT_EQ(server.lastRequest("guild/handle_apply").number("type"), 1);
    EXPECT_TRUE(guild(DAWN).has(first));
    EXPECT_FALSE(player.sees(text(nameOf(first))));
    player.tap(text(nameOf(second))).tap(button("reject"));
    EXPECT_EQ(server.lastRequest("guild/handle_apply").number("type"), 0);
    EXPECT_FALSE(guild(DAWN).has(second));

    // The hall does not poll while it is covered, and asks for its news at once when it is back.
    const size_t polls = server.requests("guild/index").size();
    // In 25 seconds an open hall would have polled more than once. Exactly one further request
    // shows that the covered hall was silent and asked on its return.
    player.wait(25).tap(back);
    EXPECT_EQ(server.requests("guild/index").size(), polls + 1);
    // Both applications are answered, so the number on the button is gone.
    EXPECT_FALSE(player.sees(a<Information>()));
    // New members are added at the end of the list, so the row may have to be scrolled into sight.
    EXPECT_TRUE(player.scrollTo(text(nameOf(first))).sees(text(nameOf(first))));
}

TEST_F(GuildAffairs, ADonationPaysGoldForBadgesThreeTimesADay) {
    join(DAWN, practice::MEMBER);
    const int gold = me.gold;
    // Without a price it only shows the offer.
    EXPECT_EQ(server.send("guild/donate")["data"]["grades"]["times"], 3);
    EXPECT_EQ(me.gold, gold);
    player.open(TARGET_GUILD).tap(image("Res/guild/guild_hall_donation.png")).picture("guild/donation");
    // No offer is chosen yet, so this tap must not add a request.
    player.tap(button("donation"));
    EXPECT_EQ(server.requests("guild/donate").size(), 1U);

    player.tap(image("Res/mall/mall_bg3.png")).tap(button("donation"));
    // The stone field carries the price of the chosen offer. A request without it asks for the
    // offers and costs nothing.
    EXPECT_EQ(server.lastRequest("guild/donate").number("stone"), 5000);
    EXPECT_TRUE(player.sees(textOf("Guild_Donate_succeed")));
    // One of the day's three donations is used, so two are left.
    EXPECT_TRUE(player.sees(textOf("Guild_surplus_times", 2)));
    EXPECT_EQ(me.gold, gold - 5000);

    player.tap(back);
    EXPECT_TRUE(player.sees(text("2050")));
    EXPECT_TRUE(player.sees(textContaining("donated 5000 gold")));
}

TEST_F(GuildAffairs, LeavingTheGuildClosesTheHall) {
    join(DAWN, practice::MEMBER);
    player.open(TARGET_GUILD).tap(button("quitGuild"));
    EXPECT_TRUE(player.picture("guild/leave-question").sees(textOf("Guild_Quit_Confirm")));
    player.tap(no);
    EXPECT_TRUE(server.requests("guild/exit_guild").empty());
    player.tap(button("quitGuild")).tap(yes);
    EXPECT_FALSE(player.sees(a<GuildHallLayer>()));
    EXPECT_FALSE(guild(DAWN).has(me.uid));
    // The client must forget its guild as well, because the same target then opens the list of
    // guilds instead of the hall.
    EXPECT_EQ(playerState().getGuidId(), 0);
    EXPECT_TRUE(player.open(TARGET_GUILD).sees(a<GuildLayer>()));
}

// ---- The shop ----

class GuildShop : public GuildJourney {
protected:
    // Every shop test starts as an ordinary member of Silver Dawn, since the shop is a tab of the
    // hall.
    GuildShop() { join(DAWN, practice::MEMBER); }

    Player& openShop() { return player.open(TARGET_GUILD).tap(textOf("Guild_Hall_Shop")); }
    static Look ware(int index) { return a<CUItem>().nth(index); }
    std::vector<int> shownIds() {
        std::vector<int> ids;
        for (Node* row : a<CUItem>().findAll()) ids.push_back(row->getTag());
        return ids;
    }
    const Look refresh = image("Res/btn/btn_icon_refresh.png");
};

TEST_F(GuildShop, BuyingTakesTheChosenWareAndItsBadges) {
    openShop().picture("guild/shop");
    EXPECT_EQ(server.requests("guildShop/shop_list").size(), 1U);
    // This refers to the live stock, which changes with the purchase. The id, the price and the
    // remaining ids are therefore copied before buying; afterwards stock[1] would be another ware.
    const auto& stock = me.state<practice::GuildMember>().shop;
    ASSERT_EQ(stock.size(), 6U);
    player.tap(button("buy"));
    EXPECT_TRUE(player.sees(textOf("string_pleaseSelect")));

    const int badges = me.owned({practice::GainType::GuildBadges});
    const int second = stock[1].id;
    const int price = stock[1].price;
    std::vector<int> rest;
    for (const auto& entry : stock) {
        // Collects the other wares in their present order, which the rows must keep after the
        // purchase.
        if (entry.id != second) rest.push_back(entry.id);
    }
    player.wait(2).tap(text(practice::cardTemplate(stock[1].cid).name)).tap(button("buy"));
    EXPECT_EQ(server.lastRequest("guildShop/exchange_goods").number("shop_id"), second);
    EXPECT_EQ(me.owned({practice::GainType::GuildBadges}), badges - price);
    EXPECT_TRUE(player.sees(text(format("%i", badges - price))));

    // The rows keep their order, over the one empty cell at the bottom.
    player.scrollTo(image("Res/common/common_panel_left_bottom_type_1.png"));
    std::vector<int> shown;
    shown.reserve(5);
    for (int index = 0; index < 5; ++index) shown.push_back(rest[static_cast<std::size_t>(index)]);
    // The list keeps six rows: five wares and an empty cell. That cell is no CUItem, so asking for
    // row 5 as one gives null.
    EXPECT_EQ(player.find<RowList>().getRowCount(), 6);
    EXPECT_TRUE(player.find<RowList>().getRow<CUItem>(5) == nullptr);
    // A row's tag is the shop id of its ware.
    for (int index = 0; index < 5; ++index) EXPECT_EQ(player.find<RowList>().getRow(index)->getTag(), rest[index]);
}

TEST_F(GuildShop, ARefreshBringsNewWaresAndForgetsTheChoice) {
    // Before the first list there is nothing to refresh.
    server.fail("guildShop/shop_list", Failure::refusal("Closed"));
    openShop().wait(2).tap(refresh);
    EXPECT_TRUE(player.sees(textOf("Guild_no_refresh")));
    // Leaving the tab and coming back asks for the list again. This time it arrives, with three
    // refreshes left.
    player.wait(2).tap(textOf("Guild_Hall_Home")).tap(textOf("Guild_Hall_Shop"));
    EXPECT_TRUE(player.sees(text("3").inside(a<Information>())));

    const int diamonds = me.diamonds;
    // Chooses a ware before the refresh, so that the test can tell whether the choice is dropped
    // with the old wares.
    player.tap(ware(0)).tap(refresh).picture("guild/shop-refresh");
    EXPECT_TRUE(player.sees(textOf("Guild_toRefresh")));
    player.tap(yes);
    EXPECT_EQ(me.diamonds, diamonds - 20);
    // Without a choice the client asks for one and sends no purchase, so a ware that has left the
    // shop cannot be bought by accident.
    player.tap(button("buy"));
    EXPECT_TRUE(player.sees(textOf("string_pleaseSelect")));
    EXPECT_TRUE(server.requests("guildShop/exchange_goods").empty());

    // One of three refreshes is used, and these are the other two. Each waits for the last toast
    // to go and answers the question with yes.
    for (int left = 2; left > 0; --left) player.wait(2).tap(refresh).tap(yes);
    EXPECT_FALSE(player.sees(a<Information>()));
    player.wait(2).tap(refresh);
    EXPECT_TRUE(player.sees(textOf("Guild_no_refresh")));
    // Three refreshes went through, and neither the try before the first list nor the one after
    // the last reached the server.
    EXPECT_EQ(server.requests("guildShop/manually_refresh").size(), 3U);
}

TEST_F(GuildShop, ABoughtOutShopStaysEmptyUntilTheNextDay) {
    openShop();
    // Enough badges for the whole stock, so that no purchase fails over its price.
    me.grant(practice::Gain{practice::GainType::GuildBadges, 100000});
    // Goes through a copy, because each purchase removes its ware from the live list and would
    // invalidate the loop's iterators.
    for (const auto& entry : std::vector(me.state<practice::GuildMember>().shop)) {
        server.send("guildShop/exchange_goods", {{"shop_id", entry.id}});
    }
    openShop().picture("guild/shop-bought-out");
    EXPECT_TRUE(player.find<RowList>().getRow<CUItem>(0) == nullptr);
    // Opening the shop again on the same day must not restock it.
    EXPECT_TRUE(me.state<practice::GuildMember>().shop.empty());

    server.advanceTime(practice::DAY);
    openShop();
    EXPECT_EQ(me.state<practice::GuildMember>().shop.size(), 6U);
    EXPECT_TRUE(player.find<RowList>().getRow<CUItem>(5) != nullptr);
}

TEST_F(GuildShop, TheIconShowsTheCardAndLeavesTheChoiceAlone) {
    openShop().tap(ware(1));
    const int chosen = player.find(ware(1)).getTag();
    // Taps the icon in row 0 while row 1 is chosen. The icon opens the card and must not pass the
    // tap on to its row as a choice.
    player.tap(tagged(CUItem::TAG_CARD_ICON).inside(ware(0)));
    EXPECT_TRUE(player.picture("guild/shop-card").sees(a<CardDetail>()));
    player.tap(Point(400, 30));
    EXPECT_TRUE(dynamic_cast<CUItem&>(player.find(ware(1))).getSelected());
    EXPECT_FALSE(dynamic_cast<CUItem&>(player.find(ware(0))).getSelected());
    player.tap(button("buy"));
    // The purchase confirms that the choice made before the card was opened still counts.
    EXPECT_EQ(server.lastRequest("guildShop/exchange_goods").number("shop_id"), chosen);
}

TEST_F(GuildShop, AnUnknownKindOfWareIsLeftOut) {
    // Gives the first ware a type that the client has no row for. As after a purchase, an empty
    // cell takes the free place, so the list still has six rows.
    server.editReply("guildShop/shop_list", [](practice::Record& data) { data["shop"][0]["type"] = 7; });
    openShop();
    EXPECT_EQ(player.find<RowList>().getRowCount(), 6);
}

}  // namespace
}  // namespace tarnox

namespace tarnox {
namespace {

using GuildRules = GuildJourney;

TEST_F(GuildRules, TheServerRefusesWhatARankOrTheDayDoesNotAllow) {
    join(DAWN, practice::MEMBER);
    const int leader = memberOf(DAWN, 0);
    const int other = memberOf(DAWN, 2);
    // Each entry breaks one rule for an ordinary member: a second guild, an officer's or leader's
    // command, a price that is not offered, a ware that is not in stock, or another guild's boss.
    const std::pair<const char*, practice::Record> refused[] = {
        {"guild/create", {{"name", "Mine"}}},
        {"guild/apply", {{"gid", WOLVES}}},
        {"guild/remove_member", {{"mem_uid", other}}},
        {"guild/set_member_level", {{"mem_uid", other}, {"type", 2}}},
        {"guild/modify_guild", {{"notice", "Ours now"}}},
        {"guild/apply_list", {}},
        {"guild/join_war", {}},
        {"guild/donate", {{"stone", 1}}},
        {"guildShop/exchange_goods", {{"shop_id", 999}}},
        {"guildBoss/index", {{"gid", WOLVES}}},
        {"guild/map_stages", {}},
        {"guild/guild_war_result", {}},
    };
    for (const auto& [command, params] : refused) {
        // The server answers 500 to what it refuses and 200 to what it accepts.
        EXPECT_EQ(server.send(command, params)["code"], 500) << command;
    }
    // A refusal must also leave the guild as it was: the leader still leads and the other member
    // is still there.
    EXPECT_EQ(guild(DAWN).rankOf(leader), practice::LEADER);
    EXPECT_TRUE(guild(DAWN).has(other));

    // Uses up the day's three donations. The fourth is refused, and one day later the same command
    // is accepted again.
    for (int donation = 0; donation < 3; ++donation) {
        EXPECT_EQ(server.send("guild/donate", {{"stone", 5000}})["code"], 200);
    }
    EXPECT_EQ(server.send("guild/donate", {{"stone", 5000}})["code"], 500);
    server.advanceTime(practice::DAY);
    EXPECT_EQ(server.send("guild/donate", {{"stone", 5000}})["code"], 200);
}

TEST_F(GuildRules, TheBossPaysBadgesForNoMoreDamageThanItsKingCanTake) {
    join(DAWN, practice::MEMBER);
    const practice::GainType badges = practice::GainType::GuildBadges;
    // The largest int would show an overflow in the sum, 5000000 stands for a claim beyond the
    // king's health, and -5 must not take badges away.
    for (const int reported : {std::numeric_limits<int>::max(), 5000000, -5}) {
        // Each result needs a battle of its own, so one is set up in every round.
        const practice::Record setup = server.send("guildBoss/battle_boss", {{"gid", DAWN}})["data"];
        const int health = setup["enemy_card_stack"][0]["hp"].asInt();
        const int before = me.owned({badges});
        const practice::Record lost{
            {"battle_type", practice::BattleType::GuildBoss}, {"stage_win", 0}, {"hurt_hp", reported}};
        ASSERT_EQ(server.send("battle/battle_result", lost)["code"], 200);
        // Badges are a fifth of the damage, and the damage counts up to the king's health. With
        // 1000 health, a report of 5000000 pays 1000 / 5 = 200 badges, and a negative report pays
        // 0.
        EXPECT_EQ(me.owned({badges}) - before, reported < 0 ? 0 : health / 5) << reported;
    }
}

TEST_F(GuildRules, GuildsThatComputersRunTakeAnApplicantAtTheNextVisit) {
    player.signIn();
    // A human officer answers for the Wolves, so they wait.
    practice::Player& officer = server.player("officer");
    // Membership is kept in three places, the guild's members, its ranks and the player's own
    // state, and all three must agree.
    guild(WOLVES).members.push_back(officer.uid);
    guild(WOLVES).ranks[officer.uid] = practice::OFFICER;
    officer.state<practice::GuildMember>().guildId = WOLVES;

    // The order matters: Silver Dawn is asked before guild 3, which computers run as well, and it
    // is the one that takes the player.
    for (const int id : {WOLVES, DAWN, 3}) EXPECT_EQ(server.send("guild/apply", {{"gid", id}})["code"], 200) << id;
    // Opening the guild is the visit at which the application is answered, so the hall appears and
    // not the list.
    player.open(TARGET_GUILD);
    EXPECT_TRUE(player.sees(a<GuildHallLayer>()));
    EXPECT_TRUE(player.sees(text("Silver Dawn")));
    EXPECT_EQ(guild(DAWN).rankOf(me.uid), practice::MEMBER);
    EXPECT_EQ(playerState().getGuidId(), DAWN);
    // Joining one guild withdraws the applications that still wait at the others.
    for (const int id : {WOLVES, 3}) EXPECT_TRUE(guild(id).applications.empty()) << id;
}

TEST_F(GuildRules, ComputersInNoGuildAskToJoinThePlayersGuildOnceADay) {
    player.signIn();
    const int id = server.send("guild/create", {{"name", "Lone Star"}})["data"]["guild"]["id"].asInt();
    // Gathers the computers without a guild in the world's own order, which the applications must
    // follow.
    std::vector<int> guildless;
    for (practice::Player* computer : server.world().computers()) {
        if (computer->state<practice::GuildMember>().guildId == 0) guildless.push_back(computer->uid);
    }
    // With nobody left over, the comparisons below would hold for an empty list and prove nothing.
    ASSERT_FALSE(guildless.empty());
    // Reads the guild anew at each call, so one call can be compared with the next.
    const auto applicants = [&] {
        std::vector<int> uids;
        for (const auto& application : guild(id).applications) uids.push_back(application.uid);
        return uids;
    };
    EXPECT_TRUE(applicants().empty());
    server.advanceTime(practice::DAY);
    // The applications are looked for after a visit on the new day, not right after the time has
    // moved.
    server.send("guild/index");
    EXPECT_EQ(applicants(), guildless);
    server.advanceTime(practice::DAY);
    server.send("guild/index");
    // Those who still wait do not ask a second time, so the list is the same and not twice as
    // long.
    EXPECT_EQ(applicants(), guildless);

    // An answer names the application by its own id, not by the applicant's uid.
    const int first = guild(id).applications.front().id;
    EXPECT_EQ(server.send("guild/handle_apply", {{"type", 1}, {"apply_id", first}})["code"], 200);
    EXPECT_TRUE(guild(id).has(guildless.front()));
}

TEST_F(GuildRules, ALeaderWhoLeavesHandsTheGuildOnAndTheLastOneClosesIt) {
    player.signIn();
    // A name that another guild already has is refused, and so is an empty one.
    EXPECT_EQ(server.send("guild/create", {{"name", "Silver Dawn"}})["code"], 500);
    EXPECT_EQ(server.send("guild/create", {{"name", ""}})["code"], 500);
    const practice::Record hall = server.send("guild/create", {{"name", "Lone Star"}})["data"];
    const int id = hall["guild"]["id"].asInt();
    // The reply to the creation already names the new guild as the player's and gives the leader's
    // rank.
    EXPECT_EQ(hall["user_info"]["user_guild_id"], id);
    EXPECT_EQ(hall["guild"]["type"], practice::LEADER);
    // The founder is the only member, so leaving removes the guild, and looking for its id gives
    // null.
    EXPECT_EQ(server.send("guild/exit_guild")["code"], 200);
    EXPECT_EQ(server.world().state<practice::Guilds>().find(id), nullptr);

    // join makes the former leader an officer, still first among the members. When the player
    // leaves, that first member leads again, so the guild is not left without a leader.
    practice::Guild& wolves = join(WOLVES, practice::LEADER);
    EXPECT_EQ(server.send("guild/exit_guild")["code"], 200);
    EXPECT_EQ(wolves.rankOf(wolves.members.front()), practice::LEADER);
}

TEST_F(GuildRules, TheNoticeKeepsToWhatItsBoxCanShow) {
    practice::Guild& dawn = join(DAWN, practice::OFFICER);
    // The limit counts bytes, and n takes one byte, so this notice is exactly as long as allowed.
    const std::string longest(practice::Guild::NOTICE_MAX_BYTES, 'n');
    EXPECT_EQ(server.send("guild/modify_guild", {{"notice", longest}})["code"], 200);
    // One byte more is already refused, and so, below, is a text of 3 MiB (3 << 20 = 3145728
    // bytes).
    EXPECT_EQ(server.send("guild/modify_guild", {{"notice", longest + "n"}})["code"], 500);
    EXPECT_EQ(server.send("guild/modify_guild", {{"notice", std::string(3 << 20, 'n')}})["code"], 500);
    EXPECT_EQ(dawn.notice.size(), longest.size()) << "the longest notice stays, and no longer one replaces it";
}

}  // namespace
}  // namespace tarnox
