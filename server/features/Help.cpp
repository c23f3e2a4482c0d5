#include "server/Feature.h"

namespace practice {
namespace {

constexpr int SUGGESTION = 3;
constexpr int PROBLEM_REPORT = 4;

struct Letter {
    void fields(Archive& archive) { archive("type", type)("content", content)("sent", sent); }
    int type = 0;
    std::string content;
    Time sent = 0;
};

/// What the player wrote to the game's team, kept as it came.
struct Letters {
    static constexpr const char* KEY = "help_letters";
    void fields(Archive& archive) { archive("letters", letters); }
    std::vector<Letter> letters;
};

Record receiveLetter(Call& call) {
    const int type = call.number("email_type");
    const std::string content = call.text("email_content");
    require(type == SUGGESTION || type == PROBLEM_REPORT, "That is neither a suggestion nor a problem report.");
    require(!content.empty(), "The message is empty.");
    call.player.state<Letters>().letters.push_back({type, content, call.world.now});
    return {};
}

const Feature HELP = Feature().command("help/send_help_email", receiveLetter);

}  // namespace
}  // namespace practice
