#include "server/Feature.h"
#include "server/features/Gifts.h"

namespace practice {
namespace {

const Gains BIND_GIFT = {Gain::diamonds(100), Gain::gold(5000), Gain::item(Item::StrengthPotion, 2),
                         Gain::item(Item::HeroStone, 2)};
const Gains SHARE_GIFT = {Gain::diamonds(20), Gain::gold(1000)};

/// Whether the player has collected the gift for binding the account, and when it last shared the game.
struct Bonds {
    static constexpr const char* KEY = "bonds";
    void fields(Archive& archive) { archive("bind_gift_taken", bindGiftTaken)("share_day", shareDay); }
    bool bindGiftTaken = false;
    int shareDay = -1;
};

Record showBindGift(Call&) {
    return {{"gift", BIND_GIFT}};
}

Record sendBindGift(Call& call) {
    Bonds& bonds = call.player.state<Bonds>();
    require(!bonds.bindGiftTaken, "The gift for binding has already been collected.");
    bonds.bindGiftTaken = true;
    sendGift(call.player, "For binding your account", BIND_GIFT);
    return {{"user_info", call.userInfo()}};
}

/// One gift a day, however often the player shares.
Record sendShareGift(Call& call) {
    Bonds& bonds = call.player.state<Bonds>();
    const int today = dayOf(call.world.now);
    if (bonds.shareDay != today) {
        bonds.shareDay = today;
        sendGift(call.player, "For sharing the game", SHARE_GIFT);
    }
    return {{"user_info", call.userInfo()}};
}

const Feature BINDING = Feature()
                            .command("prize/show_bind_gift", showBindGift)
                            .command("prize/send_bind_gift", sendBindGift)
                            .command("prize/send_share_gift", sendShareGift);

}  // namespace
}  // namespace practice
