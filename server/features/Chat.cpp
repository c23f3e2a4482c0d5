/*
 * Runs the chat of the world and of each guild, kept as bounded queues in state shared by the
 * players. Both commands pick the queue from the channel the client names and answer with its
 * latest lines; sending first adds one. A player without a guild has no queue: listing then gives
 * an empty list, while sending is refused.
 */
#include <deque>

#include "server/Feature.h"

namespace practice {
namespace {

constexpr int WORLD_CHANNEL = -1;
constexpr int GUILD_CHANNEL = -2;
constexpr int CARD_SHARE = 2;
// Counted in bytes, not characters, so text with multibyte characters reaches it sooner.
constexpr std::size_t MAX_BYTES = 179;
/// Lines kept for each channel, and lines sent back at a time.
constexpr std::size_t KEPT = 100;
constexpr std::size_t LISTED = 30;

struct ChatLine {
    int uid = 0;
    std::string nickname;
    int type = 0;
    std::string content;

    Record record() const { return {{"uid", uid}, {"nickname", nickname}, {"type", type}, {"content", content}}; }
    void fields(Archive& archive) { archive("uid", uid)("nickname", nickname)("type", type)("content", content); }
};

/// Oldest first. Guild channels are keyed by the guild's id.
struct ChatRoom {
    static constexpr const char* KEY = "chat";
    void fields(Archive& archive) { archive("world", world)("guilds", guilds); }

    std::deque<ChatLine> world;
    std::map<int, std::deque<ChatLine>> guilds;
};

/// The guild is the one that the server knows the player to be in, whatever the client says.
int guildOf(Call& call) {
    return call.userInfo()["user_guild_id"].asInt();
}

std::deque<ChatLine>* channelOf(Call& call) {
    ChatRoom& room = call.world.state<ChatRoom>();
    switch (call.number("recv_uid")) {
        case WORLD_CHANNEL: return &room.world;
        case GUILD_CHANNEL: {
            const int guild = guildOf(call);
            // Indexing makes an empty queue the first time a guild's channel is used. A guild id
            // of 0 means no guild and must not reach the map.
            return guild == 0 ? nullptr : &room.guilds[guild];
        }
        default: refuse("There is no such channel.");
    }
}

/// Newest first.
Record listOf(const std::deque<ChatLine>* lines) {
    Value listed = list();
    if (lines) {
        for (auto line = lines->rbegin(); line != lines->rend() && listed.size() < LISTED; ++line) {
            listed.append(line->record());
        }
    }
    return {{"chat_list", listed}};
}

Record cardShare(Call& call) {
    const OwnedCard& card = call.player.card(call.number("card_id"));
    return {{"color", std::to_string(card.color)}, {"name", card.kind().name}, {"cid", std::to_string(card.id)}};
}

Record send(Call& call) {
    std::deque<ChatLine>* channel = channelOf(call);
    require(channel != nullptr, "You are in no guild.");
    ChatLine line{.uid = call.player.uid, .nickname = call.player.nickname};
    if (call.has("card_id")) {
        line.type = CARD_SHARE;
        // The card goes as JSON inside the content, marked by the type; the byte limit applies
        // only to typed text.
        line.content = compactJson(cardShare(call));
    } else {
        line.content = call.text("content");
        require(!line.content.empty(), "Say something first.");
        require(line.content.size() <= MAX_BYTES, "That is too long for the chat.");
    }
    channel->push_back(std::move(line));
    // One line in, at most one out: the 101st pushes out the first, and the queue stays at 100.
    if (channel->size() > KEPT) channel->pop_front();
    return listOf(channel);
}

Record index(Call& call) {
    return listOf(channelOf(call));
}

const Feature FEATURE = Feature().command("chat/send", send).command("chat/index", index);

}  // namespace
}  // namespace practice
