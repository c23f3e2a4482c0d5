#pragma once

#include "server/world/Dice.h"
#include "server/world/Player.h"

namespace practice {

/// Everything that the server remembers.
class World {
public:
    /// Players are never removed, and references to them stay valid.
    Player& addPlayer();
    Player* findPlayer(int uid);
    Player* findPlayer(const std::string& nickname);
    /// Refuses an unknown `uid`.
    Player& player(int uid);
    /// Oldest first.
    std::vector<Player*> humans() { return select(false); }
    /// Weakest first.
    std::vector<Player*> computers() { return select(true); }

    /// A feature's own world-wide struct: it has a `KEY` and `fields` (see `Archive`), and may have a `seed(World&)`,
    /// which fills it when it is first asked for.
    template <class T>
    T& state() {
        return states_.get<World, T>([&]([[maybe_unused]] T& fresh) {
            if constexpr (requires { fresh.seed(*this); }) fresh.seed(*this);
        });
    }

    void fields(Archive& archive);
    /// Throws `Archive::Misfit` for a loaded world whose parts do not fit together, or that the game cannot serve.
    void check() const;

    /// The time of the command that is being answered.
    Time now = 0;
    /// Every new world rolls the same numbers, which keeps tests repeatable.
    Dice dice;

private:
    std::vector<Player*> select(bool computers);

    std::map<int, Player> players_;
    FeatureStates states_;
};

}  // namespace practice
