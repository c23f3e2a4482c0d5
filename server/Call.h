#pragma once

#include "server/Options.h"
#include "server/Request.h"
#include "server/world/World.h"

namespace practice {

/// One command being answered: its parameters, who sent it, and the world, which is locked meanwhile.
class Call : public Request {
public:
    Call(Request request, World& theWorld, Player& sender, const Options& settings)
        : Request(std::move(request)), world(theWorld), player(sender), options(settings) {}

    /// The player's whole state as it is now, with the keys of every feature, and then those of `more`.
    Record userInfo(Record more = {});
    /// The story map with `user_info`, as the map feature supplies it.
    Record mapData();

    /// Grants rewards once the reply is complete: for those that the client adds to `user_info` by itself.
    void grantAfterReply(const Gains& gains) { deferred_.insert(deferred_.end(), gains.begin(), gains.end()); }
    /// Grants what was put off. The server calls it when the handler has returned.
    void finish() { player.grant(std::exchange(deferred_, {})); }

    World& world;
    Player& player;
    const Options& options;

private:
    Gains deferred_;
};

}  // namespace practice
