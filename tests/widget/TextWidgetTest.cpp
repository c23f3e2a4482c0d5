/*
 * Drives the text widgets as a player would, by taps, typed characters and waits, and checks what
 * they show, hold and report. The fixture signs a player in and shows one screen, which serves
 * both as the delegate of the chat rows and as the callback target of the input panels. What they
 * report is collected there in order, so a test compares the whole sequence and also notices a
 * report too many. Some limits count characters and others bytes, so multi-byte text is mixed in.
 */
#include <gmock/gmock.h>

#include "engine/data/Dictionary.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Keyboard.h"
#include "tests/support/Journey.h"
#include "widget/CUChatItem.h"
#include "widget/CUScrollLabelTTF.h"
#include "widget/CUTextInput.h"
#include "widget/ChatInput.h"
#include "widget/Layout.h"
#include "widget/Utf8.h"

namespace tarnox {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;

std::string repeated(std::string_view text, int times) {
    std::string result;
    while (times-- > 0) result += text;
    return result;
}

TEST(Utf8, CountsAndCutsByCharacters) {
    // The four characters take one, two, three and four bytes in UTF-8, so each length of sequence
    // is covered.
    EXPECT_EQ(utf8CharCount("aé龙🐉"), 4);
    // Each invalid byte is a character of its own, and never takes the next one along.
    EXPECT_EQ(utf8CharCount("\xff\xfe\xc3(\xe2\x82"), 6);
    // A start at the end gives an empty part, and a count that runs past the end stops there. In
    // the last case the complete three-byte character is number 0, the two bytes of the cut-off
    // one are 1 and 2, and "(" is 3, so two characters from 1 are just the stray bytes.
    const struct {
        std::string_view text;
        int start, count;
        std::string_view part;
    } cases[] = {
        {"abcdef", 2, 3, "cde"},    {"abcdef", 6, 1, ""},
        {"abcdef", 2, 0, ""},       {"aé龙🐉", 1, 9, "é龙🐉"},
        {"a\x80z", 0, 3, "a\x80z"}, {"a\xE9", 1, 1, "\xE9"},
        {"\xc3(x", 1, 1, "("},      {"\xe2\x82\xac\xe2\x82(", 1, 2, "\xe2\x82"},
    };
    for (const auto& [text, start, count, part] : cases) EXPECT_EQ(utf8Substr(text, start, count), part) << text;
}

class TextScreen : public Layer, public CUChatItemDelegate {
public:
    void IClick(const std::string& text) override { heard.push_back(text); }

    // Holds a cancelled panel's "cancel" as well as typed answers and link data, oldest first.
    std::vector<std::string> heard;
};

class TextWidgets : public Journey {
protected:
    void SetUp() override {
        player.signIn();
        screen = make<TextScreen>();
        addSubPageBackground(*screen);
        player.show(screen);
    }

    // Tests use the returned panel only while it is up, since an answer or a cancel takes it off
    // the screen.
    CUTextInput* ask(CUTEXTINPUTTYPE type) {
        return screen->addChild(CUTextInput::create(type, {screen.get(), &TextScreen::IClick}));
    }

    // The field is attached to the keyboard at once, so tests can type without tapping it first.
    // Its width, font and size decide how much text fits; a test that measures the shown text must
    // use the same font and size.
    ChatInput* addChatInput() {
        auto* input = ChatInput::textFieldWithPlaceHolder("Say something", {300, 40}, Align::Left, "Verdana", 20);
        place(*screen, input, {.at = screenCenter()})->attachWithIME();
        return input;
    }

    // The row is anchored at its top left corner, so a message that wraps grows downwards from
    // `y`.
    CUChatItem* addChat(int type, std::string_view name, std::string_view message, std::string_view entry, double y) {
        CUChatItem* row = CUChatItem::createChat(type, screen, name, message, entry);
        row->setDelegate(screen);
        return place(*screen, row, {.at = onScreen(0.1, y), .anchor = anchors::TOP_LEFT});
    }

    Ref<TextScreen> screen;
};

TEST_F(TextWidgets, ThePanelAnswersWithTheTypedTextAndRefusesAnEmptyOne) {
    const Look ok = image("Res/user/user_nickname_ok_btn.png");
    const Look box = image("Res/common/common_input_d.png");
    const CUTextInput* panel = ask(TEXTINPUT_NICKNAME);
    player.tap(ok);
    EXPECT_TRUE(player.sees(textOf("Widget_input_something")));

    // The backspace turns "Aldrix" into "Aldri". The second tap on the box must keep that text, so
    // that "c" completes "Aldric".
    player.wait(3).tap(box).type("Aldrix\b").tap(box).type("c").picture("widget/input-nickname");
    EXPECT_EQ(panel->getPositionY(), 100);
    player.tap(ok);
    // A single element also proves that the refused empty answer was not reported.
    EXPECT_THAT(screen->heard, ElementsAre("Aldric"));
    EXPECT_FALSE(player.sees(a<CUTextInput>()));
    EXPECT_EQ(Keyboard::getField(), nullptr);
}

TEST_F(TextWidgets, ThePanelIsCancelledByItsButtonOrATapBesideIt) {
    const CUTextInput* input = ask(TEXTINPUT_LEVEL);
    input->getTextField()->setString("12");
    addLabel(*input->getPanel(), "Friends add 2 floors", helveticaBold(22), {.at = input->getPanel()->at(0.5, 0.37)});
    player.picture("widget/input-level").tap(image("Res/common/common_cancel_button.png"));
    ask(TEXTINPUT_PRIZECODE);
    // The typed "GIFT" must be dropped: a tap in the corner, outside the panel, reports "cancel"
    // just as the button does.
    player.picture("widget/input-code").tap(image("Res/common/common_input_d.png")).type("GIFT").tap(Point{5, 5});
    EXPECT_THAT(screen->heard, ElementsAre("cancel", "cancel"));
    EXPECT_FALSE(player.sees(a<CUTextInput>()));
    EXPECT_EQ(Keyboard::getField(), nullptr);
}

TEST_F(TextWidgets, AFieldOpensOnATapIfAskedToAndBlinksUntilATapElsewhere) {
    const auto add = [&](std::optional<std::string_view> placeholder, double y) {
        auto* field =
            CusorTextFiledTTF::textFieldWithPlaceHolder(placeholder, {300, 40}, Align::Left, "Verdana", 24, true);
        return place(*screen, field, {.at = onScreen(0.5, y)});
    };
    const CusorTextFiledTTF* field = add("Guild name", 0.7);
    // This field differs from the first only in its place and in having no placeholder at all.
    add(std::nullopt, 0.3);

    // The cursor blinks between a bar and a space, so both are awaited. It is only drawn after the
    // text and must not become part of `getString`.
    player.tap(text("Guild name")).waitFor(text("|")).waitFor(text(" ")).type("A").waitFor(text("A|"));
    EXPECT_EQ(field->getString(), "A");
    // The backspace empties the first field, which brings its placeholder back. The tap lands on
    // the second field, and afterwards no field has the keyboard: the first has closed and the
    // second has not opened.
    player.type("\b").tap(onScreen(0.5, 0.3)).wait(2);
    EXPECT_EQ(Keyboard::getField(), nullptr);
    EXPECT_TRUE(player.sees(text("Guild name")));
}

TEST_F(TextWidgets, ChatInputRefusesMoreThan179Bytes) {
    ChatInput* input = addChatInput();
    // Each of these characters takes 3 bytes, so 59 make 177. One more would make 180 and is
    // refused, "ab" fills the limit exactly at 179, and "c" would again make 180.
    input->setString(repeated("龙", 59));
    player.type("龙");
    EXPECT_TRUE(player.sees(textOf("CHARACTER_LIMIT")));
    player.type("ab").type("c");
    EXPECT_EQ(input->getString(), repeated("龙", 59) + "ab");
}

TEST_F(TextWidgets, ChatInputShowsTheEndOfALongTextAndForgetsWhatIsDeleted) {
    ChatInput* input = addChatInput();
    const std::string message = repeated("so long ", 12) + "end";
    player.type(message).waitFor(textContaining("end|"));
    EXPECT_EQ(input->getString(), message);
    // The wait above ended with the bar showing, so the shown text must be a tail of the message
    // plus that bar.
    EXPECT_THAT(message + "|", EndsWith(input->shownText()));
    EXPECT_LT((TextLayout{input->shownText(), "Verdana", 20}.measure().width), input->width());

    // The message is plain ASCII, so one backspace removes one byte, and all but two of them leave
    // "so".
    player.type(std::string(message.size() - 2, '\b')).waitFor(text("so|"));
    player.type("\b\b").waitFor(text("|")).type("\n");
    EXPECT_TRUE(player.sees(text("Say something")));
}

TEST_F(TextWidgets, ChatRowsReportTheirLinks) {
    const Dictionary card{{"color", "3"}, {"name", "Iron Golem"}, {"cid", "88"}};
    // The card travels as a JSON string inside the JSON entry, so it is encoded twice. The number
    // 7 comes back as the string "7" in the reported links.
    addChat(CUChatItem::TYPE_CARD, "Al \"Bold\"", "", Dictionary{{"uid", 7}, {"content", card.compact()}}.compact(),
            0.7);
    // An entry that cannot be parsed still gives a row, whose name link carries the id "0".
    addChat(0, "Nobody", "hello", "not JSON", 0.5);
    addChat(0, "Above the list", "hello", "{}", 0.95);
    EXPECT_EQ(player.find(text("[Iron Golem]")).getColor(), (Color{187, 76, 200}));

    // Neither a press that moves 11 units nor a tap on the row placed at 0.95 may count as a
    // click.
    player.dragBy(text("Nobody"), {11, 0}).tap(text("Above the list"));
    EXPECT_THAT(screen->heard, IsEmpty());
    player.tap(text("Al \"Bold\"")).tap(text("[Iron Golem]")).tap(text("Nobody")).tap(text("hello").nth(1));
    // The quotes in the name must arrive escaped, or the link would not be valid JSON. A tap on
    // plain message text reports an empty string, which is the last element.
    EXPECT_THAT(screen->heard, ElementsAre(R"({"fid":"7","name":"Al \"Bold\""})", R"({"fid":"7","cid":"88"})",
                                           R"({"fid":"0","name":"Nobody"})", ""));
}

TEST_F(TextWidgets, ChatRowsWrapWithoutLosingText) {
    const std::string message = repeated("Who joins the raid on the 龙 tonight? ", 4);
    // Joins the pieces in child order, so a lost, doubled or misplaced piece shows up as a
    // different string.
    const auto shownText = [](const Node& row) {
        std::string shown;
        for (const Node* piece : row.getChildren()) shown += piece->shownText();
        return shown;
    };
    const CUChatItem* row = addChat(0, "Aldric", message, "{}", 0.7);
    player.picture("widget/chat-row");
    EXPECT_EQ(shownText(*row), "Aldric  :" + message);
    for (const Node* piece : row->getChildren()) {
        // A line may run over the row's width by up to 5 percent.
        EXPECT_LT(piece->boundingBox().maxX(), 1.05f * row->width());
        EXPECT_GE(piece->boundingBox().minY(), 0);
    }

    // No letter fits into a width of 4, yet wrapping must still end and keep each letter.
    const Node* sliver = makeBox({4, 4});
    EXPECT_EQ(shownText(*screen->addChild(CUChatItem::createChat(0, sliver, "W", "WW", "{}"))), "W  :WW");
}

// Each line measures what is left of the text, so a text of tens of thousands of characters took minutes.
TEST_F(TextWidgets, AChatRowShowsTheFirstThousandCharactersOfAnEndlessNameOrMessage) {
    const std::string endless = repeated("Ab 龙 ", 1500);
    // Five characters take 7 bytes here, so 1000 characters are 200 repetitions or 1400 bytes. A
    // cut by bytes would give a different text.
    const std::string first = utf8Substr(endless, 0, 1000);
    std::string shown;
    for (const Node* piece : addChat(0, endless, endless, "{}", 0.9)->getChildren()) shown += piece->shownText();
    // The limit applies to name and message separately, and the separator comes on top.
    EXPECT_EQ(shown, first + "  :" + first);
}

TEST_F(TextWidgets, AScrollingLabelHoldsItsWholeTextAndStartsWhereItIsTold) {
    const std::string rules = repeated("Members who fight in the war share whatever the guild wins. ", 14);
    // An ordinary label with the same text and wrapping width serves as the yardstick for the
    // height.
    const float needed = makeLabel(rules, verdana(25).wrapped(620))->height();
    auto* box = place(*screen, CUScrollLabelTTF::create({620, 317}, rules, SCROLL_LABEL_TOP), {.at = screenCenter()});
    player.picture("widget/scroll-label");
    EXPECT_GE(box->getLabel()->height(), needed);
    EXPECT_FLOAT_EQ(box->getLabel()->worldBoundingBox().maxY(), box->boundingBox().maxY());

    auto* notice = CUScrollLabelTTF::create({620, 100}, "", SCROLL_LABEL_KEEP);
    notice->setString(rules);
    // Text set after creation must resize the container too, or its end could not be scrolled to.
    EXPECT_EQ(notice->getContainer()->height(), needed);
    EXPECT_EQ(notice->getScrollView()->getContentOffset(), Point());

    // A text shorter than the box keeps its own height, 75 instead of 100.
    EXPECT_EQ(CUScrollLabelTTF::create({620, 100}, "ab\ncd", SCROLL_LABEL_TOP)->getLabel()->height(), 75);
}

}  // namespace
}  // namespace tarnox
