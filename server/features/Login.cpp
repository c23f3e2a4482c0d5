#include "server/Feature.h"

namespace practice {
namespace {

constexpr int IN_TUTORIAL = 1;

constexpr std::pair<const char*, int Progress::*> STATUS_KEYS[] = {
    {"user_process", &Progress::process},     {"guide", &Progress::guide},
    {"guide_step", &Progress::guideStep},     {"selected_map", &Progress::selectedMap},
    {"show_chapter", &Progress::showChapter}, {"stage_dialog_step", &Progress::stageDialogStep},
    {"user_map_pid", &Progress::mapArea},
};

/// Every server of the list is this one, so a player is the same on all of them.
Record server(const Call& call, int id, const char* name, int status, int type, const char* color) {
    return {{"id", id},     {"name", name},   {"status", status},
            {"type", type}, {"color", color}, {"link", call.options.gameUrl()}};
}

Record listServers(Call& call) {
    return {{"recommend_server", list(server(call, 1, "Ember", 0, 1, "green"))},
            {"normal_server", list(server(call, 2, "Frost", 1, 0, "blue"), server(call, 3, "Thorn", 2, 0, "red"),
                                   server(call, 4, "Gale", 3, 0, "grey"))}};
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
}  // namespace practice
