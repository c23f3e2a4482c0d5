#include <algorithm>

#include "engine/base/Numbers.h"
#include "server/Feature.h"

namespace practice {
namespace {

/// The story map's stage of the event boss.
constexpr int BOSS_STAGE = 19;
/// The card whose art and stars the boss has.
constexpr int BOSS_CID = 239;
constexpr int BOSS_HEALTH = 20000;
/// What one battle can take off the boss: the king that stands for it in battle has no more.
constexpr int HEALTH_IN_BATTLE = 2500;
constexpr int STRENGTH_COST = 10;
constexpr Time BOSS_LIFE = 3 * DAY;
constexpr int RANKING_ROWS = 5;
constexpr int NOTICE_ROWS = 5;
constexpr int FEATHERS_FOR_A_WIN = 20;
constexpr int FEATHERS_FOR_A_LOSS = 5;

/// Damage that a tier of the damage prizes asks for, and its feathers; the client names the tiers by their place.
constexpr std::pair<int, int> DAMAGE_TIERS[] = {{15, 2},   {75, 4},   {225, 6},   {375, 8},  {525, 10},
                                                {675, 12}, {900, 15}, {3000, 25}, {7500, 40}};
constexpr std::pair<int, int> RANKING_PRIZES[] = {{1, 200}, {2, 150}, {3, 100}, {10, 60}, {50, 30}};
constexpr int FINAL_BLOW_FEATHERS = 300;

struct Hit {
    void fields(Archive& archive) { archive("uid", uid)("damage", damage); }
    int uid = 0;
    int damage = 0;
};

/// One boss at a time, for the whole world. A new one rises a day after the last has fallen or fled.
struct WorldBoss {
    static constexpr const char* KEY = "world_boss";
    void fields(Archive& archive) {
        archive("round", round)("ends_at", endsAt)("remaining", remaining)("damage", damage)("hits", hits);
        archive("fell_at", fellAt);
    }
    void seed(World& world) {
        rise(world.now);
        // Others have been at it for a while.
        for (int place = 0; Player * computer : world.computers()) {
            if (place == 3) break;
            const int dealt = 900 - 250 * place++;
            damage[computer->uid] = dealt;
            remaining -= dealt;
            hits.push_back({computer->uid, dealt});
        }
    }

    void rise(Time now) {
        ++round;
        endsAt = now + BOSS_LIFE;
        remaining = BOSS_HEALTH;
        fellAt = 0;
        damage.clear();
        hits.clear();
    }
    bool isUp(Time now) const { return remaining > 0 && now < endsAt; }

    int round = 0;
    Time endsAt = 0;
    int remaining = BOSS_HEALTH;
    Time fellAt = 0;
    std::map<int, int> damage;
    /// The newest last.
    std::vector<Hit> hits;
};

const CardTemplate& bossCard() {
    return cardTemplate(BOSS_CID);
}

WorldBoss& bossOf(Call& call) {
    WorldBoss& boss = call.world.state<WorldBoss>();
    if (!boss.isUp(call.world.now)) {
        if (boss.fellAt == 0) boss.fellAt = call.world.now;
        if (call.world.now - boss.fellAt >= DAY) boss.rise(call.world.now);
    }
    return boss;
}

/// The best first.
std::vector<std::pair<int, int>> ranking(const WorldBoss& boss) {
    std::vector<std::pair<int, int>> ranked(boss.damage.begin(), boss.damage.end());
    std::ranges::stable_sort(ranked, std::greater{}, &std::pair<int, int>::second);
    return ranked;
}

int rankOf(const WorldBoss& boss, int uid) {
    const auto ranked = ranking(boss);
    const auto found = std::ranges::find(ranked, uid, &std::pair<int, int>::first);
    return found == ranked.end() ? 0 : static_cast<int>(found - ranked.begin()) + 1;
}

Record showBoss(Call& call) {
    require(call.number("boss_id") == BOSS_STAGE, "There is no such boss.");
    WorldBoss& boss = bossOf(call);
    // Once it is gone the map is told, and shows itself anew. The boss screen, catching up after the battle that
    // felled it, is shown the fallen boss instead: it has no way to show a map.
    if (!boss.isUp(call.world.now) && call.number("map_enter") == 1) return call.mapData();

    const CardTemplate& card = bossCard();
    Value ranked = list();
    for (const auto& [uid, dealt] : ranking(boss)) {
        if (ranked.size() == RANKING_ROWS) break;
        ranked.append(Record{{"nickname", call.world.player(uid).nickname}, {"boss_exploit", dealt}});
    }
    Value notices = list();
    for (auto hit = boss.hits.rbegin(); hit != boss.hits.rend() && notices.size() < NOTICE_ROWS; ++hit) {
        notices.append(Record{{"nickname", call.world.player(hit->uid).nickname}, {"boss_exploit", hit->damage}});
    }
    return {{"boss_info",
             {{"boss_name", std::string("Dread ") + card.name},
              {"boss_icon", card.art() + "-1"},
              {"boss_end_date", static_cast<int>(boss.endsAt - call.world.now)},
              {"boss_hp", BOSS_HEALTH},
              {"boss_remain_hp", boss.remaining},
              {"boss_quality", card.stars},
              {"boss_spend_strength", STRENGTH_COST}}},
            {"boss_ranking", ranked},
            {"notice_data", notices},
            {"user_info", call.userInfo({{"boss_ranking", rankOf(boss, call.player.uid)},
                                         {"boss_exploit", boss.damage[call.player.uid]}})}};
}

/// The client takes the strength off by itself, so the set-up holds no `user_info`.
Record fightBoss(Call& call) {
    require(call.number("boss_id") == BOSS_STAGE, "There is no such boss.");
    WorldBoss& boss = bossOf(call);
    require(boss.isUp(call.world.now), "The boss is gone.");
    call.player.spend(Gain::strength(STRENGTH_COST));

    Army enemy = Army::generate(call.player.level() + 5, boss.round * 100 + boss.damage[call.player.uid], Race::Dragon);
    enemy.king = {.cid = bossCard().cid};
    enemy.kingHealth = std::min(boss.remaining, HEALTH_IN_BATTLE) - bossCard().stats.health;
    const Stakes stakes{.type = BattleType::WorldBoss,
                        .wins = {Gain::gold(800), Gain{GainType::Angel, FEATHERS_FOR_A_WIN}},
                        .losses = {Gain::gold(200), Gain{GainType::Angel, FEATHERS_FOR_A_LOSS}},
                        .memo = {{"round", boss.round}}};
    return openBattle(call, stakes, enemy.shuffle(call.world.dice)).add({{"boss_id", BOSS_STAGE}});
}

void takeDamage(Call& call, BattleOutcome& outcome) {
    WorldBoss& boss = call.world.state<WorldBoss>();
    if (outcome.memo["round"].asInt() != boss.round || !boss.isUp(call.world.now)) return;
    const int dealt = std::clamp(call.number("hurt_hp"), 0, std::min(boss.remaining, HEALTH_IN_BATTLE));
    if (dealt == 0) return;
    int& damage = boss.damage[call.player.uid];
    damage = engine::addSaturating(damage, dealt);
    boss.hits.push_back({call.player.uid, dealt});
    boss.remaining -= dealt;
    if (boss.remaining == 0) outcome.wins.push_back(Gain{GainType::Angel, FINAL_BLOW_FEATHERS});
}

Record featherPrize(int feathers) {
    return {{"gain", list(Record{{"t", static_cast<int>(GainType::Angel)}, {"num", feathers}})}};
}

Record showPrizes(Call& call) {
    require(call.number("boss_id") == BOSS_STAGE, "There is no such boss.");
    Value damage = list();
    for (const auto& [points, feathers] : DAMAGE_TIERS) damage.append(featherPrize(feathers));
    Value ranked = list();
    for (const auto& [rank, feathers] : RANKING_PRIZES) ranked.append(featherPrize(feathers).add({{"ranking", rank}}));
    return {{"blow_data", list(featherPrize(FINAL_BLOW_FEATHERS))}, {"hurt_data", damage}, {"ranking_data", ranked}};
}

const Feature EVENT_BOSS = Feature()
                               .command("boss/index", showBoss)
                               .command("boss/battle_boss", fightBoss)
                               .command("boss/boss_reward", showPrizes)
                               .battleEnded(BattleType::WorldBoss, takeDamage);

}  // namespace
}  // namespace practice
