#pragma once

#include <string_view>

#include "Helper/NativeCache.h"
#include "Helper/Prelude.h"

namespace tarnox {

/// A currency of the mall's offers, by its `price_type`.
struct PriceType {
    int code;
    /// Empty for gold, whose summons show a text in place of a price.
    std::string_view icon;
    /// Where a purchase's reply has the new total, and how it reaches the player's state; empty for money.
    std::string_view userInfoKey;
    void (NativeCache::*setter)(int);
    /// How the spend report names the currency.
    int spendForm;
};

inline constexpr int PRICE_TEARS = 1;
inline constexpr int PRICE_DIAMONDS = 2;
inline constexpr int PRICE_PRICK = 3;
inline constexpr int PRICE_GOLD = 4;
inline constexpr int PRICE_MONEY = 5;
inline constexpr int PRICE_ANGEL = 6;

/// Null for a code that the mall does not know.
const PriceType* priceTypeOf(int code);

/// The icon of a currency, or none.
std::string_view priceIcon(int code);

/// The content of a popup that asks whether to spend diamonds: "Are you sure ... <price>", then what they buy. The
/// price stands `priceGap` icon widths after the start of the diamond.
Node* makePurchaseQuestion(int price, std::string_view what, double priceGap = 1.65);

}  // namespace tarnox
