/*
 * Opens the pages behind the system menu (profile, settings, help and feedback) and checks what
 * they show, send and leave behind. SystemPages signs in and brings up the menu, and Feedback adds
 * writing and sending a letter. Much of the effect lies outside the pages, in the stored settings,
 * the music, the web view and the keyboard, so the tests read those as well as the screen. The
 * last two tests use no screen: they send letters straight to the server to find the limits of
 * what it accepts and keeps.
 */
#include <array>

#include "Helper/NetConnect.h"
#include "Helper/SimpleAudioEngineHelper.h"
#include "engine/audio/Audio.h"
#include "engine/data/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Keyboard.h"
#include "engine/ui/TextField.h"
#include "server/Archive.h"
#include "server/Json.h"
#include "server/world/Levels.h"
#include "shell/system/FeedBackLayer.h"
#include "shell/system/HelpInfoLayer.h"
#include "shell/system/MyInfoLayer.h"
#include "shell/system/SystemConfigLayer.h"
#include "shell/system/SystemScene.h"
#include "tests/support/Journey.h"
#include "widget/CUPopupLayer.h"

namespace tarnox {
namespace {

using practice::Failure;
using practice::Record;

class SystemPages : public Journey {
protected:
    Player& openMenu() {
        player.signIn();
        return player.show(SystemScene::scene());
    }
    Player& openHelp() { return openMenu().tap(image("Res/btn/menu_btn_help.png")); }

    const Look back = image("Res/btn/main_btn_back.png");
};

// ---- Profile ----

TEST_F(SystemPages, TheProfileShowsThePlayerAsTheServerKnowsThem) {
    server.player().nickname = "Quill";
    // Halfway between two thresholds gives level 30 for certain and an experience bar that is
    // neither empty nor full, as checked below.
    server.player().experience = (practice::experienceThreshold(30) + practice::experienceThreshold(31)) / 2;
    // The profile names the server of the list that the player logged in on last.
    player.signIn();
    NetConnect::requestHttp(apiRequest("user", "login", {{"device_type", 2}, {"server", 3}}));
    openMenu().tap(image("Res/btn/menu_btn_info.png")).picture("system/profile");
    EXPECT_EQ(server.lastRequest().command(), "user/player");
    const int level = server.player().level();
    ASSERT_EQ(level, 30);
    EXPECT_TRUE(player.sees(text("Quill")));
    EXPECT_TRUE(player.sees(textOf("System_level", level)));
    EXPECT_TRUE(player.sees(text("Thorn")));
    EXPECT_TRUE(
        player.sees(image("Res/user/user_camp_range_icon_big_type" + std::to_string(server.player().camp) + ".png")));
    // As the camp choice calls it.
    const std::array<const char*, 3> camps{"Guardians", "Sages", "Riders"};
    // Camps count from 1 and the array from 0, so camp 2 gives "Sages". A camp of 0 would turn
    // into a huge index, at which at() throws instead of reading outside the array.
    EXPECT_TRUE(player.sees(text(camps.at(static_cast<std::size_t>(server.player().camp - 1)))));
    const float bar = player.find(image("Res/info/info_process.png")).width();
    EXPECT_GT(bar, 0);
    EXPECT_LT(bar, player.find(image("Res/info/info_process_slot.png")).width());

    player.tap(back);
    EXPECT_TRUE(player.sees(a<SystemScene>()));
}

TEST_F(SystemPages, TheProfileCopesWithOddReplies) {
    player.signIn();
    const Look bar = image("Res/info/info_process.png");
    // Measured on the picture itself, so the expected widths follow the artwork.
    const float full = Sprite::create("Res/info/info_process.png")->width();
    struct Case {
        Dictionary reply;
        float barWidth;
        std::string shown;
    };
    // The share of experience is held between 0 and 1: 1.7 fills the bar, -0.5 empties it, and
    // 0.25 gives a quarter of the width. Numbers sent as a nickname appear as text, a missing
    // level reads as -1, and a nickname of the wrong kind must not keep the rest from showing.
    const Case cases[] = {
        {{{"exp_percent", 1.7}, {"nickname", 12345}}, full, "12345"},
        {{{"exp_percent", -0.5}, {"nickname", 2.5}}, 0, "2.5"},
        {{{"exp_percent", 1}}, full, tr("System_level", -1)},
        {{{"exp_percent", 0.25}, {"nickname", Dictionary{{"x", 1}}}, {"level_exp", 40}},
         full / 4,
         tr("System_remain_exp", 40)},
    };
    for (const Case& odd : cases) {
        // The reply is given straight to the page, so the server has no part in these cases.
        player.show(MyInfoLayer::scene(odd.reply));
        EXPECT_TRUE(player.sees(text(odd.shown))) << odd.reply.compact();
        EXPECT_TRUE(player.sees(image("Res/common/common_default_avatar.png")));
        const auto shown = bar.findAll();
        // A bar that cannot be found counts as width 0, which is how an empty one may appear.
        EXPECT_FLOAT_EQ(shown.empty() ? 0 : shown.front()->width(), odd.barWidth) << odd.reply.compact();
        player.tap(back);
    }
}

// ---- Settings ----

TEST_F(SystemPages, TheSwitchesActAtOnceAndAreKept) {
    // Set before the track is asked for, so the music begins switched off.
    Settings::setBool("BACKGROUND_MUSIC_DISABLED", true);
    openMenu();
    // Asked for while music is off, the track must stay silent but be remembered: switching music
    // on below starts it without a second call.
    playBackgroundMusic("main.mp3");
    player.tap(image("Res/btn/menu_btn_setting.png")).picture("system/settings");
    // Only the title is matched, because the word after it changes with each tap and the same look
    // has to find the row both times.
    const Look music = textContaining(tr("System_background_music_title"));
    const Look effects = textContaining(tr("System_effect_music_title"));
    EXPECT_TRUE(player.sees(text(tr("System_background_music_title") + tr("Widget_close"))));
    EXPECT_TRUE(player.sees(text(tr("System_effect_music_title") + tr("Widget_open"))));
    EXPECT_NE(Audio::musicState(), Audio::MusicState::Playing);

    player.tap(music);
    // The fallback is the opposite of what is expected, so a setting that was never written would
    // fail here.
    EXPECT_FALSE(Settings::getBool("BACKGROUND_MUSIC_DISABLED", true));
    EXPECT_EQ(Audio::musicState(), Audio::MusicState::Playing);
    EXPECT_TRUE(player.sees(text(tr("System_background_music_title") + tr("Widget_open"))));

    player.tap(effects);
    EXPECT_TRUE(Settings::getBool("EFFECT_MUSIC_DISABLED"));
    player.tap(effects).tap(music);
    EXPECT_FALSE(Settings::getBool("EFFECT_MUSIC_DISABLED"));
    EXPECT_TRUE(Settings::getBool("BACKGROUND_MUSIC_DISABLED"));
    // Switching off pauses the track and does not stop it.
    EXPECT_EQ(Audio::musicState(), Audio::MusicState::Paused);

    // Leaving and opening again builds the page anew, so these labels come from the stored
    // settings.
    player.tap(back).tap(image("Res/btn/menu_btn_setting.png"));
    EXPECT_TRUE(player.sees(text(tr("System_background_music_title") + tr("Widget_close"))));
    EXPECT_TRUE(player.sees(text(tr("System_effect_music_title") + tr("Widget_open"))));
}

// ---- Help ----

TEST_F(SystemPages, TheOfficialPageOpensOnceAndClosesWithTheCloseButtonOrTheWayBack) {
    const Look officialRow = textOf("System_home_page_title");
    const Look close = image("Res/activity/activation_close_btn.png");
    openHelp().picture("system/help").tap(officialRow).picture("system/help-official-page");
    EXPECT_EQ(activity.webAddress(), tr("System_home_page_content"));
    // A second tap on the row must not lay another view, with another close button, over the
    // first.
    player.tap(officialRow);
    EXPECT_EQ(player.count(close), 1);

    player.tap(close);
    EXPECT_EQ(activity.webAddress(), "");
    EXPECT_FALSE(player.sees(close));

    // One tap on the way back must both close the web view and leave the help page.
    player.tap(officialRow).tap(back);
    EXPECT_EQ(activity.webAddress(), "");
    EXPECT_TRUE(player.sees(a<SystemScene>()));

    // A form opened from under the view would lie beneath it.
    player.tap(image("Res/btn/menu_btn_help.png")).tap(officialRow).tap(textOf("System_bug_title"));
    EXPECT_TRUE(player.sees(a<FeedBackLayer>()));
    EXPECT_EQ(activity.webAddress(), "");
    player.tap(back);
    // Back on the help page, the web view must not have returned with it.
    EXPECT_FALSE(player.sees(close));
}

// ---- Feedback ----

class Feedback : public SystemPages {
protected:
    /// The keyboard's return lowers the form again, and with it the send button.
    Player& write(std::string_view typed) { return player.tap(box).type(typed).type("\n"); }
    Player& send() { return player.tap(image("Res/btn/common_btn_icon_send.png")); }

    const Look box = image("Res/common/common_input_b.png");
};

TEST_F(Feedback, EachFormSendsItsKindAndTheTextAsTyped) {
    struct Case {
        std::string_view row;
        int kind;
        std::string typed;
    };
    // The texts hold characters with a meaning in addresses, JSON or format strings (&, +, %,
    // quotes and backslashes), so a wrong escape on the way would change them.
    const Case cases[] = {{"System_suggestion_title", 3, R"(a&b+"c"%)"}, {"System_bug_title", 4, R"(C:\sav\"1" 100%)"}};
    openHelp();
    for (const Case& form : cases) {
        player.tap(textOf(form.row));
        write(form.typed).picture("system/feedback");
        send().picture("system/feedback-sent");
        // The checks after this read the same request, so the test ends here if another one came
        // last.
        ASSERT_EQ(server.lastRequest().command(), "help/send_help_email");
        EXPECT_EQ(server.lastRequest().number("email_type"), form.kind);
        EXPECT_EQ(server.lastRequest().text("email_content"), form.typed);
        EXPECT_TRUE(player.sees(textOf("System_success_send")));
        player.tap(textOf("System_success_send"));
        // After a successful send the form stays open with an empty field, ready for the next
        // letter.
        EXPECT_TRUE(player.sees(a<FeedBackLayer>()));
        EXPECT_EQ(player.find<TextField>().getString(), "");
        player.tap(back);
    }
}

TEST_F(Feedback, NothingIsSentEmptyAndAFailedSendKeepsTheText) {
    openHelp().tap(textOf("System_suggestion_title"));
    // Nothing has been typed yet, so the form answers with a hint and makes no request.
    send();
    EXPECT_TRUE(player.sees(textOf("System_input_mail_content_tips")));
    EXPECT_TRUE(server.requests("help/send_help_email").empty());

    server.fail("help/send_help_email", Failure::refusal("Try later"));
    write("Hello");
    player.wait(3);
    send();
    EXPECT_TRUE(player.sees(text("Try later")));
    // Only a send that succeeds may clear the field; after a refusal the player can send the same
    // text again.
    EXPECT_EQ(player.find<TextField>().getString(), "Hello");
}

TEST_F(Feedback, TheLiftedFieldStillKnowsWhereItsBoxIs) {
    openHelp().tap(textOf("System_suggestion_title"));
    auto& form = player.find<FeedBackLayer>();
    // Measured before the keyboard comes up, so this is the box's place without the lift.
    const Rect drawn = player.find(box).worldBoundingBox();
    player.tap(box).type("Lifted").picture("system/feedback-typing");
    ASSERT_NE(Keyboard::getField(), nullptr);
    EXPECT_EQ(form.getPositionY(), 100);

    // The top of the lifted box lies above where the box was drawn.
    const float middle = (drawn.minX() + drawn.maxX()) / 2;
    // The form is lifted by 100, so the box now ends 100 above drawn.maxY(). A point 50 above the
    // old top is inside it and keeps the field active.
    player.tap(Point(middle, drawn.maxY() + 50));
    EXPECT_NE(Keyboard::getField(), nullptr);
    // The lifted box begins 100 above drawn.minY(), so this point is inside the old place but
    // below the new one. It ends the typing and lowers the form.
    player.tap(Point(middle, drawn.minY() + 50));
    EXPECT_EQ(Keyboard::getField(), nullptr);
    EXPECT_EQ(form.getPositionY(), 0);
}

TEST_F(Feedback, TheServerFilesOnlyAMessageOfAKnownKind) {
    struct Case {
        Record params;
        int code = 0;
    };
    // The kinds accepted here are 3 and 4, with 1 to 900 characters: 900 passes and 901 does not.
    // A missing text is refused like an empty one, and a text of 3 MiB gets the same plain
    // refusal.
    const Case cases[] = {
        {{{"email_type", 3}, {"email_content", "More maps"}}, 200},
        {{{"email_type", 4}, {"email_content", "A crash"}}, 200},
        {{{"email_type", 5}, {"email_content", "Hello"}}, 500},
        {{{"email_type", 3}, {"email_content", ""}}, 500},
        {{{"email_type", 3}}, 500},
        // As long as a mail's text, which is written in the same box.
        {{{"email_type", 4}, {"email_content", std::string(900, 'a')}}, 200},
        {{{"email_type", 4}, {"email_content", std::string(901, 'a')}}, 500},
        {{{"email_type", 3}, {"email_content", std::string(3 << 20, 'a')}}, 500},
    };
    for (const Case& letter : cases) {
        EXPECT_EQ(server.send("help/send_help_email", letter.params)["code"], letter.code) << letter.params;
    }
}

TEST_F(Feedback, TheServerKeepsThePlayersLatestLettersOnly) {
    for (int letter = 0; letter < 60; ++letter) {
        // The full stop ends the number, so a search for letter 1 could not be met by letter 10.
        const std::string content = "Letter " + std::to_string(letter) + ".";
        ASSERT_EQ(server.send("help/send_help_email", {{"email_type", 3}, {"email_content", content}})["code"], 200);
    }
    // The saved state is searched as text. Of the letters 0 to 59 it holds 10 but no longer 9, so
    // the latest 50 are kept.
    const std::string state = practice::compactJson(practice::Archive::save(server.world()));
    EXPECT_NE(state.find("Letter 59."), std::string::npos);
    EXPECT_NE(state.find("Letter 10."), std::string::npos);
    EXPECT_EQ(state.find("Letter 9."), std::string::npos);
}

}  // namespace
}  // namespace tarnox
