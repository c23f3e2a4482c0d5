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
                          .command("user/login", logIn)
                          .command("user/main", showHub)
                          .command("user/update_user_status", updateStatus);

}  // namespace
}  // namespace practice
