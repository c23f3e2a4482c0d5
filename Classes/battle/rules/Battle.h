#pragma once

#include "battle/rules/BattleSide.h"
#include "battle/rules/PassCondition.h"

namespace tarnox {

enum BATTLE_TYPE : int {
    BATTLE_TYPE_STAGE = 0,
    BATTLE_TYPE_ARENA_TICKET = 1,
    BATTLE_TYPE_SNATCH = 2,
    BATTLE_TYPE_ARENA = 3,
    BATTLE_TYPE_WORLD_BOSS = 4,
    BATTLE_TYPE_MAZE = 5,
    BATTLE_TYPE_TEAM = 6,
    BATTLE_TYPE_ONLINE = 7,
    BATTLE_TYPE_GUILD_BOSS = 8,
    BATTLE_TYPE_GUILD_WAR = 9,
};

/// The layout of the report, as "result_type" names it.
enum RESULT_TYPE : int {
    RESULT_TYPE_PLAIN = 0,
    RESULT_TYPE_STAGE = 1,
    RESULT_TYPE_VERSUS = 2,
};

/// The mana of round 1 for the side that moves first, and for the other.
constexpr int BATTLE_FIRST_ACTION_COST = 2;
constexpr int BATTLE_SECOND_ACTION_COST = 3;

/// The rules of one battle. It shows nothing and sends nothing: a screen drives it and plays the logs it returns.
///
///     battleStart; pullEnemyHandCard; pullMyHandCard and, if that drew a card, ringEffect
///     the player:    pushMyHandCardToFight or autoPushMyHandCardToFight; fight
///     the opponent:  pullEnemyHandCard; pushEnemyHandCardToFight; fight
///     then pullMyHandCard and ringEffect as above, and the player again, until a log holds EFFECT_BATTLE_OVER
///     getBattleGain; getBackServerParams
///
/// The server and the other client of a live match rely on these rules, oddities included, so they change only
/// together. Only the order of the player's automatic placement is random.
class Battle : public Object {
public:
    /// Null when one of the set-up's decks has no king.
    static Battle* create(Dictionary setup);
    bool init(Dictionary setup);

    /// Puts the kings on the field. While the tutorial runs, the first stage begins on a prepared board.
    void battleStart();

    /// A draw also moves round and mana on. What it returns lasts until that side's next draw.
    const DrawnCards& pullMyHandCard();
    const DrawnCards& pullEnemyHandCard();
    /// Applies the aura of the player's king to the hand. The entries address hand positions.
    const EffectLog& ringEffect();
    /// In the round that the set-up names, puts the aid cards into the hand's free positions, as far as there are any,
    /// and returns all of them. Null at any other time.
    const BattleCards* guideHelpCards();

    /// False, and no change, when the card or the slot does not exist or the mana does not suffice.
    virtual bool pushMyHandCardToFight(int handPosition, int slot);
    /// Returns the placements of this call, and adds them to `getMyPushCards`. A closed lane gets no card.
    Placements autoPushMyHandCardToFight(ClosedLanes closed = {});
    virtual const Placements& pushEnemyHandCardToFight();

    /// Plays out the half-turn and hands the turn over. The log lasts until the next `fight` or `ringEffect`.
    const EffectLog& fight();

    /// The text of the goal. Once the battle is won this judges the goal, and the text tells how far the player got.
    const std::string& curPassConditionStatus();
    /// The outcome and the rewards, for the report.
    Dictionary getBattleGain();
    /// The parameters of battle/battle_result. Call `getBattleGain` first, which decides whether the goal was met.
    Dictionary getBackServerParams() const;
    /// Rates a win: 1 for an unhurt king, 2 for a king at one hit point, 4 for wiping the opponent out.
    int computeBattleHonor() const;

    static bool cardIsAlive(const MBattleCard* card) { return isAlive(card); }

    /// Whether all of a skill's trigger conditions hold. A condition on a card that is not given fails.
    static bool skillCanRelease(const MSkill& skill, const MBattleCard* actor, const MBattleCard* target);

    using Targets = std::vector<MBattleCard*>;
    /// The cards of `field` that a `TARGET_RULE` picks for `actor`.
    static Targets getTargetCards(int rule, const MBattleCard& actor, const BattleField& field);

    bool getBattleOver() const { return battleOver_; }
    void setBattleOver(bool over) { battleOver_ = over; }
    bool getBattleWin() const { return battleWin_; }
    void setBattleWin(bool won) { battleWin_ = won; }
    bool getBattlePass() const { return battlePass_; }
    void setBattlePass(bool passed) { battlePass_ = passed; }

    int getBattleType() const { return battleType_; }
    bool getMyFirst() const { return myFirst_; }
    bool getMyTurn() const { return myTurn_; }
    int getCurRound() const { return curRound_; }
    /// The last round of a battle that is not against a boss.
    static constexpr int ROUND_CAP = 40;
    /// The screen shows each hit of an attack as a number in turn; a card's record may ask for any count of hits, and
    /// beyond this many the log shows the damage spread over this many.
    static constexpr int MOST_SHOWN_HITS = 10;

    int getMyCost() const { return mine_.cost; }
    int getEnemyCost() const { return enemy_.cost; }
    int getMyCurRoundCost() const { return mine_.roundCost; }
    int getEnemyCurRoundCost() const { return enemy_.roundCost; }

    const BattleCards& getMyCardStack() const { return mine_.stack; }
    const BattleCards& getEnemyCardStack() const { return enemy_.stack; }
    const BattleHand& getMyHandCard() const { return mine_.hand; }
    const BattleHand& getEnemyHandCard() const { return enemy_.hand; }
    const BattleField& getMyFightCard() const { return mine_.field; }
    const BattleField& getEnemyFightCard() const { return enemy_.field; }
    const DrawnCards& getMyPullCards() const { return mine_.drawn; }
    const DrawnCards& getEnemyPullCards() const { return enemy_.drawn; }
    /// The placements recorded since the player's last draw.
    const Placements& getMyPushCards() const { return mine_.placed; }
    Placements& getEnemyPushCards() { return enemy_.placed; }

    int getCurEnemyWave() const { return curEnemyWave_; }
    /// The cards of the current wave that were in the opponent's stack after its last draw.
    int getCurEnemyStackCount() const { return curEnemyStackCount_; }
    int getHelpInRound() const { return helpInRound_; }
    const BattleCards& getHelpCards() const { return helpCards_; }

protected:
    /// Whether the player's mana starts at that of the first mover.
    virtual bool hasFirstMoversMana() const { return myFirst_; }
    virtual void computeRound();
    virtual bool roundCapReached() const;
    /// Whether the draw that the opponent has just made is followed by its king's aura.
    virtual bool enemyAuraIsDue() const { return true; }

    BattleSide mine_;
    BattleSide enemy_;
    int curRound_ = 1;

private:
    /// How many of its side's half-turns a burst card is safe for, by what made it burst.
    enum BurstCause : int { BURST_BY_REACTION = 1, BURST_BY_ATTACK = 2 };

    /// The skills that took part in one attack, and are shown for it.
    struct AttackSkills {
        const MSkill* retarget = nullptr;
        const MSkill* multiHit = nullptr;
        std::vector<const MSkill*> multipliers;
    };

    /// What the pass conditions ask of a card in the player's deck, as it was at the start.
    struct DeckEntry {
        int cid;
        int raceId;
        int quality;
        int color;
        int hp;
    };

    /// Which aura reached which card, in order.
    using AuraGifts = std::vector<std::pair<const MSkill*, MBattleCard*>>;

    /// Gives the turn to the other side for as long as it lives, so that a card can react.
    class TurnSwap {
    public:
        explicit TurnSwap(Battle& battle) : myTurn_(battle.myTurn_) { myTurn_ = !myTurn_; }
        TurnSwap(const TurnSwap&) = delete;
        TurnSwap& operator=(const TurnSwap&) = delete;
        ~TurnSwap() { myTurn_ = !myTurn_; }

    private:
        bool& myTurn_;
    };

    BattleSide& acting() { return myTurn_ ? mine_ : enemy_; }
    BattleSide& other() { return myTurn_ ? enemy_ : mine_; }
    bool isMine(EFFECT_ORIENTATION side) const { return myTurn_ == (side == ORIENTATION_SELF); }

    // Battle.cpp: set-up, draws, auras and placement.
    void readStage();
    void countEnemyStack();
    static AuraGifts applyAura(const BattleSide& side);

    // TutorialRules.cpp
    bool isEasiestGradeOf(int stageId) const { return stageId_ == stageId && stageGrade_ == 0; }
    void layDemonstrationBoard();

    // HalfTurnRules.cpp
    void cardAction(MBattleCard& card);
    void cardActionEnd(MBattleCard& card);
    void cleanUpFields();
    void endHalfTurn();
    void startNextWave();

    // AttackRules.cpp
    Targets atkProcess(MBattleCard& actor);
    Targets chooseTargets(const MBattleCard& actor, AttackSkills& used);
    static void applyMultipliers(const MBattleCard& actor, const Targets& targets, AttackSkills& used);
    void dealDamage(const MBattleCard& actor, const Targets& targets);

    // AfterHitRules.cpp: death and burst.
    void afterAtkProcess(const Targets& cards, EFFECT_ORIENTATION side, BurstCause cause);
    structEffect takeLethalHit(MBattleCard& card, EFFECT_ORIENTATION side);
    void completeBurst(MBattleCard& card, EFFECT_ORIENTATION side, BurstCause cause);
    bool unyieldingProcess(MBattleCard& card);

    // BuffRules.cpp
    static bool disappearDebuff(MBattleCard& card, SKILL_BUFF buff);
    void countDownBuffs();
    void buffProcess(const MBattleCard& actor, const Targets& targets);
    void triggerPoison(MBattleCard& card);

    // GrowthRules.cpp: healing and growth.
    void recoverProcess(const MBattleCard& actor);
    void growProcess(MBattleCard& actor, const Targets& targets);
    void growHitCards(const MBattleCard& actor, const Targets& targets);
    void growOnce(const MSkill& skill, MBattleCard& actor, const Targets& targets);
    void growPerTarget(const MSkill& skill, MBattleCard& actor, const Targets& targets);

    // ReactionRules.cpp: counter-attacks and thorns.
    void backAtkProcess(const MBattleCard& attacker, const Targets& targets);
    void backDamageProcess(MBattleCard& attacker, const Targets& targets);

    // LogRules.cpp: how entries and steps are formed. A side counts from the acting one.
    structEffect entry(int id, int side, int slot, int value = 0, int showType = SHOW_TYPE_SMALL) const;
    structEffect skillEntry(const MSkill& skill, int slot) const;
    void addDefenceShow(EffectStep& step, const MBattleCard& target);
    void nextEffect(EffectStep& step, const MSkill& skill, MBattleCard& card, int slot) const;
    void log(EffectStep step);
    void logAlone(int id, int side, int slot, int showType = SHOW_TYPE_SMALL);
    void logPlainAttack(const MBattleCard& actor, const Targets& targets);
    void logSkill(const MSkill& skill, const MBattleCard& actor, const Targets& targets);

    // ResultRules.cpp
    struct Verdict {
        bool passed = false;
        std::string progress;
    };
    Verdict judgePassCondition() const;
    void addRewards(Dictionary& result) const;

    Dictionary battleSetup_;
    int battleType_ = BATTLE_TYPE_STAGE;
    int stageId_ = 0;
    int stageGrade_ = 0;
    int stageCardId_ = 0;
    PassCondition passCondition_;
    std::string passStatus_;
    int enemyKingHpMax_ = 0;
    std::vector<DeckEntry> myAllCards_;
    BattleCards helpCards_;
    int helpInRound_ = 0;

    bool myFirst_ = true;
    bool myTurn_ = true;
    /// Counts the draws; the two opening ones do not belong to a half-turn.
    int halfTurnCounter_ = -1;
    int curEnemyWave_ = 0;
    int curEnemyStackCount_ = 0;
    EffectLog effectLog_;

    bool battleOver_ = false;
    bool battleWin_ = false;
    bool battlePass_ = false;
    int myDeadCount_ = 0;
    int bossDamageSum_ = 0;
    std::vector<int> burstCardIds_;
};

}  // namespace tarnox
