/*
 * Checks the card detail popup as a player sees it, and the card sorter by its results alone. The
 * popup tests share a fixture that signs the player in and turns practice records into the
 * dictionaries the popup takes. The sorting test needs no fixture: it fills a sorter with four
 * cards and compares the resulting order of ids for each sort type.
 */
#include "cards/CardDetail.h"
#include "cards/CardItem.h"
#include "cards/CardSort.h"
#include "server/world/CardRecord.h"
#include "tests/support/Journey.h"
#include "widget/Card.h"

namespace tarnox {
namespace {

const Look LOCK = image("Res/common/common_btn_locked.png");
// Matches by the start of the image path, so counting it counts every node that shows an image
// from that folder.
const Look GLEAM =
    Look::where("a gleam", [](const Node& node) { return node.shownImage().starts_with("effect/normal/"); });

class CardDetails : public Journey {
protected:
    CardDetails() { player.signIn(); }

    static Dictionary card(int cid, int color) {
        // The practice record is written out as JSON text and parsed again, which turns it into
        // the Dictionary type that the popup takes.
        return Dictionary::parse(practice::compactJson(practice::cardRecord(cid, color)));
    }
};

TEST_F(CardDetails, ItShowsTheSkillsWithTheirLocksUntilATap) {
    Dictionary record = card(207, 0);
    record.remove("skill_c");
    CardDetail::show(record);
    player.settle().picture("cards/detail");
    EXPECT_TRUE(player.sees(text("[Human card] " + record.getString("name"))));
    EXPECT_EQ(player.count(LOCK), 1);
    EXPECT_TRUE(player.sees(textOf("Card_strengthenTimesOpen", 1)));
    EXPECT_FALSE(player.tap(Point(100, 100)).sees(a<CardDetail>()));

    player.show(CardDetail::createWithItem({{"type", 2}, {"icon", "sitem-1"}, {"name", "Stone"}, {"desc", "Heavy."}}));
    EXPECT_TRUE(player.picture("cards/item").sees(image("Res/item/card_sitem-1.png")));
}

TEST_F(CardDetails, OnlyANumberThatHasChangedRises) {
    // Hit points go from 7 to 19, so "+12" must appear. Attack has equal ends, so it must be
    // ignored: the picture keeps the card's own attack and does not jump to 99.
    const Dictionary change{{"hp", {{"bef", 7}, {"aft", 19}}}, {"atk", {{"bef", 99}, {"aft", 99}}}};
    CardDetail* popup = CardDetail::show(card(207, 1));
    const Card& picture = player.settle().find<Card>();
    const int attack = picture.getAtk();
    popup->hpRise(change);
    popup->atkRise(change);
    // The picture takes the `bef` value at once and only then counts up to `aft`.
    EXPECT_EQ(picture.getHP(), 7);
    player.waitFor(text("+12")).waitUntil([&] { return picture.getHP() == 19; });
    EXPECT_EQ(picture.getAtk(), attack);
}

TEST_F(CardDetails, SkillNewsMayComeAsARecordAnArrayOrAnObjectOfRecords) {
    const Dictionary record = card(207, 2);
    const Value unlocked = record.get("skill_c");
    // The changed skill is found by the `bef` of its id. Only the name has an `aft`, so the
    // description must stay as it was, which is checked below.
    const Value changed{{"id", {{"bef", record.get("skill_a")["id"]}}}, {"name", {{"aft", "Better"}}}};
    const Value unknown{{"id", 4}};
    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not share one list.
    for (const auto wrap : {+[](const Value&one, const Value&) { return one; },
                            +[](const Value&one, const Value&other) {
                                // The record that matters comes second, so code that reads only
                                // the first entry fails.
                                return Value(std::vector{other, one});
                            },
                            +[](const Value&one, const Value&other) {
                                return Value{{"a", other}, {"b", one}};
                            }}) {
        CardDetail* popup = CardDetail::show(record);
        popup->skillUnlock(wrap(unlocked, unknown));
        popup->skillsUp(wrap(changed, unknown));
        // The lock must be seen before its absence is awaited, or the second wait could end before
        // the lock was ever drawn.
        player.waitFor(LOCK).waitUntilGone(LOCK).wait(0.2f).picture("cards/skill-news");
        // One gleam belongs to the unlocked skill and one to the changed skill; the unknown id
        // adds none.
        EXPECT_EQ(player.count(GLEAM), 2);
        EXPECT_TRUE(player.sees(text("[Better]")));
        EXPECT_TRUE(player.sees(text(record.get("skill_a")["desc"].asString())));
        // The next shape of news must not find the gleams and texts of this popup.
        popup->removeFromParent();
    }
}

TEST(CardSorting, EachOrderHasItsOwnFieldAndTieBreaks) {
    const char* const keys[] = {"id", "cid", "quality", "color", "cost", "atk", "hp", "race_id"};
    // Each row is a card and each column belongs to the key at the same place in `keys`.
    const int numbers[][8] = {
        {1, 20, 2, 0, 3, 5, 9, 1}, {2, 10, 2, 1, 1, 5, 7, 3}, {3, 30, 4, 1, 2, 8, 8, 1}, {4, 20, 2, 3, 4, 1, 6, 2}};
    const Dictionary groups[] = {{{"group", "1,2"}}, {{"group", ""}}, {}, {{"group", 1}, {"is_group", 2}}};
    // The position is the numeric value of the sort type, so a new type needs its string at the
    // matching place. "2314" follows rising cost: 1, 2, 3, 4. "3214" follows falling attack 8, 5,
    // 5, 1, where cards 1 and 2 tie and 2 goes first.
    const char* const expected[] = {"1234", "3241", "2413", "4321", "1324", "4132", "2314",
                                    "3214", "4213", "1324", "4231", "4213", "2431", "1234"};

    for (int type = 0; type < std::ssize(expected); ++type) {
        CardSort sorter;
        for (int index = 0; index < 4; ++index) {
            // Each round fills its own clone, so the entries of `groups` stay as declared for the
            // next sort type.
            Dictionary card = groups[index].clone();
            for (int field = 0; field < 8; ++field) card.set(keys[field], numbers[index][field]);
            sorter.addCard(CardItem::create(card, CardScreen::Sell));
        }
        sorter.cardSort(static_cast<CardSortType>(type));
        std::string ids;
        for (const auto& cell : sorter.getCells()) ids += cardKey(cell->getCardId());
        EXPECT_EQ(ids, expected[type]) << "order " << type;
    }
}

}  // namespace
}  // namespace tarnox
