#include <span>

#include "server/Feature.h"
#include "server/features/Realms.h"

namespace practice {
namespace {

constexpr int IN_TUTORIAL = 1;

constexpr std::pair<const char*, int Progress::*> STATUS_KEYS[] = {
    {"user_process", &Progress::process},     {"guide", &Progress::guide},
    {"guide_step", &Progress::guideStep},     {"selected_map", &Progress::selectedMap},
    {"show_chapter", &Progress::showChapter}, {"stage_dialog_step", &Progress::stageDialogStep},
    {"user_map_pid", &Progress::mapArea},
};

struct Entry {
    int id;
    const char* name;
    int status;
    int type;
    const char* color;
};

constexpr Entry RECOMMENDED[] = {{1, "Ember", 0, 1, "green"}};
constexpr Entry NORMAL[] = {{2, "Frost", 1, 0, "blue"}, {3, "Thorn", 2, 0, "red"}, {4, "Gale", 3, 0, "grey"}};

/// Every server of the list is this one, so a player is the same on all of them.
Value block(const Call& call, std::span<const Entry> entries) {
    return listOf(entries, [&](const Entry& entry) {
        return Record{{"id", entry.id},     {"name", entry.name},   {"status", entry.status},
                      {"type", entry.type}, {"color", entry.color}, {"link", call.options.gameUrl()}};
    });
}

Record listServers(Call& call) {
    return {{"recommend_server", block(call, RECOMMENDED)}, {"normal_server", block(call, NORMAL)}};
}

Page notices(const Request&, const Options&) {
    return {
        "<h1>Notices</h1><p>Welcome to the practice realm. Every server here is the same world, and nothing you "
        "win here is kept on a real one.</p>"};
}

Record showHub(Call& call) {
    return {{"user_info", call.userInfo()}};
}

/// A player who is still in the tutorial resumes on the map.
Record logIn(Call& call) {
    if (realmName(call.number("server"))[0] != '\0') call.player.state<Realm>().server = call.number("server");
    return call.player.progress.process == IN_TUTORIAL ? call.mapData() : showHub(call);
}

/// The client does not wait for this reply, so a `user_info` in it could undo what the client has done since.
Record updateStatus(Call& call) {
    for (const auto& [key, member] : STATUS_KEYS) {
        int& value = call.player.progress.*member;
        value = call.number(key, value);
    }
    return {};
}

const Feature LOGIN = Feature()
                          .command("server/server_list", listServers)
                          .command("user/login", logIn)
                          .command("user/main", showHub)
                          .command("user/update_user_status", updateStatus)
                          .page("/homepage/notice_simple.php", notices);

}  // namespace

const char* realmName(int id) {
    for (const std::span<const Entry> entries : {std::span<const Entry>(RECOMMENDED), std::span<const Entry>(NORMAL)}) {
        for (const Entry& entry : entries)
            if (entry.id == id) return entry.name;
    }
    return "";
}

}  // namespace practice
