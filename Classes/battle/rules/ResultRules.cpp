// The end of a battle: whether its goal was met, what the report shows and what the server is told.

#include <algorithm>

#include "battle/rules/Battle.h"
#include "battle/rules/Wrapping.h"
#include "engine/base/Numbers.h"
#include "engine/data/Format.h"

namespace tarnox {
namespace {

/// The kinds of reward that a boss battle pays for damage.
constexpr int GAIN_BOSS_DAMAGE = 17;
// Unlike boss damage, which is reported as it is, badges are the damage times a rate from the
// set-up, or this default.
constexpr int GAIN_GUILD_BADGES = 25;
constexpr float DEFAULT_DEVOTE_RATE = 0.1f;

// Each value is its own bit, so a sum keeps them apart: an unhurt king and a wiped-out enemy give
// 1 + 4 = 5.
enum Honor : int { HONOR_UNHURT_KING = 1, HONOR_LAST_HIT_POINT = 2, HONOR_WIPE_OUT = 4 };

// Without a value `getBattleGain` leaves `result_type` out of the report altogether.
std::optional<int> resultTypeOf(int battleType) {
    switch (battleType) {
        case BATTLE_TYPE_ONLINE: return std::nullopt;
        case BATTLE_TYPE_STAGE: return RESULT_TYPE_STAGE;
        case BATTLE_TYPE_ARENA_TICKET:
        case BATTLE_TYPE_SNATCH:
        case BATTLE_TYPE_ARENA: return RESULT_TYPE_VERSUS;
        default: return RESULT_TYPE_PLAIN;
    }
}

/// The members of the set-up that go back to the server as they came.
std::vector<std::string_view> echoedKeysOf(int battleType) {
    // `getBackServerParams` reads each of these with `getInt`, so only members that hold integers
    // belong here.
    switch (battleType) {
        case BATTLE_TYPE_ARENA_TICKET: return {"enemy_uid", "stage_tickets", "arena_id", "pvp_id"};
        case BATTLE_TYPE_SNATCH: return {"enemy_uid", "artifact_id", "pvp_id"};
        case BATTLE_TYPE_ARENA: return {"enemy_uid", "arena_id", "pvp_id"};
        case BATTLE_TYPE_WORLD_BOSS: return {"boss_id"};
        case BATTLE_TYPE_MAZE: return {"stage_id", "stage_rid"};
        case BATTLE_TYPE_TEAM: return {"stage_id"};
        case BATTLE_TYPE_GUILD_BOSS: return {"gid"};
        case BATTLE_TYPE_GUILD_WAR: return {"stage_id", "attack_id"};
        default: return {};
    }
}

// Damage of 250 at a rate of 0.1 gives 25 badges. The product is a float, which holds whole
// numbers exactly only up to 16,777,216, so greater damage may be rounded first.
int guildBadges(int damage, float rate) {
    return saturate<int>(static_cast<float>(damage) * rate);
}

}  // namespace

// Only looks at the battle's state and changes nothing; `curPassConditionStatus` stores the
// outcome. Conditions that return a bare result leave the progress text at its default, and an
// unknown id gives a default verdict.
Battle::Verdict Battle::judgePassCondition() const {
    const int v = passCondition_.value;
    const auto counted = [](bool passed, int number) { return Verdict{passed, format("(%d)", number)}; };
    const auto cardsWith = [this](auto test) { return static_cast<int>(std::ranges::count_if(myAllCards_, test)); };
    // `value` says which cards count and `value2` how many are needed at least: with 3 and 5,
    // `PASS_CARDS_OF_RACE` passes with five or more cards of race 3 and shows the number found.
    const auto enoughWith = [&](auto test) {
        return counted(cardsWith(test) >= passCondition_.value2, cardsWith(test));
    };
    using Card = const DeckEntry&;

    switch (passCondition_.id) {
        case PASS_KILL_KING: return {!isAlive(enemy_.field[KING_SLOT])};
        case PASS_KILL_ALL: return {enemy_.hasOnlyItsKing()};
        case PASS_WITHIN_ROUNDS: return counted(curRound_ <= v, curRound_);
        case PASS_FEW_LOSSES: return counted(myDeadCount_ <= v, myDeadCount_);
        // Counts the cards that break the limit, so a single one with more than v stars fails the
        // goal.
        case PASS_STARS_AT_MOST: return {cardsWith([v](Card card) { return card.quality > v; }) == 0};
        case PASS_CARDS_OF_RACE: return enoughWith([v](Card card) { return card.raceId == v; });
        case PASS_WITH_CARD: return {cardsWith([v](Card card) { return card.cid == v; }) > 0};
        // The limit itself fails: with v = 10, nine cards pass and ten do not. `std::ssize` keeps
        // the comparison signed, so a negative v is not turned into a huge number.
        case PASS_SMALL_DECK: return counted(std::ssize(myAllCards_) < v, static_cast<int>(myAllCards_.size()));
        case PASS_CARDS_OF_STARS: return enoughWith([v](Card card) { return card.quality == v; });
        case PASS_CARDS_OF_COLOR: return enoughWith([v](Card card) { return card.color >= v; });
        // A missing king counts as 0 hit points. The second number shown comes from the first deck
        // entry, so the deck must not be empty here.
        case PASS_KING_HP: {
            const int hp = mine_.field[KING_SLOT] ? mine_.field[KING_SLOT]->getHp() : 0;
            return {hp >= v, format("(%d/%d)", hp, myAllCards_.front().hp)};
        }
        default: return {};
    }
}

// Judges only a battle that is over and won; until then it returns the text it already holds.
// `battlePass_` is only ever raised here, so a later failed verdict does not take a pass back.
const std::string& Battle::curPassConditionStatus() {
    if (battleOver_ && battleWin_) {
        const Verdict verdict = judgePassCondition();
        if (verdict.passed) battlePass_ = true;
        passStatus_ = format("(%s/%s)", passCondition_.description, verdict.progress);
    }
    return passStatus_;
}

int Battle::computeBattleHonor() const {
    if (!battleWin_) return 0;
    const MBattleCard* king = mine_.field[KING_SLOT];
    int honor = 0;
    // A king whose maximum is 1 and who still has it earns this and the next honour, 1 + 2 = 3.
    if (king && king->getHp() >= king->getHpMax()) honor += HONOR_UNHURT_KING;
    if (king && king->getHp() == 1) honor += HONOR_LAST_HIT_POINT;
    // Needs the lanes empty as well as the king beaten; a king killed behind living cards earns
    // nothing here.
    if (enemy_.hasOnlyItsKing() && !isAlive(enemy_.field[KING_SLOT])) honor += HONOR_WIPE_OUT;
    return honor;
}

// The goal is judged first because the choice of rewards, `ispass` and `star` all read the
// `battlePass_` that this settles.
Dictionary Battle::getBattleGain() {
    curPassConditionStatus();
    Dictionary result{
        {"iswin", battleWin_}, {"condition", passCondition_.description}, {"condition_id", passCondition_.id}};
    addRewards(result);
    if (const std::optional<int> resultType = resultTypeOf(battleType_)) result.set("result_type", *resultType);
    if (battleType_ == BATTLE_TYPE_STAGE) {
        // Grades count from 0, so passing grade 0 reports one star and failing it reports none.
        result.set("ispass", battlePass_).set("star", wrapping::add(stageGrade_, battlePass_ ? 1 : 0));
    }
    return result;
}

void Battle::addRewards(Dictionary& result) const {
    const Dictionary stageGain = battleSetup_.getDictionary("stage_gain");
    // A reward missing from the set-up leaves the result untouched instead of adding an empty
    // member.
    const auto copy = [&](std::string_view from, std::string_view to) {
        if (stageGain.has(from)) result.set(to, stageGain.get(from));
    };
    // The choice follows the goal, not the win: a battle that was won without meeting its
    // condition gets `gain_losts`.
    copy(battlePass_ ? "gain_wins" : "gain_losts", "gain");
    if (battlePass_) copy("card", "get_card");
    copy("pvp_gain", "pvp_gain");
    copy("button", "button");

    if (battleType_ == BATTLE_TYPE_WORLD_BOSS) {
        // Damage replaces the configured gain for a world boss, while for a guild boss the badges
        // are added to it.
        result.remove("gain");
        result.append("gain", {{"t", GAIN_BOSS_DAMAGE}, {"v", bossDamageSum_}});
    } else if (battleType_ == BATTLE_TYPE_GUILD_BOSS) {
        const float rate = battleSetup_.getFloat("battle_devote_bfb", DEFAULT_DEVOTE_RATE);
        result.append("gain", {{"t", GAIN_GUILD_BADGES}, {"v", guildBadges(bossDamageSum_, rate)}});
    }
}

// Does not judge the goal itself but sends `battlePass_` as it stands, so `curPassConditionStatus`
// or `getBattleGain` has to run before it.
Dictionary Battle::getBackServerParams() const {
    Dictionary params{{"battle_type", battleType_},
                      {"stage_win", battlePass_ ? 1 : 0},
                      {"burst_card_idx", burstCardIds_},
                      {"stage_blood", computeBattleHonor()},
                      {"boss_damage_sum", bossDamageSum_}};
    for (const std::string_view key : echoedKeysOf(battleType_)) params.set(key, battleSetup_.getInt(key));
    switch (battleType_) {
        case BATTLE_TYPE_STAGE: return params.set("stage_id", stageId_).set("stage_card_id", stageCardId_);
        case BATTLE_TYPE_WORLD_BOSS: return params.set("hurt_hp", bossDamageSum_);
        case BATTLE_TYPE_GUILD_BOSS:
            return params.set("hurt_hp", bossDamageSum_).set("guild_boss_damage_sum", enemyKingHpMax_);
        case BATTLE_TYPE_GUILD_WAR: return params.set("round", curRound_);
        default: return params;
    }
}

}  // namespace tarnox
