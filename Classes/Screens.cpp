#include "Screens.h"

#include "Helper/Routes.h"
#include "Helper/Seams.h"

// Splash

// Home hub

// Tutorial

// System menu

// Arena
#include "battle/arena/ArenaScene.h"

// Decks

// Card growth

// Story map

// Artifacts

// Tower

// Guild

// Friends

// Mail

// Mall

// Currency store

// Gifts

// Bag

// Events

// Sacrifice

// Tasks
#include "shop/rewards/AchievementLayer.h"

namespace tarnox {

// A route is `Routes::add(TARGET_X, [](Dictionary data) { return X::scene(data); })`, and a hook `Seams::hooks().x =
// ...`.
void wireScreens() {
    // Splash

    // Home hub

    // Tutorial

    // System menu

    // Arena
    Routes::add(TARGET_ARENA, ArenaScene::scene);

    // Decks

    // Card growth

    // Story map

    // Artifacts

    // Tower

    // Guild

    // Friends

    // Mail

    // Mall

    // Currency store

    // Gifts

    // Bag

    // Events

    // Sacrifice

    // Tasks
    Routes::add(TARGET_ACHIEVEMENT, AchievementLayer::scene);
}

}  // namespace tarnox
