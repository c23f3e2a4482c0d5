/*
 * Turns an arena's type number into an enum value, and that value into its logo and title pictures
 * by plain indexing.
 */
#pragma once

#include <algorithm>
#include <string_view>

namespace tarnox {

/// The "type" of an arena.
enum class ArenaKind { Exchange, Score, Champion, ChampionBattle };

/// An unknown type counts as the nearest known one.
constexpr ArenaKind arenaKindOf(int type) {
    // The clamp keeps the index for artOf in range: -1 becomes Exchange and 7 becomes
    // ChampionBattle.
    return static_cast<ArenaKind>(std::clamp(type, 0, static_cast<int>(ArenaKind::ChampionBattle)));
}

struct ArenaArt {
    std::string_view logo;
    std::string_view title;
};

constexpr ArenaArt artOf(ArenaKind kind) {
    // The rows must stay in the order of ArenaKind.
    constexpr ArenaArt ART[] = {
        {"Res/arena/arena_exchange_logo.png", "Res/title/title_exchangebattle.png"},
        {"Res/arena/arena_points_logo.png", "Res/title/title_score.png"},
        {"Res/arena/arena_challenge_logo.png", "Res/title/title_champion.png"},
        {"Res/arena/arena_ranking_logo.png", "Res/title/title_championbattle.png"},
    };
    return ART[static_cast<int>(kind)];
}

}  // namespace tarnox
