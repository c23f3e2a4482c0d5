#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"

namespace tarnox {

/// The kinds of reward. A reward in a reply, a `GainItem`, is a record of:
///
/// - "t": its `GainType`;
/// - "v": the amount, or the stars of a card or of pieces;
/// - "i": the name of its image, and "n": the name to show;
/// - "s": the count of a card or of card pieces, and "d": the id of a card; both may be absent.
enum GainType {
    GAIN_GOLD = 0,
    GAIN_EXP = 1,
    GAIN_GODDESS = 2,
    GAIN_DIAMOND = 3,
    GAIN_CARD = 4,
    GAIN_ITEM = 5,
    GAIN_PIECES = 6,
    GAIN_BONUS_POINT = 7,
    GAIN_TK = 8,
    GAIN_PRICK = 9,
    GAIN_AP = 11,
    GAIN_BP = 12,
    GAIN_WIN_POINT = 13,
    GAIN_RANK_UP = 14,
    GAIN_RANK_STOP = 15,
    GAIN_ANGEL = 16,
    GAIN_DAMAGE = 17,
    GAIN_DIRECT_AP = 18,
    GAIN_POWER_POINT = 19,
    GAIN_ESSENCE = 20,
    GAIN_CARD_PIECES = 21,
    GAIN_SNATCH = 22,
    GAIN_RANDOM_BOX = 23,
    GAIN_GUILD_ENERGY_STONE = 24,
    GAIN_GUILD_BADGE = 25,
};

/// One reward of a reply, the record described above.
using GainItem = Dictionary;

}  // namespace tarnox
