/*
 * Keeps a short board of news lines for the whole world and hands each player the ones not yet
 * seen. Adding a line puts it at the end of the board and marks it as seen by the player who
 * caused it, who gets it in the reply instead. A poll first takes in the ids that the client
 * reports, then sends the lines that remain.
 */
#include "server/features/Broadcasts.h"

#include <algorithm>

#include "server/Feature.h"

namespace practice {
namespace {

constexpr int ORDINARY_TYPE = 3;
constexpr size_t LINES_KEPT = 4;
constexpr int POLL_SECONDS = 60;

struct Line {
    Record record() const {
        const auto piece = [](const char* color, const std::string& text) {
            return Record{{"color", color}, {"value", text}};
        };
        return {{"id", id},
                {"type", ORDINARY_TYPE},
                {"num", 1},
                {"content", list(piece("130,210,255", who), piece("255,255,255", " " + deed + " "),
                                 piece("255,206,62", subject + "!"))}};
    }
    void fields(Archive& archive) { archive("id", id)("who", who)("deed", deed)("subject", subject); }

    int id = 0;
    std::string who;
    std::string deed;
    std::string subject;
};

struct Board {
    static constexpr const char* KEY = "broadcasts";
    void seed(World&) { lines.push_back({1, "Welcome!", "A free summon waits for you in the", "shop"}); }
    void fields(Archive& archive) { archive("lines", lines); }

    /// Oldest first.
    std::vector<Line> lines;
};

struct Seen {
    static constexpr const char* KEY = "broadcasts";
    void fields(Archive& archive) { archive("ids", ids); }

    std::set<int> ids;
};

Record poll(Call& call) {
    std::set<int>& seen = call.player.state<Seen>().ids;
    for (const int id : call.numbers("prep_pcidx")) seen.insert(id);
    std::set<int> stillOnBoard;
    Value news = list();
    for (const Line& line : call.world.state<Board>().lines) {
        if (seen.contains(line.id)) {
            stillOnBoard.insert(line.id);
        } else {
            // Sending does not mark a line as seen; it goes out with each poll until the client
            // reports its id or it leaves the board.
            news.append(line.record());
        }
    }
    // Keeps only ids still on the board, which also discards reported numbers that match no line.
    seen = std::move(stillOnBoard);
    return {{"pig_info", news}, {"pig_speed", 1.0}, {"pig_interval", POLL_SECONDS}};
}

const Feature BROADCASTS = Feature().command("pig/index", poll);

}  // namespace

Value broadcast(Call& call, const std::string& deed, const std::string& subject) {
    std::vector<Line>& lines = call.world.state<Board>().lines;
    lines.push_back({lines.empty() ? 1 : lines.back().id + 1, call.player.nickname, deed, subject});
    if (lines.size() > LINES_KEPT) lines.erase(lines.begin());
    call.player.state<Seen>().ids.insert(lines.back().id);
    return list(lines.back());
}

}  // namespace practice
