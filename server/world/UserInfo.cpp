/*
 * Builds the user_info record from a player's state. Three helpers each make a part, for identity,
 * belongings and progress, and sharedUserInfo merges them and then sets the feature counters to
 * zero. Nothing here changes the player, so the record can be rebuilt at any time.
 */
#include "server/world/UserInfo.h"

#include <algorithm>

namespace practice {
namespace {

/// The client keeps the old value of a key that is absent, so these are sent even while no feature sets them.
constexpr const char* FEATURE_COUNTERS[] = {
    "user_guild_id",
    "evolve_num",
    "variation_num",
    "user_sacrifice_show",
    "user_sacrifice_num",
    "level_count",
    "level_num",
    "vip_count",
    "vip_num",
    "login_count",
    "login_num",
    "acty_count",
    "acty_num",
    "user_activity_tips",
    "user_activity_type",
    "shop_num",
    "mail_num",
    "report_num",
    "task_num",
    "bag_debris_num",
    "user_is_pay",
    "user_apply_count",
    "user_welfare_count",
    "user_bounced_tips",
    "user_map_lock",
    "user_upgrade_lock",
    "magic_num",
};

// The second name becomes the middle of the client's keys and need not match the enumerator: Tower
// is sent as user_team_lock and user_team_tips.
constexpr std::pair<Unlock, const char*> LOCKS[] = {
    {Unlock::Snatch, "snatch"},   {Unlock::Arena, "arena"}, {Unlock::Variation, "variation"},
    {Unlock::Resolve, "resolve"}, {Unlock::Tower, "team"},  {Unlock::Guild, "guild"},
};

// The part of the current level already covered, from 0 at its threshold towards 1 at the next.
// With thresholds of 100 and 300, an experience of 150 gives 0.25.
double shareOfLevel(const Player& player) {
    const int level = player.level();
    // The top level has no next threshold to measure against, so its bar is shown full.
    if (level == MAX_LEVEL) return 1;
    // Being a double, this also keeps the division below from dropping the fraction.
    const double start = experienceThreshold(level);
    return (player.experience - start) / (experienceThreshold(level + 1) - start);
}

Record profile(const Player& player) {
    const OwnedCard& king = player.king();
    return {{"user_id", player.uid},
            {"user_nickname", player.nickname},
            {"user_camp", player.camp},
            {"user_level", player.level()},
            {"user_exp", player.experience},
            {"exp_percent", shareOfLevel(player)},
            {"user_vip_level", player.vipLevel},
            {"user_king_name", king.kind().name},
            {"user_icon", king.kind().icon()},
            {"user_color", king.color}};
}

Record possessions(const Player& player) {
    // The size is cast to int so that a deck larger than its level allows gives a negative number,
    // which is sent as 0. A size of 5 with 7 cards gives -2.
    const int freeSlots = deckSize(player.level()) - static_cast<int>(player.battleDeck().cards.size());
    return {{"user_gold", player.gold},
            {"user_diamond", player.diamonds},
            {"user_goddess", player.goddess},
            {"user_prick", player.prick},
            {"user_angel", player.angel},
            {"user_essence", player.essence},
            {"user_strength", player.strength},
            {"user_strength_max", player.strengthMax},
            {"user_power", player.power},
            {"user_power_max", player.powerMax},
            {"hero_num", player.owned(Gain::item(Item::HeroStone))},
            {"king_num", player.owned(Gain::item(Item::KingSeal))},
            {"card_num", static_cast<int>(player.cards.size())},
            {"card_count", player.cardCapacity},
            {"card_null", std::max(freeSlots, 0)},
            {"card_new", player.hasNewCard ? 1 : 0}};
}

Record advancement(const Player& player) {
    const Progress& progress = player.progress;
    Record keys{{"user_status_values",
                 {{"user_process", progress.process},
                  {"guide", progress.guide},
                  {"guide_step", progress.guideStep},
                  {"selected_map", progress.selectedMap},
                  {"show_chapter", progress.showChapter},
                  {"stage_dialog_step", progress.stageDialogStep}}},
                {"user_map_pid", progress.mapArea},
                {"user_auto_battle", unlockLevel(Unlock::AutoBattle)},
                {"guild_is_show", player.isOpen(Unlock::Arena) ? 1 : 0}};
    for (const auto& [feature, name] : LOCKS) {
        // A lock is 1 while the feature is closed and 0 once it is open. The tip goes out in both
        // cases, so the client finds the same keys whatever the level.
        keys["user_" + std::string(name) + "_lock"] = player.isOpen(feature) ? 0 : 1;
        keys["user_" + std::string(name) + "_tips"] = lockedText(feature);
    }
    return keys;
}

}  // namespace

Record sharedUserInfo(const Player& player) {
    Record info = profile(player);
    info.add(possessions(player)).add(advancement(player));
    // The zeros go in last and overwrite, so a key that one of the helpers fills must not stand in
    // the list as well.
    for (const char* key : FEATURE_COUNTERS) info[key] = 0;
    return info;
}

}  // namespace practice
