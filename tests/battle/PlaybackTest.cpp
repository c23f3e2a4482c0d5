/*
 * Checks that the playback of a battle's log leaves the screen in step with the model. Whole
 * battles with seeded decks run under uneven frames or hasty gestures, while WatchedBattle
 * compares the cards shown with the model's before the base class fights. EffectPlayer instead
 * feeds short handwritten logs to the same playback code and looks at the particles, numbers and
 * positions that result. The flag `playing` divides the two uses: while it is set, steps come from
 * the handwritten log and the battle itself does not go on.
 */
#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "server/world/Army.h"
#include "tests/battle/Battlefield.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

/// A battle screen that can be given any log, and that compares its cards with the model's before every half-turn.
class WatchedBattle : public BattleScene {
public:
    // Hides the inherited scene(), so that begin<WatchedBattle>() builds this class and the
    // overrides below take effect.
    static Scene* scene(Dictionary data) { return sceneOf(make<WatchedBattle>(data)); }

    /// Plays `log` in place of the battle's own.
    void play(EffectLog log) {
        // The log and the flag must be in place before fire(), because the first step is already
        // played during that call: tests read sounds and health right after play().
        effectSteps_ = std::move(log);
        playing = true;
        fire(false);
    }
    // The slot must hold a card, as the pointer is followed without a check.
    CardBattle& enemyCard(int slot) { return *enemyFightCards_[slot]; }

    // Call it when the cards are at rest. A marker has to be disabled exactly when the player's
    // card lies on it. The opponent's cards are measured against the marker's mirrored place, and
    // the small tolerance is for rounding.
    void expectCardsInTheirSlots() const {
        for (int lane = FIRST_LANE; lane <= LAST_LANE; ++lane) {
            const CardBit& marker = *cardBits_[lane];
            const CardBattle* mine = myFightCards_[lane];
            const CardBattle* enemy = enemyFightCards_[lane];
            EXPECT_EQ(marker.getDisabled(), mine != nullptr);
            EXPECT_TRUE(!mine || (mine->getPosition() - marker.getPosition()).length() < 0.01f);
            EXPECT_TRUE(!enemy || (enemy->getPosition() - enemy->opposite(marker)).length() < 0.01f);
        }
    }

    bool playing = false;
    // Counts the cards really compared, so that a test can tell agreement from never having
    // looked.
    int comparisons = 0;

private:
    // Ends a handwritten log without calling the base, which would otherwise carry the battle on.
    // With no such log the base does all the work.
    void asyncFire() override {
        if (!playing) return BattleScene::asyncFire();
        if (!playNextStep()) playing = false;
    }

    // The comparison comes first, while screen and model stand at the same point between two
    // half-turns. The opponent's hand is not compared.
    void fight(bool playerMoves) override {
        expectSame(myFightCards_, battleModel_->getMyFightCard());
        expectSame(enemyFightCards_, battleModel_->getEnemyFightCard());
        expectSame(myHandCards_, battleModel_->getMyHandCard());
        BattleScene::fight(playerMoves);
    }

    // A card that is still dying on the screen counts as gone, since the model has dropped it
    // already. Cards are matched by address, so an equal copy would not pass. `modelCards` must be
    // at least as long as `shownCards`.
    void expectSame(const auto& shownCards, const auto& modelCards) {
        for (std::size_t i = 0; i < shownCards.size(); ++i) {
            const CardBattle* shown = shownCards[i] && !shownCards[i]->isDying() ? shownCards[i].get() : nullptr;
            const MBattleCard* card = modelCards[i];
            // Also guards the lines below: past it, a card in the model means that `shown` is not
            // null. A failure leaves only this helper, which is why the loops of the tests ask
            // HasFailure().
            ASSERT_EQ(shown ? &shown->getBattleCard() : nullptr, card) << "slot " << i;
            if (!card) continue;
            const Card& face = shown->getPicture();
            EXPECT_EQ(std::tuple(face.getAtk(), face.getHP(), face.getHPMax(), face.getCost()),
                      std::tuple(card->getAtk(), card->getHp(), card->getHpMax(), card->getCost()))
                << card->getName() << " in round " << battleModel_->getCurRound();
            ++comparisons;
        }
    }
};

// ---- Whole battles ----

class SeededBattles : public Battlefield, public ::testing::WithParamInterface<int> {
protected:
    /// Any cards of the catalogue, in two waves.
    static practice::Army army(practice::Dice& dice) {
        practice::Army made{{101 + dice.below(9), dice.below(5)}, 40};
        // The last number is the wave: 1 + i / 7 gives 1 for the first seven cards and 2 for the
        // other five.
        for (int i = 0; i < 12; ++i)
            made.cards.push_back({dice.pick(practice::fighters(1, 5)), dice.below(5), 1 + i / 7});
        // Brings the side slot into play, where this card goes instead of a lane.
        made.cards.push_back({401, 0, 2});
        return made.shuffle(dice);
    }
};

TEST_P(SeededBattles, EndWithTheNumbersShownAlwaysThoseOfTheModel) {
    constexpr int BATTLES = 25;
    player.signIn();
    Settings::setBool("TRUSTEESHIP_BATTLE", true);
    // Parameter 2, for example, plays seeds 50 to 74. The four parameters together cover 0 to 99
    // without overlap.
    for (int seed = GetParam() * BATTLES; seed < (GetParam() + 1) * BATTLES && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        practice::Dice dice{static_cast<std::uint64_t>(seed)};
        Clock::setFixedSeed(seed);
        Settings::setBool("ACCELERATE_BATTLE", seed % 2 == 0);
        Record setup = stage({}, {});
        // Braces are evaluated from left to right, so the player's deck is always drawn first and
        // a seed gives the same two decks again.
        setup.add({{"my_card_stack", army(dice)}, {"enemy_card_stack", army(dice)}});
        begin<WatchedBattle>(setup);

        // Long and uneven frames save time, and vary which animation ends first.
        WatchedBattle& screen = player.find<WatchedBattle>();
        for (int frames = 0; !screen.getBattleModel().getBattleOver(); ++frames) {
            // Turns a playback that never ends into a failure that names the round.
            ASSERT_LT(frames, 20'000) << "it hangs in round " << screen.getBattleModel().getCurRound();
            Director::shared().step(static_cast<float>(1 + dice.below(12)) * Player::FRAME);
        }
        playToReport(player).wait(1);
        // Has to come before closeReport(), which takes the scene away: `screen` is a plain
        // reference and keeps nothing alive.
        screen.expectCardsInTheirSlots();
        EXPECT_GT(screen.comparisons, 50);
        closeReport(player);
    }
}

TEST_P(SeededBattles, SurviveAFingerThatNeverWaits) {
    practice::Dice dice{static_cast<std::uint64_t>(GetParam())};
    Settings::setBool("AUTO_BATTLE", GetParam() % 2 == 0);
    Record setup = stage({}, {});
    setup.add({{"my_card_stack", army(dice)}, {"enemy_card_stack", army(dice)}});
    begin<WatchedBattle>(setup);
    // Taken once, while the button is known to be there. Later taps go to this point whether it is
    // shown or not.
    const Point fight = centerOf(awaitMove().find(FIGHT));
    // The Ref keeps the screen alive after it has left, because the loop condition and the last
    // checks still read it.
    const Ref<WatchedBattle> screen = &player.find<WatchedBattle>();

    // Nothing closes the report separately: the gestures go on through it until the screen has
    // left.
    for (int gestures = 0; screen->isRunning() && !HasFailure(); ++gestures) {
        ASSERT_LT(gestures, 10'000) << "it hangs in round " << screen->getBattleModel().getCurRound();
        const Point inHand = CardBattle::inMyHand(myHandPositions[dice.below(4)], {130, 160});
        const Point onField(dice.below(830), 200 + dice.below(200));
        // Ten of twelve gestures are drags from the hand, so that cards do get played between the
        // stray taps.
        switch (dice.below(12)) {
            case 0: player.tapQuickly(fight); break;
            case 1: player.tapQuickly(onField); break;
            default: player.press(inHand).moveTo(onField, 0.05f).release();
        }
    }
    EXPECT_GT(screen->comparisons, 50);
    EXPECT_EQ(resultsSent(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Playback, SeededBattles, ::testing::Range(0, 4));

// ---- Single entries ----

class EffectPlayer : public Battlefield {
protected:
    /// The opponent has a card in every lane, 206 in the first, and the player has 201 in the first.
    EffectPlayer() {
        // The opponent's five cost nothing and have attack 0 and health 20, the values from which
        // the tests reckon. The kings' 99 health and the lack of any attack keep the battle open,
        // and 202 at cost 9 keeps turns from passing by themselves. The turns that follow give the
        // opponent time to fill all five lanes.
        Deck enemy{king(99, 106)};
        for (const int cid : {206, 221, 226, 215, 232}) enemy.push_back(fighter(cid, 0, 0, 20));
        begin<WatchedBattle>(stage({king(99), fighter(201, 1, 0, 20), fighter(202, 9, 0, 5)}, enemy));
        play(201, 1);
        endTurn();
        endTurn();
        endTurn().wait(1);
        screen = &player.find<WatchedBattle>();
    }

    // An entry reads: effect, side (1 is the opponent's), slot (0 is the king's), amount, way of
    // showing. The wait is over when asyncFire() finds no further step, and fails if that takes
    // longer than `seconds`.
    Player& playOut(EffectLog log, float seconds = 3) {
        screen->play(std::move(log));
        return player.waitUntil([this] { return !screen->playing; }, seconds, "the end of the playback");
    }
    int loops(std::string_view name) {
        return player.count(image("effect/skill_small/" + std::string(name) + "_0.plist"));
    }

    WatchedBattle* screen = nullptr;
};

// The fixture fails on any file that is missing.
TEST_F(EffectPlayer, EveryShowHasItsParticlesAndItsSoundAndEnds) {
    // These stay until something ends them, so they are kept out of the sheets and shown together
    // afterwards.
    constexpr int LOOPING[] = {EFFECT_SLEEP,    EFFECT_SEX_LOOP,         SKILL_UNYIELDING, SKILL_POISON,
                               SKILL_STUN_LOOP, SKILL_DRAGON_POWER_LOOP, SKILL_LURE_LOOP};
    EffectStep step;
    int sheet = 0;
    for (int id = 1; id <= SKILL_ATK_BACK; ++id) {
        // Ids without a file have nothing to show, and the two deaths would take away cards that
        // later sheets need.
        if (MSkill::getSkillFileName(id).empty() || id == EFFECT_DEAD || id == EFFECT_KING_DEAD) continue;
        if (std::ranges::count(LOOPING, id) > 0) continue;
        // The size before the push gives the lane: the first entry goes to lane 1 and the fifth to
        // lane 5. Then the sheet is full and is played; the last id also plays a sheet that is not
        // full.
        step.push_back({id, 1, static_cast<int>(step.size()) + 1});
        if (step.size() < 5 && id != SKILL_ATK_BACK) continue;
        Audio::forgetRecentEffects();
        screen->play({step});
        EXPECT_EQ(Audio::recentEffects().size(), step.size());
        player.wait(0.2f).picture("battle/effects-" + std::to_string(++sheet)).wait(0.8f);
        // Played again one by one, because together a long effect could hide behind another. The
        // exchange empties `step` for the next sheet.
        for (const structEffect& entry : std::exchange(step, {})) playOut({{entry}}, 1);
    }
    for (const int id : LOOPING) {
        // The first six go to the opponent's slots 0 to 5, king included, and the seventh to 201
        // on the player's side.
        const int place = static_cast<int>(step.size());
        step.push_back({id, place < 6 ? 1 : 0, place < 6 ? place : 1, 0, SHOW_TYPE_LOOP});
    }
    playOut({step}).wait(2).picture("battle/effects-loops");
    // Comes last, as it removes cards.
    screen->play({{{EFFECT_KING_DEAD, 1, 0}, {EFFECT_DEAD, 1, 3}}});
    player.wait(0.3f).picture("battle/effects-deaths");
}

TEST_F(EffectPlayer, NumbersQueueOnACardAndKeepItsValuesInBounds) {
    // The values change at once, though the numbers appear one after another: 20 - 5 = 15, then +
    // 50 stops at the maximum of 20, then - 7 leaves 13.
    screen->play({{{EFFECT_DAMAGE, 1, 1, 5}, {EFFECT_HP_UP, 1, 1, 50}, {EFFECT_DAMAGE, 1, 1, 7}}});
    EXPECT_EQ(faceOf(206).getHP(), 13);
    for (const char* number : {"-5", "+50", "-7"}) {
        // Each number has the card to itself for about half a second, 0.3 + 0.22, and the step is
        // not over before the last one.
        player.wait(0.3f);
        EXPECT_EQ(player.count(text("-5")) + player.count(text("+50")) + player.count(text("-7")), 1);
        EXPECT_TRUE(player.sees(text(number)));
        EXPECT_TRUE(screen->playing);
        player.wait(0.22f);
    }
    // The maximum goes from 20 to 24 first, so the healing by 99 in the next step stops at 24.
    playOut({{{EFFECT_HPMAX_UP, 1, 1, 4}}, {{EFFECT_HP_UP2, 1, 1, 99}, {EFFECT_ATK_UP, 1, 1, 3}}});
    EXPECT_EQ(faceOf(206).getHP(), 24);
    EXPECT_EQ(faceOf(206).getAtk(), 3);
    // Both fall to 0 and not below: health from 24 by 99, cost from 1 by 5.
    playOut({{{EFFECT_DAMAGE, 1, 1, 99}, {EFFECT_COST_DOWN, 0, 1, 5}}});
    EXPECT_EQ(faceOf(206).getHP(), 0);
    EXPECT_EQ(faceOf(201).getCost(), 0);
}

TEST_F(EffectPlayer, PlaybackGoesOnPastWhatCannotBeShown) {
    // Among these are an empty step, a lane without a card, slots outside the field, an unknown id
    // and the end of a stun that never began. The last entry takes 1 from 206, so its health of 19
    // proves that playback got through all of them.
    playOut({{},
             {{SKILL_FIRE, 0, 4}},
             {{SKILL_FIRE, 0, -1}, {SKILL_FIRE, 1, 7}},
             {{SKILL_FIRE, 1, 1, 0, SHOW_TYPE_BIG}},
             {{SKILL_BE_TREATMENT_GROUP, 1, 1, 0, SHOW_TYPE_BIG}},
             {{4711, 1, 1}},
             {{EFFECT_STUN_END, 1, 1}},
             // The card is still dying when the next step addresses it.
             {{EFFECT_DEAD, 1, 2}, {SKILL_UNYIELDING, 1, 3, 0, SHOW_TYPE_LOOP}},
             {{EFFECT_ATTACK, 1, 2}},
             {{EFFECT_DAMAGE, 1, 1, 1}}});
    EXPECT_EQ(faceOf(206).getHP(), 19);
    EXPECT_FALSE(player.sees(card(221)));

    screen->play({{{EFFECT_KING_DEAD, 0, 0}}, {{EFFECT_BATTLE_OVER, 0, 0}}});
    player.waitFor(a<BattleReport>());
}

// A big show has no art of its own: it is the effect of its id, large over the middle of the board.
TEST_F(EffectPlayer, ABigShowPlaysItsEffectLargeAtTheCentreAndIsWaitedFor) {
    // Scale and place belong to the parent of the particles, so that is what is measured. More
    // than one match counts as a failure too, as does none.
    const auto bigAtTheCentre = [](const Look& effect) {
        const std::vector<Node*> shown = effect.findAll();
        if (shown.size() != 1) return false;
        const Node& root = *shown[0]->getParent();
        return root.getScale() == 2 && (root.getPosition() - screenCenter()).length() < 0.01f;
    };
    screen->play({{{SKILL_BE_TREATMENT_GROUP, 1, 1, 0, SHOW_TYPE_BIG}}});
    player.wait(0.3f).picture("battle/effects-big-heal");
    EXPECT_TRUE(bigAtTheCentre(image("zhiliao")));
    EXPECT_TRUE(screen->playing);
    player.waitUntil([this] { return !screen->playing; }, 3, "the end of the heal");
    EXPECT_FALSE(player.sees(image("zhiliao")));

    screen->play({{{SKILL_FIRE, 0, 1, 0, SHOW_TYPE_BIG}}});
    player.wait(0.2f).picture("battle/effects-big-fire");
    const Look fire = image("effect/skill_small/" + MSkill::getSkillFileName(SKILL_FIRE) + "_0.plist");
    EXPECT_TRUE(bigAtTheCentre(fire));
    player.waitUntil([this] { return !screen->playing; }, 3, "the end of the fire");
    EXPECT_FALSE(player.sees(fire));
}

TEST_F(EffectPlayer, MotionsThatOverlapLeaveTheCardInItsSlot) {
    // All four move the same card. A motion that took a displaced position for its home would
    // leave the card beside its slot.
    playOut({{{EFFECT_SHAKE, 1, 1}}, {{EFFECT_ATTACK, 1, 1}}, {{EFFECT_SHAKE, 1, 1}}, {{EFFECT_SHAKE, 1, 1}}}).wait(1);
    screen->expectCardsInTheirSlots();
}

TEST_F(EffectPlayer, ALoopStaysUntilItsEndEvenWhenDoubledAndSleepUntilTheCardWakes) {
    const structEffect stun{SKILL_STUN_LOOP, 1, 1, 0, SHOW_TYPE_LOOP};
    // The second stun must not add another loop, and the end of a lure that is not there must not
    // touch the others.
    playOut({{stun}, {stun}, {{EFFECT_SLEEP, 1, 1, 0, SHOW_TYPE_LOOP}}, {{EFFECT_LURE_END, 1, 1}}}).wait(3);
    EXPECT_EQ(loops("SKILL_STUN_LOOP"), 1);
    EXPECT_EQ(loops("EFFECT_SLEEP"), 1);
    playOut({{{EFFECT_STUN_END, 1, 1}}});
    screen->enemyCard(1).wake();
    EXPECT_EQ(loops("SKILL_STUN_LOOP") + loops("EFFECT_SLEEP"), 0);
}

TEST_F(EffectPlayer, ABurstTakesTheStageAndChangesTheArtAndIsSkippedWhenAccelerated) {
    playOut({{{SKILL_POISON, 1, 1, 0, SHOW_TYPE_LOOP}}});
    screen->play({{{EFFECT_SEX, 1, 1}}});
    player.wait(1)
        .picture("battle/burst-banner")
        .wait(1.9f)
        .picture("battle/burst-flash")
        .wait(2)
        .picture("battle/burst");
    // 4.9 seconds in, the burst is still running. The flag stays false for that time and has to be
    // true again once the burst is over.
    EXPECT_FALSE(screen->getIsClicked());
    EXPECT_TRUE(player.sees(image("Res/card/big/b206.png")));
    player.wait(3);
    EXPECT_FALSE(screen->playing);
    EXPECT_TRUE(screen->getIsClicked());
    EXPECT_TRUE(player.sees(image("Res/card/small/sb206.png")));
    EXPECT_FALSE(player.sees(image("Res/card/big/b206.png")));
    EXPECT_EQ(loops("SKILL_POISON"), 0);

    Settings::setBool("ACCELERATE_BATTLE", true);
    // A limit of 0 seconds: the burst must be over as soon as it is played. It goes to lane 2, as
    // 206 has already changed.
    playOut({{{EFFECT_SEX, 1, 2}}}, 0);
}

using Waves = Battlefield;

TEST_F(Waves, TheBannerLeadsToOneDrawAndTheOpponentThenDrawsFromTheNewWave) {
    Record second = fighter(226, 1, 0, 5);
    // 225 costs 1 and is played in the first turn, which uses up the first wave and brings the
    // banner. 201 at cost 9 leaves the player nothing to do but pass.
    second["wave"] = 2;
    begin(stage({king(30), fighter(201, 9, 0, 5)}, {king(30, 106), fighter(225, 1, 0, 5), second}));
    awaitMove().tapQuickly(FIGHT).waitFor(image("Res/battle/battle_next.png")).wait(0.5f).picture("battle/next-wave");
    awaitMove().wait(3);
    // Still 2 after three more seconds, so the banner has started no further turn. 226 may appear
    // only when the opponent's next turn comes, after endTurn().
    EXPECT_EQ(model().getCurRound(), 2);
    EXPECT_FALSE(player.sees(image("Res/battle/battle_line.png")) || player.sees(card(226)));
    endTurn();
    EXPECT_TRUE(player.sees(card(226)));
}

}  // namespace
}  // namespace tarnox
