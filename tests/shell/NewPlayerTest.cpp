/*
 * Plays a new account's first run on the real screens: the story, the choice of a camp, the name
 * and the way into the first battle. Each test acts through player, which taps, types and waits,
 * and then compares the screen with what the server has stored or was asked. NewPlayer prepares
 * the account before anything signs in; Camps and Nickname build on it but show their own screen
 * at once instead of passing through the story. The stored progress ties the steps together:
 * process stands at 0 until a name is accepted, is then 1, and reaches 2 after the tutorial's
 * lines in the first battle.
 */
#include <filesystem>
#include <fstream>

#include "Helper/NativeCache.h"
#include "adventure/map/MapScene.h"
#include "battle/ABattleScene.h"
#include "engine/data/Files.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextField.h"
#include "shell/guide/Dialogue.h"
#include "shell/guide/SpeechBox.h"
#include "shell/plot/NickNameLayer.h"
#include "shell/plot/PlotScene.h"
#include "shell/plot/SelectCampLayer.h"
#include "tests/shell/GuideScript.h"
#include "tests/support/Journey.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

/// From the start of the story to the first line of its conversation, through the captions and the pictures.
constexpr float UNTIL_CONVERSATION = 46;

class NewPlayer : public Journey {
protected:
    // Done in the constructor, so that it holds before any test body signs in.
    NewPlayer() { server.setVeteran(false); }

    Player& startStory() {
        player.signIn();
        return player.show(PlotScene::scene());
    }
    Player& tapThroughConversation() {
        // Either of the two keeps the loop going, so a moment with the picture but no speech box
        // does not end it early. If neither is up yet it returns without a tap, so call it only
        // once the conversation shows.
        while (player.sees(a<SpeechBox>()) || player.sees(image("Res/user/plot_ember.png")))
            player.wait(0.3f).tap(onScreen(0.5, 0.6));
        return player;
    }

    const Look skip = image("Res/common/plot_jump_button.png");
    const Look chooseButton = image("Res/user/user_camp_btn_range_select.png");
    const Look randomButton = image("Res/user/user_nickname_random_btn.png");
    const Look input = image("Res/common/common_input_d.png");
    const Look ok = image("Res/user/user_nickname_ok_btn.png");
};

TEST_F(NewPlayer, TheOpeningStoryRunsItsCourseAndWaitsForTapsInTheConversation) {
    startStory().wait(1.5f).picture("newplayer/story-caption");
    EXPECT_TRUE(player.sees(textOf("Boot_text1")));
    // Taps before the conversation change nothing.
    player.tap(onScreen(0.5, 0.5)).wait(6.5f).picture("newplayer/story-dive");
    player.tap(onScreen(0.5, 0.5)).waitFor(textOf("Boot_text4")).wait(1).picture("newplayer/story-picture");
    // Two taps have been made by now; had either been kept for later or skipped ahead, a speech
    // box could be up.
    EXPECT_FALSE(player.sees(a<SpeechBox>()));

    // Here the constant is the longest wait allowed, not a fixed pause, and part of that time has
    // already gone by.
    player.waitFor(text("Sage Ilyra"), UNTIL_CONVERSATION).picture("newplayer/story-conversation");
    const Node& portrait = player.find(image("Res/card/big/c104-1.png"));
    EXPECT_NEAR(portrait.boundingBox().minX(), 0, 1);
    player.wait(30);
    EXPECT_TRUE(player.sees(text("Sage Ilyra"))) << "without a tap the conversation waits";

    // The second tap follows without a pause and so falls while the picture is still coming up.
    // The picture being there afterwards shows that this tap did not move the conversation on.
    player.tapQuickly(onScreen(0.5, 0.6)).tapQuickly(onScreen(0.5, 0.6)).wait(0.3f);
    EXPECT_TRUE(player.sees(image("Res/user/plot_ember.png"))) << "a tap while the picture comes up is not counted";
    player.tap(onScreen(0.5, 0.6)).tap(onScreen(0.5, 0.6)).picture("newplayer/story-villain");
    const Node& villain = player.find(image("Res/card/big/c106-1.png"));
    EXPECT_NEAR(villain.boundingBox().maxX(), visibleSize().width, 1) << "speakers on the right stand at its edge";

    tapThroughConversation().waitFor(a<SelectCampLayer>(), 1.5f);
    // Comparing the two counts demands that each request so far was a login, without fixing how
    // many logins there are.
    EXPECT_EQ(server.requests().size(), server.requests("user/login").size()) << "the story tells the server nothing";
}

TEST_F(NewPlayer, SkipLeavesDuringTheCameraDive) {
    // Nine seconds lie just past the moment at which the test above takes its picture of the dive
    // (1.5 + 6.5).
    startStory().wait(9);
    player.tap(skip).picture("newplayer/camps");
    EXPECT_TRUE(player.sees(a<SelectCampLayer>()));
    EXPECT_FALSE(player.sees(a<PlotScene>()));
}

TEST_F(NewPlayer, AStoryWithoutConversationGoesOnToTheCamps) {
    const std::string folder = profile + "/silent";
    std::filesystem::create_directories(folder + "/Configure");
    // An empty list of lines stands in a folder that is searched first, so it hides the usual file
    // of that name. The stream is a temporary and closes at the end of the statement, so the file
    // is complete before the story reads it.
    std::ofstream(folder + "/Configure/plotDialogue.plist") << "<plist><array/></plist>";
    Files::addSearchPathFirst(folder);
    // With 46 for the constant, 40 seconds pass unchecked, the picture must be up within 5 more,
    // and the camps within another 4.
    startStory().wait(UNTIL_CONVERSATION - 6).waitFor(image("Res/map/plot_b.png"), 5);
    player.waitFor(a<SelectCampLayer>(), 4);
}

TEST_F(NewPlayer, AFirstRunGoesFromTheStoryThroughCampAndNameToTheTutorialsFirstBattle) {
    using namespace script;
    // One guide in two parts: the first speaks on the map and ends by leading into the battle, the
    // second speaks there.
    useGuideScript(profile,
                   list(list(list(say("Here is the map."), action("battle")), list(say("Your first fight.")))));
    // The centre of the screen is where the second of the three closed frames stands, hence camp 2
    // at the end. The pause lets the frames finish sliding before the button is tapped.
    startStory().wait(3).tap(skip).tap(screenCenter()).wait(0.6f).tap(chooseButton);
    player.tap(randomButton).tap(ok).waitFor(a<MapScene>());
    EXPECT_EQ(server.player().progress.process, 1);

    player.waitFor(text("Here is the map."), 30).picture("newplayer/first-guide").tap(screenCenter());
    player.waitFor(a<ABattleScene>()).waitFor(text("Your first fight.")).picture("newplayer/first-battle");
    player.tap(screenCenter());
    EXPECT_FALSE(player.sees(a<Dialogue>()));
    // Tapping away the last line finishes the guide, which is what moves both numbers on.
    EXPECT_EQ(server.player().progress.guide, 1);
    EXPECT_EQ(server.player().progress.process, 2);
    EXPECT_EQ(server.player().camp, 2);
}

class Camps : public NewPlayer {
protected:
    Player& showCamps() {
        player.signIn();
        return player.show(SelectCampLayer::scene());
    }
    // Asks for the frame's present position, so it also hits frames that have moved. The pause
    // lets them come to rest before layout() measures them.
    Player& tapCamp(int camp) { return player.tap(frame(camp).getPosition()).wait(0.6f); }
    Node& frame(int camp) { return *player.find<SelectCampLayer>().getChildByTag(SelectCampLayer::FRAME_TAG + camp); }
    /// Where each frame stands, in frame widths from the first one's start.
    std::vector<float> layout() {
        // When all are closed the second frame stands at the screen's centre, so the first one
        // stands one width to its left.
        const float start = visibleSize().width / 2 - frame(1).width();
        std::vector<float> places;
        for (int camp = 1; camp <= 3; ++camp) places.push_back((frame(camp).getPositionX() - start) / frame(1).width());
        return places;
    }
    // The extra room, in frame widths, that an open camp puts between itself and the next frame:
    // 1.875. With camp 1 open, the second frame moves from 1 to 2.875 and the third from 2 to
    // 3.875.
    const float described = 600.0f / 320;
};

TEST_F(Camps, FramesOpenLikeAnAccordionAndOnlyAnOpenCampCanBeChosen) {
    showCamps().picture("newplayer/camps-closed");
    EXPECT_EQ(layout(), (std::vector<float>{0, 1, 2}));

    tapCamp(3).picture("newplayer/camp-3");
    // The opened frame takes the first place and pushes those before it off to the left.
    EXPECT_EQ(layout(), (std::vector<float>{-2, -1, 0}));
    EXPECT_TRUE(player.sees(textOf("Boot_camp3")));
    tapCamp(1);
    EXPECT_EQ(layout(), (std::vector<float>{0, 1 + described, 2 + described}));
    EXPECT_TRUE(player.sees(textOf("Boot_camp1")));

    // Kept while camp 1 is open, because the tap after closing must hit this same point and not
    // search for a button.
    const Point select = centerOf(player.find(chooseButton));
    tapCamp(1).picture("newplayer/camps-closed-again");
    EXPECT_EQ(layout(), (std::vector<float>{0, 1, 2}));
    player.tap(select);
    EXPECT_TRUE(player.sees(a<SelectCampLayer>())) << "the button under the closed frames chooses nothing";

    tapCamp(2).picture("newplayer/camp-2").tap(chooseButton);
    EXPECT_TRUE(player.sees(a<NickNameLayer>()));
    EXPECT_TRUE(player.sees(image("Res/user/plot_1002.png")));
}

class Nickname : public NewPlayer {
protected:
    Player& showNames(int camp) {
        player.signIn();
        return player.show(NickNameLayer::scene(camp));
    }
    // Looks among the layer's direct children only and takes the first text field. Without one the
    // result is empty, just as for an empty field.
    std::string fieldText() {
        for (const Ref<Node>& child : player.find<NickNameLayer>().getChildren()) {
            if (auto* field = dynamic_cast<TextField*>(child.get())) return field->getString();
        }
        return {};
    }
};

TEST_F(Nickname, ARandomNameIsAFirstNameAndALastNameFromTheList) {
    showNames(1).tap(randomButton).picture("newplayer/nickname-random");
    const std::string name = fieldText();
    const PropertyList names = PropertyList::load("Configure/nickName.plist");
    // The field does not tell where the first name ends, so each pairing from the list is tried.
    bool composed = false;
    for (const PropertyList& first : names["firstName"].items()) {
        for (const PropertyList& last : names["lastName"].items())
            composed |= name == first.asString() + last.asString();
    }
    EXPECT_TRUE(composed) << name;
    EXPECT_TRUE(server.requests("user/choose_camp").empty());
}

TEST_F(Nickname, TheNameIsSentAsTypedAndARefusalLeavesThePlayerToTryAgain) {
    server.player().nickname = "Bramble";
    showNames(3);
    for (const std::string name : {"", "Pip"}) {
        // The backspaces clear what the round before left in the field.
        player.tap(input).type(std::string(12, '\b') + name).tap(ok);
        // The fallback "?" tells a request without a name from one that sends an empty name.
        EXPECT_EQ(server.lastRequest("user/choose_camp").text("user_nickname", "?"), name);
        EXPECT_TRUE(player.sees(a<NickNameLayer>())) << name;
        player.picture(name.empty() ? "newplayer/nickname-empty" : "newplayer/nickname-taken").wait(2);
    }
    EXPECT_EQ(server.player().progress.process, 0);

    const std::string quoted = R"(Wren "Q" \o/)";
    // Three backspaces remove "Pip", which the refusal left in the field. Quotes and backslash
    // must reach the server and its stored nickname unchanged.
    player.tap(input).type(std::string(3, '\b') + std::string(quoted)).picture("newplayer/nickname-typed").tap(ok);
    const practice::Request sent = server.lastRequest("user/choose_camp");
    EXPECT_EQ(sent.text("user_nickname"), quoted);
    EXPECT_EQ(sent.number("user_camp"), 3);
    EXPECT_EQ(sent.number("uid"), server.player().uid);
    EXPECT_EQ(sent["user_status_values"]["user_process"].asInt(), 1);

    player.waitFor(a<MapScene>()).picture("newplayer/map");
    EXPECT_EQ(server.player().nickname, quoted);
    EXPECT_EQ(server.player().camp, 3);
    EXPECT_EQ(server.player().progress.process, 1);
    // The client's own copy must agree with what the server stored.
    EXPECT_EQ(playerState().getUserProcess(), 1);
    EXPECT_EQ(playerState().getCamp(), 3);
}

}  // namespace
}  // namespace tarnox
