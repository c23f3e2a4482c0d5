// How NativeCache takes in a reply's `user_info`. The order matters: observers run between the steps.

#include "Helper/NativeCache.h"
#include "engine/base/Notifications.h"
#include "engine/data/Settings.h"

namespace tarnox {
namespace {

// Used when the key is present but holds no number. An absent key keeps the maximum already known.
constexpr int DEFAULT_POWER_MAX = 36;
constexpr int DEFAULT_STRENGTH_MAX = 72;

}  // namespace

/// Copies one member of `user_info` to a field or through a setter. An absent member changes nothing.
class NativeCache::Reader {
public:
    // Holds references only, so a reader must not outlive the call of `setUserInfo` that made it.
    Reader(NativeCache& cache, const Dictionary& info) : info(info), cache_(cache) {}

    // Writes the field directly, so nothing is posted or sent.
    void operator()(std::string_view key, int& field, int unlessNumber = 0) const {
        if (info.has(key)) field = info.getInt(key, unlessNumber);
    }
    void operator()(std::string_view key, bool& field) const {
        if (info.has(key)) field = isSet(key);
    }
    // The field's present value serves as the fallback, which is why this overload needs no check
    // for the key.
    void operator()(std::string_view key, std::string& field) const { field = info.getString(key, field); }
    // Runs the setter with all its notifications, so observers are called while later members are
    // still unread.
    void operator()(std::string_view key, void (NativeCache::*setter)(int)) const {
        if (info.has(key)) (cache_.*setter)(info.getInt(key));
    }

    // Accepts a flag sent as a boolean or as a number: the number's test against 0 is the fallback
    // for `getBool`, so both true and 1 count as set.
    bool isSet(std::string_view key) const { return info.getBool(key, info.getInt(key) != 0); }

    const Dictionary& info;

private:
    NativeCache& cache_;
};

// Currencies, level and progress are stored before the badges post, so badge observers already see
// them. The holdings and the kept record come later: during those notifications `getCardNum` and
// `getUserInfo` still give the previous values. The closing post is the first moment at which
// everything is new.
void NativeCache::setUserInfo(const Dictionary& info) {
    const Reader read(*this, info);
    readWealth(read);
    if (const auto status = info.findDictionary("user_status_values")) readStatus(*status);
    if (const auto gift = info.findDictionary("login_gift")) setMainLoginGiftDIc(gift);
    // Read without the old tip as a fallback, so a tip does not outlast a reply that leaves it
    // out.
    dayTaskTip_ = info.getString("routine_name");
    readBadges(read);
    readHoldings(read);
    // The clone keeps later calls of `writeBack` from changing the caller's reply.
    userInfo_ = info.clone();
    Notifications::post("USERDATASYNC");
}

// Fields are filled directly, since `setGold` and its like would each post halfway through and
// write to the record that is about to be replaced.
void NativeCache::readWealth(const Reader& read) {
    read("user_gold", gold_);
    read("user_diamond", diamond_);
    read("user_goddess", goddess_);
    read("user_prick", prick_);
    read("user_essence", essence_);
    read("user_angel", angel_);
    read("user_nickname", nickname_);
    read("user_camp", camp_);
    read("user_exp", exp_);
    read("user_level", level_);
    // Must follow the reading of the level, which `isOpenTrusteeship` compares. With the initial
    // threshold of 10, level 9 turns the setting off, while level 10 leaves the player's choice
    // alone.
    if (read.info.has("user_level") && !isOpenTrusteeship()) Settings::setBool("TRUSTEESHIP_BATTLE", false);
    read("user_vip_level", vipLevel_);
    read("user_power", power_);
    read("user_strength", strength_);
    read("ap_num", apNum_);
    read("bp_num", bpNum_);
    read("ap_small_num", smallApNum_);
    read("bp_small_num", smallBpNum_);
    read("ap_price", apPrice_);
    read("bp_price", bpPrice_);
    read("ap_point", apPoint_);
    read("bp_point", bpPoint_);
    read("ap_small_point", smallApPoint_);
    read("bp_small_point", smallBpPoint_);
}

// A status replaces the progress as a whole; its keys are not checked one by one. The fields are
// assigned directly because their setters would report the values straight back to the server.
// `setUserProcess` is used because it only writes a setting.
void NativeCache::readStatus(const Dictionary& status) {
    setUserProcess(status.getInt("user_process"));
    guide_ = status.getInt("guide");
    guideStep_ = status.getInt("guide_step");
    selectedMap_ = status.getInt("selected_map");
    showChapter_ = status.getInt("show_chapter");
    stageDialogStep_ = status.getInt("stage_dialog_step");
}

void NativeCache::readBadges(const Reader& read) {
    read("user_sacrifice_num", &NativeCache::setSacrificeCount);
    read("bag_debris_num", &NativeCache::setBagDebrisCount);
    read("user_apply_count", &NativeCache::setFriendApplyCount);
    if (const int gifts = read.info.getInt("user_welfare_count")) setFriendRewardCount(gifts);
    // Spelled out because the reader's setter overload takes only setters of an `int`.
    if (read.info.has("card_new")) setHasNewCard(read.isSet("card_new"));
    read("card_null", &NativeCache::setCardNestCount);
    read("shop_num", &NativeCache::setDrawCardCount);
    read("mail_num", &NativeCache::setMailCount);
    read("report_num", &NativeCache::setReportCount);
    read("task_num", &NativeCache::setAchieveCount);
    read("user_power_max", powerMax_, DEFAULT_POWER_MAX);
    read("user_strength_max", strengthMax_, DEFAULT_STRENGTH_MAX);
    read("level_count", levelGiftCount_);
    read("level_num", &NativeCache::setLevelGiftNum);
    read("vip_count", vipGiftCount_);
    read("vip_num", &NativeCache::setVipGiftNum);
    read("login_count", loginGiftCount_);
    // Stored without the badge's own notification; the "USERDATASYNC" at the end of `setUserInfo`
    // covers it.
    read("login_num", loginGiftNum_);
    read("acty_count", actyGiftCount_);
    read("acty_num", actyGiftNum_);
    read("user_id", uid_);
    read("evolve_num", &NativeCache::setEvolveNum);
    read("variation_num", &NativeCache::setVariationNum);
    read("user_sacrifice_show", sacrificeShown_);
    read("user_resolve_lock", resolveLock_);
    read("user_variation_lock", variationLock_);
    read("user_resolve_tips", resolveTips_);
    read("user_variation_tips", variationTips_);
    read("user_activity_tips", &NativeCache::setActivityNum);
}

void NativeCache::readHoldings(const Reader& read) {
    // Avoids `setMapPid`, which would send the area back to the server.
    read("user_map_pid", mapPid_);
    read("user_guild_id", guildId_);
    read("user_guild_lock", guildLock_);
    read("ap_buy_num", apBuyNum_);
    read("bp_buy_num", bpBuyNum_);
    read("card_num", cardNum_);
    read("card_count", cardCount_);
    read("king_num", kingNum_);
    read("hero_num", heroNum_);
    read("magic_num", magicNum_);
    read("user_king_name", kingName_);
    read("user_color", color_);
    read("user_icon", icon_);
    // The reader has no overload for `float`, so the check for the key is made here.
    if (read.info.has("exp_percent")) expPercent_ = read.info.getFloat("exp_percent");
    read("user_activity_type", activityType_);
    // This is a level, not a switch: `isOpenTrusteeship` compares the player's level with it.
    read("user_auto_battle", trusteeshipLevel_);
}

}  // namespace tarnox
