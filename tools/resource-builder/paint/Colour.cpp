/*
 * Turns colour names and codes into Colour values and mixes them.
 */
#include "paint/Colour.h"

#include "Support.h"

namespace builder {
namespace {

const struct {
    std::string_view name;
    Colour colour;
} PALETTE[] = {
    {"none", CLEAR},
    {"black", BLACK},
    {"white", WHITE},
    {"ink", INK},
    {"night", NIGHT},
    {"slate", SLATE},
    {"steel", STEEL},
    {"gold", GOLD},
    {"ivory", IVORY},
    {"parchment", PARCHMENT},
    {"blue", BLUE},
    {"red", RED},
    {"grey", Colour::hex(0x808590)},
    {"silver", Colour::hex(0xc5cfdd)},
    {"bronze", Colour::hex(0xc47f45)},
    {"brown", Colour::hex(0x6e4629)},
    {"crimson", Colour::hex(0x7d1c30)},
    {"orange", Colour::hex(0xee7f22)},
    {"yellow", Colour::hex(0xffe14d)},
    {"lime", Colour::hex(0x9be04e)},
    {"green", Colour::hex(0x3c9f4a)},
    {"teal", Colour::hex(0x1e9c9a)},
    {"cyan", Colour::hex(0x55d8ee)},
    {"sky", Colour::hex(0xb5e8fc)},
    {"navy", Colour::hex(0x1f3f80)},
    {"purple", Colour::hex(0x7a43c4)},
    {"violet", Colour::hex(0xbf7bf5)},
    {"pink", Colour::hex(0xf577ab)},
};

}  // namespace

Colour Colour::parse(const std::string& text) {
    // The part before the slash is parsed on its own and its alpha multiplied: "gold/0.5" is gold
    // at half opacity, and "none/0.5" stays clear.
    if (const size_t slash = text.find('/'); slash != std::string::npos) {
        return parse(text.substr(0, slash)).faded(toNumber(text.substr(slash + 1)));
    }
    // "#ff8000" is read as the number 0xff8000. Any other length is looked up as a name.
    if (text.size() == 7 && text[0] == '#') return hex(static_cast<unsigned>(toNumber("0x" + text.substr(1))));
    return lookUp(PALETTE, text, "colour").colour;
}

// A share of 0 gives this colour and 1 the other. Alpha is mixed too, which is why lighter and
// darker pass their own alpha along to keep it.
Colour Colour::mixed(Colour other, double share) const {
    const auto mix = [share](double from, double to) { return from + (to - from) * share; };
    return {mix(r, other.r), mix(g, other.g), mix(b, other.b), mix(a, other.a)};
}

}  // namespace builder
