/*
 * Sells cards, potions and other goods to a player and builds the lists the client shows for them.
 * The mall offers summons from one fixed table and daily goods from another; the secret shop keeps
 * its own random stock for each player. The handlers registered at the end find the offer, check
 * its daily limit if it has one, take the payment and only then hand out the purchase. Free draws,
 * countdowns, stock and the prices of a visit live in the player's saved state, while purchases of
 * the day are counted in `today` under names built from offer ids.
 */
#include <algorithm>

#include "engine/base/Numbers.h"
#include "server/Feature.h"
#include "server/features/Broadcasts.h"
#include "server/world/Ids.h"

namespace practice {
namespace {

/// The currencies of the mall's offers, as the client knows them.
enum class PriceType { Tears = 1, Diamonds, Prick, Gold, Money, Angel };

// Turns a table price into what `spend` takes. Money has no in-game balance to charge here, so it
// falls through to the refusal, which must not return because no value follows it.
Gain priceIn(PriceType type, int amount) {
    switch (type) {
        case PriceType::Tears: return {GainType::Goddess, amount};
        case PriceType::Diamonds: return Gain::diamonds(amount);
        case PriceType::Prick: return {GainType::Prick, amount};
        case PriceType::Gold: return Gain::gold(amount);
        case PriceType::Angel: return {GainType::Angel, amount};
        case PriceType::Money: break;
    }
    refuse("That is not sold here.");
}

// ---- Summons ----

/// What the client does with an offer: a summon of this many cards, or one potion.
constexpr int ITEM_SUMMON = 9;
/// With diamonds, cate 1 is the offer with free draws; the others count down to a five-star card.
constexpr int FREE_DRAW_CATE = 1;
// Counted from the moment a free draw is taken, not from fixed hours of the day.
constexpr Time FREE_DRAW_PERIOD = 6 * HOUR;
// After a guaranteed card the countdown goes back to 9; nine summons bring it to 0 and the tenth
// gives the next one.
constexpr int GUARANTEE_EVERY = 10;

// One row of the offer table. A zero in `guaranteed` or `dailyLimit` switches that feature off for
// the offer.
struct Summon {
    int id = 0;
    const char* name = nullptr;
    const char* desc = nullptr;
    const char* bg = nullptr;
    PriceType priceType{};
    int cate = 0;
    int type = 0;
    int price = 0;
    int cards = 0;
    /// The stars of the card that the countdown guarantees.
    int guaranteed = 0;
    // Upper bound of an ordinary draw. In the offers with a countdown it lies one below
    // `guaranteed`, so only the countdown yields such a card.
    int maxStars = 0;
    /// Draws a day, for a potion summon.
    int dailyLimit = 0;
};

// Values follow the field order of `Summon`. The potion draw shares cate 1 with the daily summon,
// so cate alone does not mark a free draw: `type` has to be tested as well.
const Summon SUMMONS[] = {
    {1, "Daily summon", "One card; a free draw every six hours", "mall_summon_daily", PriceType::Diamonds,
     FREE_DRAW_CATE, 1, 280, 1, 4, 3},
    {2, "Grand summon", "Ten cards at once", "mall_summon_grand", PriceType::Diamonds, 2, 2, 2500, 10, 5, 4},
    {3, "Tear summon", "One card, bought with tears", "mall_summon_tear", PriceType::Tears, 0, 3, 100, 1, 0, 3},
    {4, "Feather summon", "One card, bought with angel feathers", "mall_summon_feather", PriceType::Angel, 0, 4, 50, 1,
     4, 3},
    {5, "Potion draw", "One potion, a few times a day", "mall_summon_potion", PriceType::Diamonds, FREE_DRAW_CATE,
     ITEM_SUMMON, 20, 1, 0, 0, 5},
};
constexpr Item DRAWN_POTIONS[] = {Item::StrengthPotion, Item::PowerPotion, Item::SmallStrengthPotion,
                                  Item::SmallPowerPotion};

// `nextFree` starts at 0, which makes the first draw free at once.
struct Summons {
    static constexpr const char* KEY = "summons";
    void fields(Archive& archive) { archive("nextFree", nextFree)("guarantees", guarantees); }

    Time nextFree = 0;
    /// Draws left until a guaranteed card, by offer id.
    std::map<int, int> guarantees;
};

// The name of the offer's counter in `today`, such as "summon_5"; reading and counting must both
// go through it.
std::string drawsToday(const Summon& offer) {
    return "summon_" + std::to_string(offer.id);
}

bool hasFreeDraw(Call& call) {
    return call.world.now >= call.player.state<Summons>().nextFree;
}

// Stores 9 only when the offer has no countdown yet; a countdown already running is returned
// unchanged.
int guaranteeCount(Call& call, const Summon& offer) {
    return call.player.state<Summons>().guarantees.try_emplace(offer.id, GUARANTEE_EVERY - 1).first->second;
}

Record summonRecord(Call& call, const Summon& offer) {
    const bool freeOffer = offer.cate == FREE_DRAW_CATE && offer.type != ITEM_SUMMON;
    const Time nextFree = call.player.state<Summons>().nextFree;
    // Draws are counted for offers without a limit too, so after three of them 0 - 3 would be
    // negative without the clamp.
    const int left = std::max(offer.dailyLimit - call.player.today[drawsToday(offer)], 0);
    Record entry{{"id", offer.id},
                 {"name", offer.name},
                 {"desc", offer.desc},
                 {"bg", offer.bg},
                 {"price_type", offer.priceType},
                 {"cate", offer.cate},
                 {"type", offer.type},
                 {"price", offer.price},
                 {"card_quality", offer.guaranteed},
                 {"free_num", freeOffer && hasFreeDraw(call) ? 1 : 0},
                 {"free_remain_time", freeOffer ? std::max<Time>(nextFree - call.world.now, 0) : 0},
                 {"free_min", left},
                 {"free_max", offer.dailyLimit}};
    // The client reads the countdown under a key that depends on the offer: the grand summon uses
    // `card_five`, the daily and feather summons `card_four`.
    const char* countdownKey =
        offer.cate == FREE_DRAW_CATE || offer.priceType != PriceType::Diamonds ? "card_four" : "card_five";
    if (offer.guaranteed > 0) entry[countdownKey] = guaranteeCount(call, offer);
    return entry;
}

// The reference points into the constant table, so it stays valid for the whole call.
const Summon& summonOffer(int id) {
    const auto* const found = std::ranges::find(SUMMONS, id, &Summon::id);
    require(found != std::end(SUMMONS), "That offer is gone.");
    return *found;
}

int drawCard(Call& call, int minStars, int maxStars) {
    return call.world.dice.pick(fighters(minStars, maxStars));
}

/// The cards of one summon, the guaranteed one among them when its countdown has run out.
std::vector<int> drawCards(Call& call, const Summon& offer) {
    std::vector<int> cids;
    cids.reserve(offer.cards);
    for (int card = 0; card < offer.cards; ++card) cids.push_back(drawCard(call, 1, offer.maxStars));
    if (offer.guaranteed == 0) return cids;
    // The countdown moves once for each summon, not for each card: ten cards at once lower it by
    // one.
    int& countdown = call.player.state<Summons>().guarantees[offer.id];
    if (countdown > 0) {
        --countdown;
    } else {
        countdown = GUARANTEE_EVERY - 1;
        // Replaces an ordinary card at a random place, so the number of cards stays what was paid
        // for.
        cids[call.world.dice.below(offer.cards)] = drawCard(call, offer.guaranteed, offer.guaranteed);
    }
    return cids;
}

Record summon(Call& call) {
    const Summon& offer = summonOffer(call.number("mall_id"));
    Player& player = call.player;
    // Settled once, before `nextFree` moves: asked again after that, a free draw would look like a
    // paid one.
    const bool free = offer.cate == FREE_DRAW_CATE && offer.type != ITEM_SUMMON && hasFreeDraw(call);
    if (offer.dailyLimit > 0) {
        require(player.today[drawsToday(offer)] < offer.dailyLimit, "There are no more draws today.");
    }
    if (!free) player.spend(priceIn(offer.priceType, offer.price));
    // A paid draw leaves this time alone, so buying while waiting does not put off the next free
    // draw.
    if (free) player.state<Summons>().nextFree = call.world.now + FREE_DRAW_PERIOD;
    player.count(drawsToday(offer));
    player.count("summons");

    Record reply;
    if (offer.type == ITEM_SUMMON) {
        const Item potion = call.world.dice.pick(DRAWN_POTIONS);
        player.grant(Gain::item(potion));
        reply = {{"card_info", list()},
                 {"item_info", {{"item_icon", itemTemplate(potion).icon}, {"name", itemTemplate(potion).name}}},
                 {"pig_data", list()}};
    } else {
        Value cards = list();
        const CardTemplate* best = nullptr;
        for (const int cid : drawCards(call, offer)) {
            // Asked before the grant, so the answer describes the collection as it was without
            // this card.
            const bool isNew = !player.collected.contains(cid);
            player.grant(Gain::card(cid));
            // The result names a card by its template, whose icon it shows.
            cards.append(Record(cardRecord(cid)).add({{"is_new", isNew ? 1 : 0}}));
            // Strictly greater, so among cards of equal stars the first one drawn is the one
            // announced.
            if (!best || cardTemplate(cid).stars > best->stars) best = &cardTemplate(cid);
        }
        // At most one broadcast goes out for a summon, even when several cards have four stars or
        // more.
        const bool worthTelling = best && best->stars >= 4;
        reply = {{"card_info", cards},
                 {"pig_data", worthTelling ? broadcast(call, "has summoned", best->name) : list()}};
    }
    // The client takes one from the free draws' badge by itself after every summon.
    return reply.add({{"user_info", call.userInfo({{"shop_num", hasFreeDraw(call) ? 2 : 1}})}});
}

// ---- Goods, which grow dearer with each one bought on a day ----

struct Goods {
    int id;
    const char* icon;
    Item item;
    PriceType priceType;
    int price;
    // Added to the price for each one already bought today.
    int rise;
    /// Before the VIP level is added.
    int dailyLimit;
};

const Goods GOODS[] = {
    {101, "mall_item_energy", Item::StrengthPotion, PriceType::Diamonds, 20, 10, 3},
    {102, "mall_item_power", Item::PowerPotion, PriceType::Diamonds, 20, 10, 3},
    {103, "mall_item_hero_stone", Item::HeroStone, PriceType::Prick, 30, 5, 5},
    {104, "mall_item_king_seal", Item::KingSeal, PriceType::Tears, 60, 20, 2},
};

std::string boughtToday(const Goods& goods) {
    return "mall_item_" + std::to_string(goods.id);
}

// A good with a limit of 3 can be bought five times a day at VIP level 2.
int dailyLimit(Call& call, const Goods& goods) {
    return goods.dailyLimit + call.player.vipLevel;
}

/// Rises with each one bought, and stops at the highest int: nobody has so much to pay.
int priceAfter(const Goods& goods, int bought) {
    return engine::addSaturating(goods.price, engine::multiplySaturating(goods.rise, bought));
}

// The price really charged, from today's live count: with two strength potions bought, 20 + 10 * 2
// = 40.
int currentPrice(Call& call, const Goods& goods) {
    return priceAfter(goods, call.player.today[boughtToday(goods)]);
}

/// The client prices a good from the list that opened its screen, plus the rise of each one bought on that screen;
/// its silent reloads ask with a `clientid` of their own, and get the prices of that opening again.
constexpr const char* RELOAD_CLIENT = "61324";

struct MallVisit {
    static constexpr const char* KEY = "mall_visit";
    void fields(Archive& archive) { archive("boughtBefore", boughtBefore); }

    /// By goods id: bought on this day before the mall's screen was opened.
    std::map<int, int> boughtBefore;
};

// The price uses the count from the opening of the screen, but `free_num` uses the live one. If
// one strength potion was bought before and one since, the list still says 30; the client adds the
// rise of 10 and arrives at the 40 that `buyGoods` will charge.
Record goodsRecord(Call& call, const Goods& goods) {
    const int limit = dailyLimit(call, goods);
    const ItemTemplate& item = itemTemplate(goods.item);
    const int boughtBefore = call.player.state<MallVisit>().boughtBefore[goods.id];
    return {{"id", goods.id},
            {"name", item.name},
            {"desc", item.description},
            {"icon", goods.icon},
            {"price", priceAfter(goods, boughtBefore)},
            {"price_inmt", goods.rise},
            {"price_type", goods.priceType},
            {"free_max", limit},
            {"free_num", std::max(limit - call.player.today[boughtToday(goods)], 0)}};
}

Record buyGoods(Call& call) {
    const auto* const goods = std::ranges::find(GOODS, call.number("mall_id"), &Goods::id);
    require(goods != std::end(GOODS), "That is not sold here.");
    require(call.player.today[boughtToday(*goods)] < dailyLimit(call, *goods), "You cannot buy any more today.");
    // The price has to be worked out before the purchase is counted; otherwise the first potion
    // would cost 30 instead of 20.
    call.player.spend(priceIn(goods->priceType, currentPrice(call, *goods)));
    call.player.count(boughtToday(*goods));
    call.player.grant(Gain::item(goods->item));
    return {{"user_info", call.userInfo()}};
}

Record mallList(Call& call) {
    // Any other client id counts as opening the screen. The counts must be stored before the goods
    // are listed below, since `goodsRecord` prices from them.
    if (call.text("clientid") != RELOAD_CLIENT) {
        for (const Goods& offer : GOODS) {
            call.player.state<MallVisit>().boughtBefore[offer.id] = call.player.today[boughtToday(offer)];
        }
    }
    Value cards = list();
    for (const Summon& offer : SUMMONS) cards.append(summonRecord(call, offer));
    Value goods = list();
    for (const Goods& offer : GOODS) goods.append(goodsRecord(call, offer));
    return {{"mall", {{"card", cards}, {"item", goods}}}, {"user_info", call.userInfo()}};
}

// ---- The secret shop: cards and card pieces for essence, renewed every few hours ----

constexpr Time SHOP_RENEWAL = 2 * HOUR;
constexpr int SHOP_SIZE = 6;
constexpr int DAILY_REFRESHES = 3;
constexpr int REFRESH_PRICE = 20;
constexpr int PIECES = 10;
constexpr int SHOP_CARD = 1;
constexpr int SHOP_PIECES = 2;

struct Ware {
    void fields(Archive& archive) { archive("id", id)("cid", cid)("type", type); }

    int id = 0;
    int cid = 0;
    int type = SHOP_CARD;
};

// `renewAt` starts at 0, so the first listing fills the shop. `lastId` is not reset when the wares
// are replaced.
struct SecretShop {
    static constexpr const char* KEY = "secret_shop";
    void fields(Archive& archive) { archive("wares", wares)("renewAt", renewAt)("lastId", lastId); }

    std::vector<Ware> wares;
    Time renewAt = 0;
    int lastId = 0;
};

// For three stars, the pieces cost 30 and the whole card 360. Listing and sale both use this, so
// they agree.
int essencePrice(const Ware& ware) {
    const int stars = cardTemplate(ware.cid).stars;
    return ware.type == SHOP_PIECES ? 10 * stars : 40 * stars * stars;
}

// Replaces the whole stock but leaves `renewAt` to the caller.
void restock(Call& call) {
    SecretShop& shop = call.player.state<SecretShop>();
    shop.wares.clear();
    for (int place = 0; place < SHOP_SIZE; ++place) {
        // Places 2 and 5 hold pieces, the other four whole cards.
        const int type = place % 3 == 2 ? SHOP_PIECES : SHOP_CARD;
        const int id =
            nextId(shop.lastId, [&](int taken) { return std::ranges::count(shop.wares, taken, &Ware::id) > 0; });
        // Each place is drawn by itself, so a card can appear twice; that is why a ware is bought
        // by its id and not by its card.
        shop.wares.push_back({id, drawCard(call, 2, 5), type});
    }
}

// With VIP level 2 and four refreshes used, 3 + 2 - 4 leaves 1. The result never drops below 0.
int refreshesLeft(Call& call) {
    using engine::addSaturating, engine::subtractSaturating;
    const int allowed = addSaturating(DAILY_REFRESHES, call.player.vipLevel);
    return std::max(subtractSaturating(allowed, call.player.today["shop_refreshes"]), 0);
}

Record wareRecord(const Ware& ware) {
    const CardTemplate& card = cardTemplate(ware.cid);
    const bool pieces = ware.type == SHOP_PIECES;
    return {{"id", ware.id},
            {"type", ware.type},
            {"name", pieces ? std::string(card.name) + " x" + std::to_string(PIECES) : std::string(card.name)},
            {"desc", pieces ? "Pieces of the card" : "The card itself"},
            {"icon", card.icon()},
            {"quality", card.stars},
            {"price", essencePrice(ware)},
            {"card", cardRecord(ware.cid)}};
}

// Callers change the stock and take payment first, so the balances and wares sent here are the new
// ones.
Record shopReply(Call& call) {
    const SecretShop& shop = call.player.state<SecretShop>();
    const Player& player = call.player;
    return {{"user",
             {{"diamond", player.diamonds},
              {"essence", player.essence},
              {"remain_time", std::max<Time>(shop.renewAt - call.world.now, 0)},
              {"refresh_num", refreshesLeft(call)},
              {"refresh_diamond", REFRESH_PRICE}}},
            {"shop", listOf(shop.wares, wareRecord)},
            {"user_info", call.userInfo()}};
}

// Stock is renewed only when somebody looks. The next period runs from that look: stock due at
// 10:00 but listed at 11:30 lasts until 13:30.
Record shopList(Call& call) {
    SecretShop& shop = call.player.state<SecretShop>();
    if (call.world.now >= shop.renewAt) {
        restock(call);
        shop.renewAt = call.world.now + SHOP_RENEWAL;
    }
    return shopReply(call);
}

// `renewAt` stays as it was, so a paid stock is still replaced at the time already shown.
Record refreshShop(Call& call) {
    require(refreshesLeft(call) > 0, "There are no more refreshes today.");
    call.player.spend(Gain::diamonds(REFRESH_PRICE));
    call.player.count("shop_refreshes");
    restock(call);
    return shopReply(call);
}

Record exchange(Call& call) {
    std::vector<Ware>& wares = call.player.state<SecretShop>().wares;
    const auto ware = std::ranges::find(wares, call.number("shop_id"), &Ware::id);
    require(ware != wares.end(), "Somebody was quicker: that is gone.");
    call.player.spend(Gain::essence(essencePrice(*ware)));
    call.player.grant(ware->type == SHOP_PIECES ? Gain::fragments(ware->cid, PIECES) : Gain::card(ware->cid));
    // Must come last, because price and grant read the ware through this iterator. The place stays
    // empty until the next restock.
    wares.erase(ware);
    return {{"user_info", call.userInfo()}};
}

// The usual badge value; the reply to a summon sends one more than this.
Record freeDrawBadge(Call& call) {
    return {{"shop_num", hasFreeDraw(call) ? 1 : 0}};
}

// On a new day the stored counts are dropped, so a reload lists base prices again instead of
// yesterday's raised ones.
const Feature MALL = Feature()
                         .command("mall/mall_list", mallList)
                         .command("mall/lucky_card", summon)
                         .command("mall/buy_item", buyGoods)
                         .command("shop/shop_list", shopList)
                         .command("shop/manually_refresh", refreshShop)
                         .command("shop/exchange_goods", exchange)
                         .userInfo(freeDrawBadge)
                         .newDay([](Call& call) { call.player.state<MallVisit>().boughtBefore.clear(); });

}  // namespace
}  // namespace practice
