/*
 * Plays the mail screen as a user would, by taps on texts and images, and compares what it shows
 * with the commands that reached the practice server and the unread count in the client's cache.
 * Extra mails are put straight into the server's state, odd lists are made by replacing or editing
 * the reply of mail/mail_list, and raids are sent to the server directly. The composer tests build
 * on the same fixture, since the way to the composer leads through the mail screen.
 */
#include <climits>

#include "Helper/NativeCache.h"
#include "Helper/Routes.h"
#include "adventure/snatch/SnatchHolyLayer.h"
#include "engine/scene/Director.h"
#include "server/features/Friends.h"
#include "server/features/Mail.h"
#include "server/features/Snatch.h"
#include "social/mail/MailBattleLogLayer.h"
#include "social/mail/MailReceivePicker.h"
#include "social/mail/ReadMailLayer.h"
#include "social/mail/WriteMailLayer.h"
#include "tests/support/Journey.h"
#include "widget/CUPopupLayer.h"
#include "widget/RowList.h"

namespace tarnox {
namespace {

/// A veteran's box holds a welcome from the council and the report of a raid that can be avenged.
class Mailbox : public Journey {
protected:
    static constexpr const char* WELCOME = "Welcome to the realm";
    static constexpr const char* RAID = "A piece was taken";

    // Writes into the server's state, not through the client, so call it before openMail fetches
    // the list. Status 0 is an unread mail and 1 a read one, which decides whether the delete-read
    // button takes it.
    void deliver(const std::string& title, int status = 0) {
        practice::deliver(server.player(), {.title = title, .content = "Hello", .from = "Someone", .status = status});
    }
    Player& openMail() { return player.open(TARGET_MAIL); }
    // Matches the tab's whole caption, count and limit included, so waiting for mailTab(2) is also
    // waiting for the deletion to be counted.
    Look mailTab(int shown) const { return text(format("%s（%d/%d）", tr("System_mail"), shown, 50)); }
    Look reportTab(int shown) const { return text(format("%s（%d/%d）", tr("System_battle_log"), shown, 50)); }
    int requests(const std::string& command) const { return static_cast<int>(server.requests(command).size()); }

    // Both buttons serve whichever tab is open: on the mails they send delete_type 1 for the read
    // ones and 2 for all, while the read reports go with delete_type 3.
    const Look deleteRead = image("Res/btn/common_btn_icon_delete_readed_mail.png");
    const Look deleteAll = image("Res/btn/common_btn_icon_delete_all_mail.png");
    NativeCache& cache = *NativeCache::sharedNativeCache();
};

TEST_F(Mailbox, OpeningAMailMarksItReadOnceAndTheReaderDeletesIt) {
    openMail().picture("mail/box");
    EXPECT_EQ(cache.getMailCount(), 1);
    player.tap(text(WELCOME)).picture("mail/reading");
    EXPECT_TRUE(player.sees(textOf("System_send_mail_name", "The Council")));
    EXPECT_EQ(server.lastRequest("mail/read_mail").number("user_mail_id"), 1);
    EXPECT_EQ(cache.getMailCount(), 0);

    player.tap(image("Res/btn/main_btn_back.png")).tap(text(WELCOME));
    EXPECT_EQ(requests("mail/read_mail"), 1);
    player.tap(image("Res/btn/common_btn_icon_delete_mail.png")).waitFor(textOf("System_no_mail"));
    EXPECT_EQ(server.lastRequest("mail/delete_mail").number("user_mail_id"), 1);
    EXPECT_TRUE(player.sees(mailTab(0)));
    EXPECT_TRUE(player.sees(reportTab(1)));
}

TEST_F(Mailbox, DeletingWhatWasReadThenEverything) {
    player.signIn();
    // Three read mails and two unread ones, Four and the welcome, make five; deleting the read
    // ones leaves 5 - 3 = 2.
    for (const char* title : {"One", "Two", "Three"}) deliver(title, 1);
    deliver("Four");
    openMail();
    EXPECT_TRUE(player.sees(mailTab(5)));
    EXPECT_TRUE(player.find<RowList>().isTouchEnabled());

    player.tap(deleteRead).waitFor(mailTab(2));
    EXPECT_EQ(server.lastRequest("mail/delete_all_mail").number("delete_type"), 1);
    EXPECT_FALSE(player.sees(text("One")));
    EXPECT_TRUE(player.sees(text("Four")));
    EXPECT_TRUE(player.sees(text(WELCOME)));

    player.tap(deleteAll).waitFor(mailTab(0));
    EXPECT_EQ(server.lastRequest("mail/delete_all_mail").number("delete_type"), 2);
    EXPECT_TRUE(player.sees(textOf("System_no_mail")));
    EXPECT_EQ(cache.getMailCount(), 0);
    EXPECT_TRUE(server.player().state<practice::Mailbox>().mails.empty());
}

TEST_F(Mailbox, ARaidThatCanBeAvengedIsOnlyDeletedOnConfirmation) {
    openMail().tap(reportTab(1)).picture("mail/reports");
    EXPECT_TRUE(player.sees(image("Res/mail/btn_snatch_avenge_h.png")));
    EXPECT_FALSE(player.find<RowList>().isTouchEnabled());

    // A report that can still be avenged makes the client ask first. Cancelling must leave both
    // sides alone: no command goes out and the row stays.
    player.tap(deleteAll);
    EXPECT_TRUE(player.picture("mail/delete-question").sees(textOf("System_delete_have_avenge")));
    player.tap(image("Res/pop/pop_btn_cancel.png"));
    EXPECT_EQ(requests("mail/delete_all_mail"), 0);
    EXPECT_TRUE(player.sees(text(RAID)));

    player.tap(text(RAID));
    EXPECT_TRUE(player.sees(textOf("System_opponent", server.world().computers()[4]->nickname)));
    player.tap(image("Res/btn/common_btn_icon_delete_mail.png")).tap(image("Res/pop/pop_btn_cancel.png"));
    EXPECT_EQ(requests("mail/delete_mail"), 0);
    player.tap(image("Res/btn/main_btn_back.png"));

    player.tap(deleteRead).tap(image("Res/pop/pop_btn_ok.png")).waitFor(reportTab(0));
    EXPECT_EQ(server.lastRequest("mail/delete_all_mail").number("delete_type"), 3);
    EXPECT_TRUE(player.sees(textOf("System_no_battle_log")));
    EXPECT_TRUE(player.sees(mailTab(1)));
}

TEST_F(Mailbox, AListThatDisagreesWithItsCountStillShows) {
    // The reply claims four mails and nine unread ones but lists just one. Reading and deleting
    // must work from the row that exists: the caption goes from 4 to 3, as one known mail went,
    // while the unread count falls to 0.
    server.replaceReply("mail/mail_list",
                        {{"mail",
                          {{"count", 4},
                           {"max", 50},
                           {"unread", 9},
                           {"info", practice::list(practice::Record{{"id", 7}, {"icon", 0}, {"title", "Lone"}})}}},
                         {"report", {{"count", 0}, {"max", 50}, {"unread", 0}}}});
    openMail().tap(text("Lone"));
    EXPECT_TRUE(player.sees(a<ReadMailLayer>()));
    player.tap(image("Res/btn/main_btn_back.png"));
    EXPECT_TRUE(player.sees(image("Res/mail/mail_icon_1.png")));
    player.tap(deleteAll).waitFor(mailTab(3));
    EXPECT_EQ(cache.getMailCount(), 0);
}

TEST_F(Mailbox, ReadingAndDeletingTakeOneFromAnyCountTheReplyGives) {
    // Each pair is the unread count in the reply and what must remain after one mail is read.
    // Taking one from INT_MIN would overflow an int, so the count has to end at 0 instead; INT_MAX
    // has room and drops to INT_MAX - 1.
    for (const auto& [unread, left] : {std::pair{INT_MIN, 0}, {INT_MAX, INT_MAX - 1}}) {
        // The expected rest makes the title differ per round, Note 0 and Note 2147483646, so the
        // tap cannot land on the mail of the round before.
        const std::string title = format("Note %d", left);
        deliver(title);
        server.editReply("mail/mail_list", [unread](practice::Record& data) { data["mail"]["unread"] = unread; });
        openMail().tap(text(title));
        EXPECT_EQ(cache.getMailCount(), left) << unread;
    }
    server.editReply("mail/mail_list", [](practice::Record& data) { data["mail"]["count"] = INT_MIN; });
    openMail().tap(deleteAll).settle();
    // The count is already the lowest int, so the deletion must leave it where it is and not wrap
    // round to a positive number.
    EXPECT_TRUE(player.sees(mailTab(INT_MIN)));
}

TEST_F(Mailbox, ARaidByAnotherPlayerCanBeAvengedOnce) {
    constexpr const char* OTHER = "other-device";
    player.signIn();
    const int relic = practice::artifactKinds().front().cid;
    // Fights a raid on the server without the client. A report of 0 is a plain raid; a report's id
    // makes the fight the revenge for that report.
    const auto raid = [&](const std::string& device, int enemy, int report) {
        return server.send("artifact/snatch_auto_battle", {{"code", device},
                                                           {"artifact_card_id", relic},
                                                           {"artifact_card_sort", 2},
                                                           {"enemy_uid", enemy},
                                                           {"is_revenge", report}})["data"];
    };
    server.send("mail/mail_list", {{"code", OTHER}});
    const int other = server.player(OTHER).uid;
    ASSERT_TRUE(raid(OTHER, server.player().uid, 0)["iswin"].asBool());

    openMail().tap(reportTab(2)).picture("mail/raided");
    // Looks search the running scene and the overlay alone, so once the snatch scene lies on top
    // the mail layer can no longer be found. This reference keeps it at hand for the calls below.
    const Ref<MailBattleLogLayer> mailbox(&player.find<MailBattleLogLayer>());
    const Look revenge = image("Res/mail/btn_snatch_avenge_h.png");
    // Two rows offer revenge, and the button nearest to the raider's name is the one in that row.
    player.tap(revenge.near(text(server.player(OTHER).nickname)));
    const auto asked = server.lastRequest("artifact/user_revenge");
    EXPECT_EQ(asked.number("enemy_uid"), other);
    EXPECT_EQ(asked.number("card_id"), relic);
    EXPECT_EQ(asked.number("card_sort"), 2);
    EXPECT_EQ(player.waitFor(a<SnatchHolyLayer>()).find<SnatchHolyLayer>().getMode(), SnatchHolyLayer::REVENGE);
    player.picture("mail/revenge");

    // The snatch screen sends the report's id with its battle, and says when it was won.
    const int report = mailbox->getAvengeMailId();
    ASSERT_TRUE(raid("test-device", other, report)["iswin"].asBool());
    Director::shared().popScene();
    mailbox->updateClickAvengeBtnState();
    player.settle();
    // Of the two bright buttons one has turned into the spent image, and a tap on that sends no
    // further revenge request.
    EXPECT_EQ(player.count(revenge), 1);
    EXPECT_EQ(player.count(image("Res/mail/btn_snatch_avenge_l.png")), 1);
    player.tap(image("Res/mail/btn_snatch_avenge_l.png"));
    EXPECT_EQ(server.requests("artifact/user_revenge").size(), 1U);

    const auto reports = server.send("mail/mail_list")["data"]["report"]["info"];
    // The newest report comes first. Its is_battle is 0 now that it is avenged, while the older
    // raid keeps its 1.
    EXPECT_EQ(reports[0]["id"], report);
    EXPECT_EQ(reports[0]["is_battle"], 0);
    EXPECT_EQ(reports[1]["is_battle"], 1);
}

class Composer : public Mailbox {
protected:
    static constexpr const char* OTHER = "other-device";

    Player& openComposer() { return openMail().tap(image("Res/btn/common_btn_icon_new_mail.png")); }
    // Adds to what the fields already hold, so old text has to be erased first. The last tap, in
    // the screen's lower left corner, is aimed at neither field.
    Player& write(std::string_view title, std::string_view text) {
        player.tap(image("Res/common/common_input_a.png")).type(title);
        return player.tap(image("Res/common/common_input_b.png")).type(text).tap(Point(5, 5));
    }
    const Look send = image("Res/btn/common_btn_icon_send.png");
};

TEST_F(Composer, AMailToAFriendArrivesAsTyped) {
    player.signIn();
    server.send("mail/mail_list", {{"code", OTHER}});
    practice::befriend(server.player(), server.player(OTHER));
    const std::string otherName = server.player(OTHER).nickname;

    openComposer().picture("mail/composer");
    write("No receiver", "yet").tap(send);
    EXPECT_EQ(requests("mail/send_friend_mail"), 0);

    player.tap(textOf("System_mail_choice")).picture("mail/picker").tap(text(otherName));
    EXPECT_FALSE(player.sees(a<MailReceivePicker>()));
    // The refused mail is still in the fields: eleven backspaces clear "No receiver" and three
    // clear "yet".
    player.tap(image("Res/common/common_input_a.png")).type("\b\b\b\b\b\b\b\b\b\b\b");
    player.tap(image("Res/common/common_input_b.png")).type("\b\b\b");
    write(R"(A "quoted" title)", R"(Back\slash & 100% 你好)").tap(send).picture("mail/sent");
    EXPECT_TRUE(player.sees(textOf("System_send_success")));
    const auto sent = server.lastRequest("mail/send_friend_mail");
    EXPECT_EQ(sent.text("title"), R"(A "quoted" title)");
    EXPECT_EQ(sent.text("content"), R"(Back\slash & 100% 你好)");
    EXPECT_EQ(sent.number("friend_uid"), server.player(OTHER).uid);

    const auto theirs = server.send("mail/mail_list", {{"code", OTHER}})["data"]["mail"]["info"][0];
    EXPECT_EQ(theirs["title"], R"(A "quoted" title)");
    EXPECT_EQ(theirs["fname"], server.player().nickname);

    player.tap(image("Res/pop/pop_btn_isee.png"));
    // The receiver outlives the sent mail, so the second one goes out without a visit to the
    // picker.
    EXPECT_TRUE(player.sees(text(otherName)));
    write("Again", "Only new texts").tap(send);
    EXPECT_EQ(requests("mail/send_friend_mail"), 2);
}

TEST_F(Composer, ThePickerNeedsFriendsAndShowsAtMostFiveHundred) {
    player.signIn();
    server.player().state<practice::Friendships>().friends.clear();
    openComposer().tap(textOf("System_mail_choice"));
    EXPECT_TRUE(player.sees(textOf("System_no_friend")));
    EXPECT_FALSE(player.sees(a<MailReceivePicker>()));

    practice::Value friends = practice::list();
    // One friend more than the picker shows, so that the cut at MAX_FRIENDS is put to the test.
    for (int uid = 1; uid <= 501; ++uid) {
        friends.append(practice::Record{{"friend_uid", uid}, {"friend_name", "Friend " + std::to_string(uid)}});
    }
    server.replaceReply("mail/choose_friend", {{"friend_list", friends}});
    player.wait(3).tap(textOf("System_mail_choice")).waitFor(text("Friend 1"));
    EXPECT_EQ(player.find<MailReceivePicker>().numberOfCells(nullptr), MailReceivePicker::MAX_FRIENDS);
}

}  // namespace
}  // namespace tarnox
