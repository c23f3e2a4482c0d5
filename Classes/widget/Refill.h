#pragma once

#include "Helper/NativeCache.h"

namespace tarnox {

/// The dialogs that refill strength or power: with a small potion, else a potion, else diamonds.
struct Refill {
    using Getter = int (NativeCache::*)() const;
    using Setter = void (NativeCache::*)(int);

    struct Potion {
        std::string_view image;
        std::string_view questionKey;
        Getter count;
        Setter setCount;
        Getter points;
    };

    static const Refill STRENGTH;
    static const Refill POWER;

    int value() const { return (playerState().*getValue)(); }
    int maximum() const { return (playerState().*getMaximum)(); }

    /// Asks the player. The answer counts for as long as `owner` lives.
    void offer(Object& owner) const;

    Getter getValue;
    Setter setValue;
    Getter getMaximum;
    Potion small;
    Potion large;
    Getter price;
    Getter purchasesLeft;
    std::string_view fullKey;
    std::string_view buyKey;
};

}  // namespace tarnox
