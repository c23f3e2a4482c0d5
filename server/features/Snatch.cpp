/*
 * Lets players win relic pieces from rivals and fuse a full set of nine into the relic's card.
 * Both kinds of fight go through `enter`, which checks the request, charges the power and builds
 * the stakes; a revenge with nothing suitable to take ends there with a tip. What the fight is
 * about travels in the memo of the stakes, from which `settle` later finds the rival and the piece
 * to take away. A human's pieces are stored under the ids of `pieceId`, while a computer's are
 * worked out by `pieceCount`, so holdings are to be read through that function.
 */
#include "server/features/Snatch.h"

#include <algorithm>

#include "engine/base/Numbers.h"
#include "server/Feature.h"

namespace practice {
namespace {

constexpr int SNATCH_POWER = 2;
constexpr int OFFERED = 4;
constexpr Time COMPOSE_COOLDOWN = 10 * MINUTE;

/// The "tips" of a revenge that cannot be fought as asked.
enum RevengeTip { NOTHING_TO_TAKE = 0, ANOTHER_PIECE = 1 };

// The result refers into the static list of `artifactKinds`, so callers may keep the reference.
const ArtifactKind& kindOf(int cid) {
    const auto found = std::ranges::find(artifactKinds(), cid, &ArtifactKind::cid);
    require(found != artifactKinds().end(), "There is no such relic.");
    return *found;
}

// The gate for composing, searching and fighting alike: the feature must be open, the relic must
// exist and the player must have reached its level. The key is a parameter because the commands
// name the relic's field differently.
const ArtifactKind& openKind(Call& call, const std::string& key) {
    call.player.requireOpen(Unlock::Snatch);
    const ArtifactKind& kind = kindOf(call.number(key));
    require(call.player.level() >= kind.openLevel, "That relic is still sealed.");
    return kind;
}

// The range matters because `pieceId` puts the piece in the last decimal digit: piece 10 of card
// 244 would give 2450, which belongs to card 245.
int pieceOf(Call& call, const std::string& key) {
    const int piece = call.number(key, 1);
    require(piece >= 1 && piece <= ARTIFACT_PIECES, "A relic has nine pieces.");
    return piece;
}

// Zero both for a relic that was never composed and for one whose wait is over. Four minutes after
// composing, six of the ten are left. The saturating steps keep extreme times from overflowing.
Time cooldownLeft(Call& call, int cid) {
    const auto& composed = call.player.state<Relics>().composedAt;
    const auto found = composed.find(cid);
    if (found == composed.end()) return 0;
    return std::max<Time>(
        engine::subtractSaturating(engine::addSaturating(found->second, COMPOSE_COOLDOWN), call.world.now), 0);
}

// ---- The list ----

Value skillsOf(const CardTemplate& card) {
    Value skills = list();
    // The first empty slot ends the list, so a skill placed after a gap would not be shown.
    for (int slot = 0; slot < std::ssize(card.skills) && card.skills[slot].kind != SkillKind::None; ++slot) {
        const Record skill = skillRecord(card.skills[slot], slot == 0);
        // A relic's later skills wake as it is strengthened: the first at once, the next at each colour.
        skills.append(Record{{"name", skill["name"]},
                             {"type", skill["type"]},
                             {"icon", skill["icon"]},
                             {"desc", skill["desc"]},
                             {"isopen", slot == 0 ? 1 : 10},
                             {"needopenlvl", std::to_string(slot)}});
    }
    return skills;
}

// `dvalue` counts the kinds of piece that are missing, not copies: holding three of piece 1 and
// none of pieces 2 and 3 still gives 2 when the rest are there. A sealed relic is listed too, with
// its counts.
Record artifactRecord(Call& call, const ArtifactKind& kind) {
    Player& player = call.player;
    const CardTemplate& card = cardTemplate(kind.cid);
    Value counts = list();
    int missing = 0;
    for (int piece = 1; piece <= ARTIFACT_PIECES; ++piece) {
        const int count = pieceCount(player, kind.cid, piece);
        counts.append(count);
        if (count < 1) ++missing;
    }
    const bool locked = player.level() < kind.openLevel;
    return {{"id", kind.cid},
            {"name", card.name},
            {"is_lock", locked ? 1 : 0},
            {"lock_tips", locked ? "Unsealed at level " + std::to_string(kind.openLevel) : ""},
            {"dvalue", missing},
            {"quality", card.stars},
            {"color", 0},
            {"time", cooldownLeft(call, kind.cid)},
            {"skill", skillsOf(card)},
            {"artifact", counts}};
}

Record showArtifacts(Call& call) {
    call.player.requireOpen(Unlock::Snatch);
    return {{"artifact", listOf(artifactKinds(), [&](const ArtifactKind& kind) { return artifactRecord(call, kind); })},
            {"user_info", call.userInfo({{"spend_power", SNATCH_POWER}})}};
}

// All nine pieces are checked before the first is taken, so a refused request costs nothing. One
// copy of each is used up and spares stay: three copies of piece 1 become two.
Record compose(Call& call) {
    const ArtifactKind& kind = openKind(call, "card_id");
    require(cooldownLeft(call, kind.cid) == 0, "The relic is still settling. Try again later.");
    for (int piece = 1; piece <= ARTIFACT_PIECES; ++piece) {
        require(pieceCount(call.player, kind.cid, piece) >= 1, "A piece is still missing.");
    }
    for (int piece = 1; piece <= ARTIFACT_PIECES; ++piece) --call.player.artifactPieces[pieceId(kind.cid, piece)];
    const OwnedCard& card = call.player.addCard(kind.cid);
    // Starts the wait that `cooldownLeft` measures, for this relic alone.
    call.player.state<Relics>().composedAt[kind.cid] = call.world.now;
    return cardRecord(call.player, card);
}

// ---- Opponents ----

std::string assessment(const Player& opponent, const Player& player) {
    // Whole percents, with the divisor held at 1 or more so that an army without might cannot
    // divide by zero. Against a might of 1000, a rival of 1150 gives 115 and is still even, 1160
    // is dangerous, and 850 gives 85 and is within reach.
    const int percent = 100 * Army::of(opponent).might() / std::max(Army::of(player).might(), 1);
    return percent > 115 ? "A dangerous foe" : percent > 85 ? "An even match" : "Within your reach";
}

Record opponentRecord(const Player& rival, const Player& player) {
    const OwnedCard& king = rival.king();
    return {{"id", rival.uid},
            {"icon", king.kind().icon()},
            {"color", king.color},
            {"quality", king.kind().stars},
            {"nickname", rival.nickname},
            {"assess", assessment(rival, player)},
            {"level", rival.level()}};
}

Record opponentList(Call& call, const ArtifactKind& kind, int piece, const std::vector<Player*>& rivals) {
    const CardTemplate& card = cardTemplate(kind.cid);
    return {{"artifact",
             {{"name", card.name},
              {"card_id", kind.cid},
              {"card_sort", piece},
              {"power", SNATCH_POWER},
              {"spendPower", SNATCH_POWER},
              {"is_user", rivals.empty() ? 0 : 1}}},
            {"user_list", listOf(rivals, [&](const Player* rival) { return opponentRecord(*rival, call.player); })}};
}

// Gathers everyone but the player who holds the piece, humans before computers. As the sort by
// level distance is stable, a human stays ahead of a computer that is equally far away: for a
// player of level 10, a computer of level 9 comes first, then a human of 12, then a computer of 8.
Record findOpponents(Call& call) {
    const ArtifactKind& kind = openKind(call, "artifact_card_id");
    const int piece = pieceOf(call, "artifact_card_sort");
    std::vector<Player*> rivals;
    for (Player* human : call.world.humans()) {
        if (human != &call.player && pieceCount(*human, kind.cid, piece) > 0) rivals.push_back(human);
    }
    for (Player* computer : call.world.computers()) {
        if (pieceCount(*computer, kind.cid, piece) > 0) rivals.push_back(computer);
    }
    std::ranges::stable_sort(rivals, {},
                             [&](const Player* rival) { return std::abs(rival->level() - call.player.level()); });
    // The lesson's rival is one that a beginner beats.
    if (call.has("guide")) std::ranges::stable_sort(rivals, {}, &Player::level);
    // The minimum is needed because `resize` would fill a shorter list up with null pointers,
    // which `opponentList` would then dereference.
    rivals.resize(std::min<std::size_t>(rivals.size(), call.has("guide") ? 1 : OFFERED));
    return opponentList(call, kind, piece, rivals);
}

// The enemy is listed without a look at what they hold; `enter` does that when the revenge is
// fought.
Record findRevengeTarget(Call& call) {
    const ArtifactKind& kind = openKind(call, "card_id");
    return opponentList(call, kind, pieceOf(call, "card_sort"), {&call.world.player(call.number("enemy_uid"))});
}

// ---- Fights ----

struct Snatch {
    Player& rival;
    int piece = 0;
    // When `enter` returns, exactly one of `stakes` and `tip` is set, so callers test `tip` before
    // they use the stakes.
    std::optional<Stakes> stakes;
    std::optional<RevengeTip> tip;
};

/// Takes the price of a fight, unless a revenge finds nothing to take.
Snatch enter(Call& call) {
    const ArtifactKind& kind = openKind(call, "artifact_card_id");
    Snatch snatch{call.world.player(call.number("enemy_uid")), pieceOf(call, "artifact_card_sort")};
    require(&snatch.rival != &call.player, "You cannot snatch from yourself.");
    const int revenge = call.number("is_revenge");
    // A revenge may switch to another piece of the same relic, the lowest that the rival holds. If
    // piece 4 is gone but 2 and 7 are there, the first request is answered with `ANOTHER_PIECE`,
    // and a confirmed one fights for piece 2. Both tips return before the power is spent.
    if (revenge && pieceCount(snatch.rival, kind.cid, snatch.piece) < 1) {
        int other = 0;
        for (int piece = 1; piece <= ARTIFACT_PIECES && !other; ++piece) {
            if (pieceCount(snatch.rival, kind.cid, piece) > 0) other = piece;
        }
        if (!other) return snatch.tip = NOTHING_TO_TAKE, snatch;
        if (!call.number("revenge_confirm")) return snatch.tip = ANOTHER_PIECE, snatch;
        snatch.piece = other;
    }
    call.player.spend(Gain::power(SNATCH_POWER));

    const CardTemplate& card = cardTemplate(kind.cid);
    const std::string image = "p" + std::to_string(kind.cid) + "_" + std::to_string(snatch.piece);
    const std::string name = std::string(card.name) + ", piece " + std::to_string(snatch.piece);
    const int level = snatch.rival.level();
    // The piece becomes the first gain of a win; a rival of level 20 adds 300 gold and 18
    // experience. `settle` reads "rival" and "piece" back from the memo under these names.
    snatch.stakes =
        Stakes{.type = BattleType::Snatch,
               .wins = {Gain::artifactPiece(pieceId(kind.cid, snatch.piece), card.stars, image, name),
                        Gain::gold(100 + 10 * level), Gain::experience(8 + level / 2)},
               .losses = {Gain::gold(30)},
               .memo = {{"rival", snatch.rival.uid}, {"piece", pieceId(kind.cid, snatch.piece)}, {"revenge", revenge}}};
    return snatch;
}

Record fight(Call& call) {
    Snatch snatch = enter(call);
    if (snatch.tip) return {{"tips", *snatch.tip}};
    return openBattle(call, *snatch.stakes, Army::of(snatch.rival).shuffle(call.world.dice))
        .add({{"is_revenge", call.number("is_revenge")}});
}

Record fightAutomatically(Call& call) {
    Snatch snatch = enter(call);
    if (snatch.tip) return {{"tips", *snatch.tip}};
    // No dice are thrown here: the greater might wins, and a tie goes to the player.
    const bool won = Army::of(call.player).might() >= Army::of(snatch.rival).might();
    return decideBattle(call, *snatch.stakes, won);
}

/// A human loses what was taken, and hears of it; a computer's pieces never run out.
void settle(Call& call, BattleOutcome& outcome) {
    if (!outcome.won) return;
    Player& rival = call.world.player(outcome.memo["rival"].asInt());
    if (rival.isComputer) return;
    const int piece = outcome.memo["piece"].asInt();
    int& count = rival.artifactPieces[piece];
    // The rival may have used or lost the piece since the fight was set up, so the count stops at
    // zero.
    count = std::max(count - 1, 0);
    // Undoes `pieceId`: 2447 splits into card 244 and piece 7. Adding at the end keeps the oldest
    // loss first.
    rival.state<SnatchLosses>().losses.push_back(
        {.at = call.world.now, .rival = call.player.uid, .cardId = piece / 10, .piece = piece % 10});
}

/// A veteran has gathered one relic whole and a third of another.
void gatherSome(Call& call) {
    // Takes the first two relics of the list, which must therefore have at least two. The first
    // gets one copy of each piece, the second one, two and three copies of its pieces 1, 2 and 3.
    const std::vector<ArtifactKind>& kinds = artifactKinds();
    for (int piece = 1; piece <= ARTIFACT_PIECES; ++piece) ++call.player.artifactPieces[pieceId(kinds[0].cid, piece)];
    for (int piece = 1; piece <= 3; ++piece) call.player.artifactPieces[pieceId(kinds[1].cid, piece)] += piece;
}

const Feature SNATCH = Feature()
                           .command("artifact/artifact_list", showArtifacts)
                           .command("artifact/make_artifact", compose)
                           .command("artifact/matching_user_list", findOpponents)
                           .command("artifact/user_revenge", findRevengeTarget)
                           .command("artifact/snatch_battle", fight)
                           .command("artifact/snatch_auto_battle", fightAutomatically)
                           .battleEnded(BattleType::Snatch, settle)
                           .veteran(gatherSome);

}  // namespace

const std::vector<ArtifactKind>& artifactKinds() {
    static const std::vector<ArtifactKind> kinds{{244, 7}, {239, 7}, {229, 35}};
    return kinds;
}

int pieceId(int cid, int piece) {
    // Card 244 and piece 7 give 2447. This holds only while pieces are single digits.
    return cid * 10 + piece;
}

int pieceCount(Player& player, int cid, int piece) {
    if (!player.isComputer) {
        // Looks with `find`, since `[]` would add an empty entry for each piece that is merely
        // asked about.
        const auto found = player.artifactPieces.find(pieceId(cid, piece));
        return found == player.artifactPieces.end() ? 0 : found->second;
    }
    // Each computer guards two thirds of every relic, a different two thirds for each.
    return (std::int64_t{player.uid} + piece + cid) % 3 != 0 ? 1 : 0;
}

}  // namespace practice
