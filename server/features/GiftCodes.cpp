/*
 * Trades a known code for its gains, once per player, and keeps the used codes in the player's
 * state.
 */
#include "server/Feature.h"

namespace practice {
namespace {

const std::map<std::string, Gains> CODES{
    {"WELCOME", {Gain::diamonds(100), Gain::gold(5000), Gain::item(Item::StrengthPotion, 2)}},
};

struct Redeemed {
    static constexpr const char* KEY = "gift_codes";
    void fields(Archive& archive) { archive("codes", codes); }

    std::set<std::string> codes;
};

Record redeem(Call& call) {
    const auto code = CODES.find(call.text("cdkey"));
    require(code != CODES.end(), "There is no such code.");
    // `insert` both records the code and tells whether it was new, so check and record are one
    // step, taken before the grant.
    require(call.player.state<Redeemed>().codes.insert(code->first).second, "You have used this code already.");
    call.player.grant(code->second);
    return {{"stage_gain", code->second}, {"user_info", call.userInfo()}};
}

const Feature GIFT_CODES = Feature().command("cdkey/receive_cdkey_reward", redeem);

}  // namespace
}  // namespace practice
