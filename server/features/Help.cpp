#include "server/Feature.h"
#include "server/features/Mail.h"

namespace practice {
namespace {

constexpr int SUGGESTION = 3;
constexpr int PROBLEM_REPORT = 4;
/// A letter is typed in the box that a mail's text is typed in, and is held to the same length.
constexpr std::size_t LETTER_MAX_BYTES = Mail::TEXT_MAX_BYTES;
/// Nobody reads them here, so a player who writes every day does not make the state grow for ever.
constexpr std::size_t LETTERS_KEPT = 50;

struct Letter {
    void fields(Archive& archive) { archive("type", type)("content", content)("sent", sent); }
    int type = 0;
    std::string content;
    Time sent = 0;
};

/// What the player wrote to the game's team, the latest kept as they came.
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
    require(content.size() <= LETTER_MAX_BYTES, "That message is too long.");
    std::vector<Letter>& letters = call.player.state<Letters>().letters;
    letters.push_back({type, content, call.world.now});
    if (letters.size() > LETTERS_KEPT) letters.erase(letters.begin(), letters.end() - LETTERS_KEPT);
    return {};
}

const Feature HELP = Feature().command("help/send_help_email", receiveLetter);

}  // namespace
}  // namespace practice
