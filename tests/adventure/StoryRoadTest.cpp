// The story's data and rules, played without a screen.

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/data/PropertyList.h"
#include "tests/adventure/MapJourney.h"
#include "tools/battle-replay/Replay.h"

namespace tarnox {
namespace {

// Plays on the practice server with no scene open: ask() fetches the replies, openBattle() builds
// a battle from one of them, play() lets it run by itself and report() sends a result back.
// Playing and reporting are separate steps, so a test can fight a stage many times and still
// report it once.
class StoryRoad : public MapJourney {
protected:
    StoryRoad() {
        server.setVeteran(false);
        player.signIn();
    }

    // The reply is written out as compact JSON and parsed again by the client's Dictionary, so the
    // tests read it the way the client does. Just its "data" part is returned.
    Dictionary ask(const std::string& command, practice::Record parameters = {}) {
        return Dictionary::parse(practice::compactJson(server.send(command, std::move(parameters))))
            .getDictionary("data");
    }
    // Strength is set anew before the request, so a long run of battles does not depend on what
    // the earlier ones cost. The counter gives the first battle seed 1, the second seed 2 and so
    // on: the seeds differ within a test but repeat when it is run again.
    Ref<Battle> openBattle(int stageId) {
        server.player().strength = 72;
        Clock::setFixedSeed(++battles_);
        return Battle::create(ask("battle/get_settings", {{"stage_id", stageId}}));
    }
    static bool play(Battle& battle) {
        playAutomatically(battle, [](const EffectLog&) {});
        return battle.getBattleGain().getBool("ispass");
    }
    // The message names no stage, so send it after openBattle() has asked for the stage that is
    // meant.
    void report(bool passed) { ask("battle/battle_result", {{"battle_type", 0}, {"stage_win", passed ? 1 : 0}}); }

    /// Fills the deck with the cards that have the most stars, but keeps three cheap ones.
    void tendDeck(int color) {
        practice::Player& owner = server.player();
        std::vector<practice::OwnedCard> cards = owner.cards;
        std::erase_if(cards, [](const auto& card) { return card.kind().type == practice::CardType::King; });
        std::ranges::stable_sort(cards, {}, [](const auto& card) { return -card.kind().stars; });
        // Each turn moves the first card that costs 3 or less to the next front place and shifts
        // the cards between back by one, which keeps their star order. Costs 5, 2, 6, 3 become 2,
        // 5, 6, 3 and then 2, 3, 5, 6. The player must own three such cards besides the kings.
        for (auto place = cards.begin(); place != cards.begin() + 3; ++place) {
            const auto cheap = std::find_if(place, cards.end(), [](auto& card) { return card.kind().stats.cost <= 3; });
            std::rotate(place, cheap, cheap + 1);
        }
        // Cut after sorting, so the cards that fall out are the ones at the end, with the fewest
        // stars.
        cards.resize(std::min<size_t>(cards.size(), practice::deckSize(owner.level())));
        owner.battleDeck().cards.clear();
        for (const auto& card : cards) {
            owner.battleDeck().cards.push_back(card.id);
            // The colour goes to the player's own card, looked up by id, because the sorted list
            // is a copy.
            owner.card(card.id).color = color;
        }
    }

    long battles_ = 0;
};

TEST_F(StoryRoad, ANewPlayerClimbsItWithTheCardsThatItGives) {
    for (const practice::StoryMap& map : practice::storyMaps()) {
        for (const practice::Stage& stage : std::span(map.stages).first(practice::StoryMap::BOSS + 1)) {
            // Comes before the deck is built, so that a card gained here can already be chosen.
            if (stage.id == 4) ask("pushMap/guide_card");
            // Only the last map asks for strengthened cards.
            tendDeck(&map == &practice::storyMaps().back() ? 2 : 0);
            int wins = 0;
            for (int attempt = 0; attempt < 10; ++attempt) wins += play(*openBattle(stage.id));
            EXPECT_GE(wins, map.id == 1 ? 8 : 3) << "of 10 at stage " << stage.id;
            // One win is reported whatever the ten battles brought, so a weak stage fails its own
            // check without stopping the climb.
            report(true);
        }
    }
}

TEST_F(StoryRoad, TheLessonsAreWonByEveryCampAndBringNoNewLevel) {
    Seams::hooks().isGuide = [] { return true; };
    for (int stageId = 1; stageId <= 3; ++stageId) {
        for (int attempt = 0; attempt < 30; ++attempt) {
            // The remainder walks through the camps from 1 to CAMP_COUNT and then starts over.
            server.player().joinCamp(1 + attempt % practice::CAMP_COUNT);
            const Ref<Battle> battle = openBattle(stageId);
            ASSERT_TRUE(play(*battle)) << "stage " << stageId;
            EXPECT_GT(battle->getCurRound(), 3) << "the aid cards come with the fourth round";
        }
        report(true);
    }
    EXPECT_EQ(server.player().level(), 1);
}

TEST_F(StoryRoad, TheClientOpensTheSameStagesAsTheServer) {
    const auto listed = [&](int index) { return StoryMapData::readMaps(ask("pushMap/push_map_list")).at(index); };
    for (const practice::StoryMap& map : practice::storyMaps()) {
        ask("pushMap/choose_parent_map", {{"map_pid", map.area}});
        // Turns a map's id into its place in its area's list of three: id 5 gives 4 % 3 = 1, the
        // second map.
        const int mapIndex = (map.id - 1) % 3;
        // This copy is changed by winStage() alone, while a fresh list is read from the server
        // after each win. The two must agree on stars and open stages at every step.
        MapRecord kept = listed(mapIndex);
        for (int win = 0; win < 24; ++win) {
            // Along the road three times, then the secret stage.
            const int index = win < 21 ? win % 7 : practice::StoryMap::SECRET;
            ASSERT_TRUE(openBattle(kept.stages[index].id));
            report(true);
            kept.winStage(index);
            const MapRecord fresh = listed(mapIndex);
            EXPECT_EQ(kept.earnedStars, fresh.earnedStars);
            for (size_t i = 0; i < kept.stages.size(); ++i) {
                EXPECT_EQ(kept.stages[i].open, fresh.stages[i].open) << kept.stages[i].name << " after win " << win;
            }
        }
        EXPECT_EQ(kept.earnedStars, kept.stars);
    }
    EXPECT_TRUE(story().isInvaded(practice::storyMaps().front()));
}

TEST_F(StoryRoad, EveryLevelHasAConditionAndTheDialoguesComeInOrder) {
    const PropertyList settings = PropertyList::load("Configure/stageSettings.plist");
    std::set<int> rules;
    int section = 0;
    for (const practice::StoryMap& map : practice::storyMaps()) {
        for (const practice::Stage& stage : map.stages) {
            // A stage that gives no stars fails the condition at grade 0, so no pass condition is
            // asked of it.
            for (int grade = 0; stage.givesStars() && grade < STAGE_LEVELS; ++grade) {
                const auto condition = PassCondition::configured(stage.id, grade);
                ASSERT_TRUE(condition) << stage.name;
                rules.insert(condition->id);
            }
            // A dialogue counts as heard once a later section has been.
            for (const char* key : {"dialog_section_1", "dialog_section_2"}) {
                // Zero stands for no dialogue. The other numbers must run 1, 2, 3 without a gap,
                // in the order of the maps and their stages.
                const int next = settings[std::to_string(stage.id)].getInt(key);
                if (next != 0) {
                    EXPECT_EQ(next, ++section) << stage.name;
                }
            }
        }
    }
    EXPECT_EQ(rules.size(), 11U);
    EXPECT_EQ(PropertyList::load("Configure/story.plist").size(), section + 1);
}

}  // namespace
}  // namespace tarnox
