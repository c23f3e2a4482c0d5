#pragma once

#include "Helper/NativeCache.h"
#include "Helper/Routes.h"
#include "engine/scene/Director.h"
#include "server/features/Guild.h"
#include "tests/support/Journey.h"

namespace tarnox {

/// A veteran, and the four guilds of the practice world: Iron Wolves (1), Silver Dawn (2), Ember Crown (3) and
/// Tidewatch (4), five computers each, the first its leader and the second its officer.
class GuildJourney : public Journey {
protected:
    static constexpr int WOLVES = 1;
    static constexpr int DAWN = 2;

    practice::Guild& guild(int id) { return server.world().state<practice::Guilds>().guild(id); }

    /// Puts the player into a guild at this rank.
    practice::Guild& join(int id, int rank) {
        practice::Guild& joined = guild(id);
        if (rank == practice::LEADER) joined.ranks[joined.members.front()] = practice::OFFICER;
        joined.members.push_back(me.uid);
        joined.ranks[me.uid] = rank;
        me.state<practice::GuildMember>().guildId = id;
        return joined;
    }

    /// The uid of the guild's member at this place: 0 its leader, 1 its officer, 2 to 4 members.
    int memberOf(int id, int index) { return guild(id).members.at(static_cast<std::size_t>(index)); }
    std::string nameOf(int uid) { return server.world().player(uid).nickname; }

    /// Opens the hall on its members tab.
    Player& openMembers() { return player.open(TARGET_GUILD).tap(textOf("Guild_Hall_Member")); }

    /// Scrolls a member's row into sight and taps it, after `pause` seconds for a toast to go.
    Player& choose(int uid, float pause = 0) {
        const Look name = text(nameOf(uid));
        return player.wait(pause).scrollTo(name).tap(name);
    }

    static Look button(const std::string& name) { return image("Res/btn/common_btn_icon_" + name + ".png"); }

    const Look yes = image("Res/pop/pop_btn_ok.png");
    const Look no = image("Res/pop/pop_btn_cancel.png");
    const Look back = image("Res/btn/main_btn_back.png");
    practice::Player& me = server.player();
};

}  // namespace tarnox
