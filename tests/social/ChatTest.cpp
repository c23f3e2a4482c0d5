/*
 * Drives the chat panel against a practice server on which a second player talks too. The panel is
 * a single shared ChatScene that is handed from one host layer to another, so many checks concern
 * what it keeps or resets on the way: open or closed, channel, keyboard and polling. Lines travel
 * from the input box through chat/send to the server and come back through chat/index, which the
 * panel repeats every five seconds. The first group of tests uses a bare layer as the hub, while
 * the last two use the real main screen and guild hall. Time passes through the player's waits, so
 * the order of waits and checks is part of each test.
 */
#include <algorithm>

#include "Helper/Routes.h"
#include "Helper/Seams.h"
#include "cards/CardDetail.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Keyboard.h"
#include "shell/main/MainScene.h"
#include "social/chat/ChatHelper.h"
#include "social/chat/ChatScene.h"
#include "social/friends/FriendsLayer.h"
#include "tests/social/GuildJourney.h"
#include "tests/support/Journey.h"
#include "widget/CUPopupLayer.h"

namespace tarnox {
namespace {

/// The panel in a hub of the test's own, and a second player on the same server.
class Chat : public Journey {
protected:
    static constexpr const char* OTHER = "other-device";

    Chat() {
        player.signIn();
        // This request goes out under the other device's code first, so that the server knows that
        // player by the time the uid and nickname are read.
        say(OTHER, "Anyone here?");
        other = server.player(OTHER).uid;
        otherName = server.player(OTHER).nickname;
        hub = Layer::create();
        player.show(hub);
        Seams::attachChat(hub);
    }

    // Speaks to the server directly and not through the client, so it changes neither the panel
    // nor the client's sending pause. The default channel is the world's.
    practice::Record say(const std::string& device, const std::string& line, int channel = ChatHelper::WORLD_CHANNEL) {
        return server.send("chat/send", {{"code", device}, {"recv_uid", channel}, {"content", line}});
    }

    // Fetched on each call and dereferenced at once, so the panel must have been attached before.
    ChatScene& chat() const { return *ChatScene::instance(); }
    // Handle, input and tab pictures sit below the panel node, not directly below the scene, hence
    // the two steps.
    Node& panelChild(int tag) const { return *chat().getChildByTag(ChatScene::TAG_PANEL)->getChildByTag(tag); }

    // The handle works both ways: one pull opens the panel and the next closes it. Its centre is
    // looked up each time because it moves with the panel, and the wait lets the movement end.
    Player& pullHandle() { return player.tap(centerOf(panelChild(ChatScene::TAG_HANDLE))).wait(1); }
    Player& type(std::string_view line) {
        // The tap on the box comes first, to give the field the keyboard.
        return player.tap(centerOf(panelChild(ChatScene::TAG_INPUT_BOX))).type(line);
    }
    Player& send(std::string_view line) { return type(line).tap(image("Res/achat/send.png")); }
    // Counts every list request of the client on any channel, including the one made on opening.
    int polls() const { return static_cast<int>(server.requests("chat/index").size()); }

    Layer* hub = nullptr;
    int other = 0;
    std::string otherName;
};

TEST_F(Chat, LinesOfBothPlayersComeBackAsTypedNewestOnTop) {
    say(OTHER, "Good morning");
    pullHandle().waitFor(text("Good morning")).picture("chat/world");
    EXPECT_TRUE(chat().isOpen());
    // The y axis points upwards, so the larger value is the higher and newer line.
    EXPECT_GT(centerOf(player.find(text("Good morning"))).y, centerOf(player.find(text("Anyone here?"))).y);

    // In form data an unescaped & would end the field, + would turn into a space and %41 into A.
    // The second line checks text outside ASCII.
    for (const std::string line : {R"(a&b+"c"%41)", "你好，世界！"}) {
        send(line).waitFor(text(line));
        const auto sent = server.lastRequest("chat/send");
        EXPECT_EQ(sent.path(), "/chat");
        EXPECT_EQ(sent.text("content"), line);
        EXPECT_EQ(sent.number("recv_uid"), ChatHelper::WORLD_CHANNEL);
        EXPECT_EQ(sent.text("nickname"), server.player().nickname);
        // Asks as the other player, so this proves what the server stored and not just what this
        // panel shows. Entry 0 is the newest line.
        EXPECT_EQ(server.send("chat/index", {{"code", OTHER}, {"recv_uid", -1}})["data"]["chat_list"][0]["content"],
                  line);
        EXPECT_EQ(dynamic_cast<TextField&>(panelChild(ChatScene::TAG_INPUT)).getString(), "");
        // Outlasts the pause required between two messages; otherwise the second line of the loop
        // would be refused as too hasty.
        player.wait(11);
    }
    player.picture("chat/sent");
}

TEST_F(Chat, RefusesEmptyHastyAndOverlongMessages) {
    pullHandle();
    player.tap(image("Res/achat/send.png"));
    EXPECT_TRUE(player.sees(textOf("ENTER_LIMIT")));

    send("one").wait(3);
    // Three seconds after the first message is too soon. The refused text stays in the box.
    send("two");
    EXPECT_TRUE(player.sees(textOf("CHAT_LIMIT")));
    // The fixture's own line for the other player is not in this count, as the log holds what the
    // client sent.
    EXPECT_EQ(server.requests("chat/send").size(), 1U);
    player.wait(8);
    // Sent 11 seconds after the first message, 3 + 8, and without typing it again.
    player.tap(image("Res/achat/send.png")).waitFor(text("two"));
    EXPECT_EQ(server.requests("chat/send").size(), 2U);

    player.wait(11);
    const std::string longest(ChatScene::MAX_BYTES, 'x');
    // The box is already full to the byte, so the extra letter is turned away while the text
    // before it is kept and can still be sent.
    type(longest).type("y");
    EXPECT_TRUE(player.sees(textOf("CHARACTER_LIMIT")));
    player.tap(image("Res/achat/send.png"));
    EXPECT_EQ(server.lastRequest("chat/send").text("content"), longest);
}

TEST_F(Chat, PollsEveryFiveSecondsOnlyWhileOpen) {
    pullHandle();
    const int opened = polls();
    // Opening asks for the list at once, without waiting for the first five seconds to pass.
    EXPECT_EQ(opened, 1);
    say(OTHER, "Still there?");
    player.wait(5).waitFor(text("Still there?"));
    EXPECT_EQ(polls(), opened + 1);

    pullHandle();
    EXPECT_FALSE(chat().isOpen());
    // Long enough for four more polls if closing did not stop them.
    player.wait(20);
    EXPECT_EQ(polls(), opened + 1);
}

TEST_F(Chat, AChatServerOutOfReachOffersOneResendAndThePollGoesOnAfterIt) {
    pullHandle();
    const int opened = polls();
    server.fail("chat/index", practice::Failure::dropped());
    player.wait(5).waitFor(a<CUPopupLayer>());
    // Three polls would fall due in this time. None may go out while the question is open, or each
    // failure could add another pop-up.
    player.wait(16);
    EXPECT_EQ(player.count(a<CUPopupLayer>()), 1);
    EXPECT_EQ(polls(), opened + 1);

    say(OTHER, "Back again");
    // Answers the pop-up through its own handler, which sends the failed request again.
    player.find<CUPopupLayer>().onClick(true);
    player.waitFor(text("Back again"));
    player.wait(5);
    // The dropped poll, its resend and one regular poll five seconds later.
    EXPECT_EQ(polls(), opened + 3);
    EXPECT_FALSE(player.sees(a<CUPopupLayer>()));
}

TEST_F(Chat, TheGuildTabEmptiesAtOnceAndAsksForTheGuildChannel) {
    pullHandle().waitFor(text("Anyone here?"));
    player.tap(image("Res/achat/guild_un.png"));
    // Checked without a wait: the old lines must go with the tap and not when the guild's answer
    // arrives.
    EXPECT_FALSE(player.sees(text("Anyone here?")));
    EXPECT_TRUE(player.sees(image("Res/achat/guild.png")));
    EXPECT_EQ(server.lastRequest("chat/index").number("recv_uid"), ChatHelper::GUILD_CHANNEL);
    EXPECT_TRUE(server.lastRequest("chat/index").has("guild_id"));
    EXPECT_EQ(chat().getChannel(), ChatScene::GUILD);

    // Without a guild there is nobody to talk to there.
    send("Hello guild?");
    EXPECT_TRUE(player.sees(text("You are in no guild.")));
    EXPECT_FALSE(player.sees(text("Hello guild?")));

    player.tap(image("Res/achat/world_un.png")).waitFor(text("Anyone here?"));
    EXPECT_EQ(server.lastRequest("chat/index").number("recv_uid"), ChatHelper::WORLD_CHANNEL);
}

TEST_F(Chat, EveryRequestGoesToTheChannelSetLastOrElseToItsReceiver) {
    // Each row gives the channel, the receiver and the number expected in the request. With -2 or
    // -1 the receiver 7 is ignored; with channel 3 the receiver itself is sent, even when it is 0.
    const struct { int channel, receiver, sent; } cases[] = {{-2, 7, -2}, {-1, 7, -1}, {3, 7, 7}, {3, 0, 0}};
    ChatHelper* helper = ChatHelper::sharedChatHelper();
    for (const auto& [channel, receiver, sent] : cases) {
        helper->setChatType(channel);
        helper->list(receiver);
        // Lets the request reach the server before the log is read, or the check would see the one
        // from the round before.
        player.settle();
        EXPECT_EQ(server.lastRequest("chat/index").number("recv_uid"), sent) << channel << " " << receiver;
    }
    // The loop leaves the helper on channel 3, so this card goes to a receiver and carries no
    // guild id.
    helper->sendCard(server.player().cards.front().id, 0);
    player.settle();
    const auto share = server.lastRequest("chat/send");
    // Fields that do not apply are left out altogether, not sent empty.
    EXPECT_FALSE(share.has("content") || share.has("guild_id"));
    EXPECT_TRUE(share.has("card_id"));
    EXPECT_FALSE(server.lastRequest("chat/index").has("nickname") || server.lastRequest("chat/index").has("content"));
}

TEST_F(Chat, ANumberIsShownAsOneAndALogoutEmptiesTheList) {
    // The first line has a number where text is usual and shows as "12". The second has no content
    // at all and shows as "0".
    server.replaceReply("chat/index",
                        {{"chat_list", practice::list(practice::Record{{"content", 12}, {"nickname", "Counter"}},
                                                      practice::Record{{"nickname", "Silent"}})}});
    pullHandle().waitFor(text("12"));
    EXPECT_TRUE(player.sees(text("0")));
    // Stands for the host's message after a logout. Both the drawn lines and the data behind them
    // have to go.
    Notifications::post("SDK_LOGOUT_SUCCESS");
    EXPECT_FALSE(player.sees(text("12")));
    EXPECT_EQ(chat().getViewDataArray().size(), 0U);
}

TEST_F(Chat, AFloodOfLinesKeepsThoseThePanelShowsFromTheTop) {
    practice::Value lines = practice::list();
    // Three times as many lines as are kept, so that the cut is certain to be needed.
    for (int line = 0; line < 3 * ChatHelper::MOST_LINES; ++line) {
        lines.append(practice::Record{{"nickname", "Flood"}, {"content", "Line " + std::to_string(line)}});
    }
    server.replaceReply("chat/index", {{"chat_list", lines}});
    pullHandle().waitFor(text("Line 0"));
    const auto& rows = chat().getViewDataArray();
    // Must hold before front() and back() are read, which need a list that is not empty.
    ASSERT_EQ(std::ssize(rows), ChatHelper::MOST_LINES);
    // Kept in reverse, as the table fills from the bottom: the last row is the list's first line.
    EXPECT_EQ(rows.front()->getTag(), ChatHelper::MOST_LINES - 1);
    EXPECT_EQ(rows.back()->getTag(), 0);
}

TEST_F(Chat, ANameAsksToBefriendItsSenderAndACardOpens) {
    const int card = server.player(OTHER).cards.front().id;
    // The panel shows a shared card as its name in square brackets.
    const std::string cardName = std::string("[") + server.player(OTHER).cards.front().kind().name + "]";
    server.send("chat/send", {{"code", OTHER}, {"recv_uid", -1}, {"card_id", card}});
    pullHandle().waitFor(text(cardName)).picture("chat/links");

    // The other player has sent both a greeting and a card, so the name appears more than once and
    // one of them has to be picked.
    player.tap(text(otherName).nth(0)).picture("chat/befriend");
    EXPECT_TRUE(player.sees(textOf("SENT_FRIEND", otherName)));
    player.tap(image("Res/pop/pop_btn_ok.png"));
    EXPECT_EQ(server.lastRequest("friend/apply_friend").number("friend_uid"), other);

    player.tap(text(cardName)).waitFor(a<CardDetail>()).picture("chat/shared-card");
    EXPECT_EQ(server.lastRequest("card/card_detail").number("user_card_id"), card);
    // The card belongs to the sender, so its owner's uid goes along with the card's id.
    EXPECT_EQ(server.lastRequest("card/card_detail").number("user_card_uid"), other);
}

TEST_F(Chat, TheHallTakesTheOpenPanelClosedAndPollsTheGuildFromItsOwnScreen) {
    pullHandle();
    // Leaves the keyboard tied to the panel's field, which the move to the hall has to undo.
    type("half a thought");
    // As the guild hall does it, before it is on the stage.
    Layer* hall = Layer::create();
    chat().attachToLayer(hall);
    chat().SetChatOrGuild(ChatScene::GUILD);
    player.show(hall);
    EXPECT_FALSE(chat().isOpen());
    EXPECT_EQ(Keyboard::getField(), nullptr);
    EXPECT_TRUE(panelChild(ChatScene::TAG_GUILD).isVisible());
    const auto guildPolls = [&] {
        const auto polls = server.requests("chat/index");
        // Here -2 is the guild channel, so the world polls made before the move are not counted.
        return std::ranges::count_if(polls, [](const auto& poll) { return poll.number("recv_uid") == -2; });
    };
    // In the hall the panel asks for the guild's lines even while closed, unlike in the hub.
    EXPECT_EQ(guildPolls(), 1);
    // Covers the polls at 5 and 10 seconds, with half a second to spare: 1 + 2 = 3.
    player.wait(10.5);
    EXPECT_EQ(guildPolls(), 3);

    // While its host is hidden the panel must not answer to a tap at the left edge. The hall is
    // shown again before it is left.
    hall->setVisible(false);
    player.tap(Point(20, visibleSize().height / 2));
    EXPECT_FALSE(chat().isOpen());
    hall->setVisible(true);

    Director::shared().popScene();
    player.settle();
    // Coming back resets the panel to the world channel, although the hall had set it to the
    // guild.
    Seams::attachChat(hub);
    EXPECT_EQ(chat().getChannel(), ChatScene::WORLD);
    EXPECT_TRUE(panelChild(ChatScene::TAG_WORLD).isVisible());
    pullHandle();
    EXPECT_TRUE(chat().isOpen());
    EXPECT_EQ(server.lastRequest("chat/index").number("recv_uid"), ChatHelper::WORLD_CHANNEL);
    // The count has not moved since the hall, so the guild polling ended with the move.
    EXPECT_EQ(guildPolls(), 3);
}

using HubChat = Journey;

TEST_F(HubChat, TheHubTakesThePanelBackClosedOnTheWorldChannel) {
    server.send("chat/send", {{"code", "other-device"}, {"recv_uid", -1}, {"content", "Welcome back"}});
    player.open(TARGET_MAIN).wait(0.5f).settle();
    ChatScene& chat = *ChatScene::instance();
    // Looks the handle up anew for every tap, because opening and closing move it.
    const auto handle = [&] {
        return centerOf(*chat.getChildByTag(ChatScene::TAG_PANEL)->getChildByTag(ChatScene::TAG_HANDLE));
    };
    EXPECT_EQ(chat.getParent(), MainScene::getInstance());
    player.picture("chat/hub-closed");
    player.tap(handle()).waitFor(text("Welcome back")).picture("chat/hub");
    EXPECT_TRUE(chat.getChildByTag(ChatScene::TAG_DIM)->isVisible());
    player.tap(handle()).wait(1);
    EXPECT_FALSE(chat.isOpen());

    player.open(TARGET_FRIENDS);
    EXPECT_TRUE(player.sees(a<FriendsLayer>()));
    // Leaving the friends screen has to hand the panel back to the main screen, again on the world
    // channel and able to open.
    player.tap(image("Res/btn/main_btn_back.png")).settle();
    EXPECT_EQ(chat.getParent(), MainScene::getInstance());
    EXPECT_EQ(chat.getChannel(), ChatScene::WORLD);
    player.tap(handle()).wait(1);
    EXPECT_TRUE(chat.isOpen());
}

using GuildChat = GuildJourney;

TEST_F(GuildChat, GuildMatesSeeEachOthersLinesInTheHallAndNobodyElseDoes) {
    player.signIn();
    join(DAWN, practice::MEMBER);
    const auto enlist = [&](const std::string& device, int id) {
        // A first request makes the device known to the server, so that the player can be looked
        // up on the next line.
        server.send("chat/index", {{"code", device}, {"recv_uid", -1}});
        practice::Player& mate = server.player(device);
        // Membership is held in three places: the guild's member list, its ranks and the player's
        // own state. All three are set so that they agree.
        guild(id).members.push_back(mate.uid);
        guild(id).ranks[mate.uid] = practice::MEMBER;
        mate.state<practice::GuildMember>().guildId = id;
    };
    enlist("mate", DAWN);
    enlist("wolf", WOLVES);
    const auto say = [&](const std::string& device, int channel, const std::string& line) {
        server.send("chat/send", {{"code", device}, {"recv_uid", channel}, {"content", line}});
    };
    say("mate", ChatHelper::GUILD_CHANNEL, "Dawn rises");
    say("wolf", ChatHelper::GUILD_CHANNEL, "Wolves howl");
    // A world line from the same player shows that the hall filters by channel as well as by
    // guild.
    say("wolf", ChatHelper::WORLD_CHANNEL, "World news");

    player.open(TARGET_GUILD).settle();
    ChatScene& chat = *ChatScene::instance();
    EXPECT_EQ(chat.getChannel(), ChatScene::GUILD);
    // Checked before the handle is pulled: entering the hall is enough to ask for the guild's
    // lines.
    EXPECT_EQ(server.lastRequest("chat/index").number("recv_uid"), ChatHelper::GUILD_CHANNEL);
    const auto handle = [&] {
        return centerOf(*chat.getChildByTag(ChatScene::TAG_PANEL)->getChildByTag(ChatScene::TAG_HANDLE));
    };
    player.tap(handle()).waitFor(text("Dawn rises")).picture("chat/guild");
    EXPECT_FALSE(player.sees(text("Wolves howl")));
    EXPECT_FALSE(player.sees(text("World news")));

    player.tap(centerOf(*chat.getChildByTag(ChatScene::TAG_PANEL)->getChildByTag(ChatScene::TAG_INPUT_BOX)));
    player.type("For the dawn").tap(image("Res/achat/send.png")).waitFor(text("For the dawn"));
    EXPECT_EQ(server.lastRequest("chat/send").number("guild_id"), DAWN);
    const auto heard = [&](const std::string& device) {
        // Asks for the guild channel as the given device, so the server picks the guild from that
        // player's membership. Entry 0 is the newest line.
        return server.send("chat/index", {{"code", device}, {"recv_uid", -2}})["data"]["chat_list"][0]["content"];
    };
    EXPECT_EQ(heard("mate"), "For the dawn");
    // The other guild's newest line is still its own, so the message sent from the hall did not
    // reach it.
    EXPECT_EQ(heard("wolf"), "Wolves howl");
}

}  // namespace
}  // namespace tarnox
