#pragma once

#include <optional>

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"

namespace tarnox {

/// The download channel that the host reports.
enum PLATFORMS {
    PLATFORM_NONE,  ///< No channel SDK: the player logs in with the device id.
    PLATFORM_SDK,
    PLATFORM_PP,
    PLATFORM_91,
    PLATFORM_UC,
    PLATFORM_TBT,
    PLATFORM_KY,
    PLATFORM_BASE_CHANNEL,
};

/// The potions, as the server numbers them. The first two are also the "type" in the data of "SYNC_POP".
enum PotionType { POTION_AP = 4, POTION_BP = 5, POTION_SMALL_AP = 7, POTION_SMALL_BP = 8 };

/// The player's state as the server last told it. Screens read it here and keep no copies.
///
/// A setter defined in this header only stores. The others post or send as their group says, also when the value
/// stays the same.
class NativeCache : public Object {
public:
    static NativeCache* sharedNativeCache();

    /// Applies a reply's `user_info` and keeps it; "USERDATASYNC" follows the badges' notifications.
    void setUserInfo(const Dictionary& info);
    /// The kept record itself, for the keys that have no getter; empty before the first.
    Dictionary getUserInfo() const { return userInfo_.value_or(Dictionary()); }

    // The busy flag keeps a second tap from starting a second action.

    /// True when it was already set, and the tap must be ignored; otherwise sets it.
    bool Lock() { return std::exchange(busy_, true); }
    /// Clears it, unless the loading spinner is up: then the reply will.
    void unLock();
    void clearLock() { busy_ = false; }
    bool isLocked() const { return busy_; }

    // Who is playing.

    /// Asks the host for the device id.
    void setDevice();
    const std::string& getDevice() const { return device_; }
    /// One of `PLATFORMS`.
    int getPlatform() const { return platform_; }
    void setPlatform(int code) { platform_ = code; }
    int getUid() const { return uid_; }
    const std::string& getNickname() const { return nickname_; }
    int getCamp() const { return camp_; }
    /// The id of the player's guild, or 0.
    int getGuidId() const { return guildId_; }
    int getGuildLock() const { return guildLock_; }
    int getVipLevel() const { return vipLevel_; }
    void setVipLevel(int level) { vipLevel_ = level; }
    const std::string& getUserKingName() const { return kingName_; }
    void setUserKingName(std::string_view name) { kingName_ = name; }
    const std::string& getUserIcon() const { return icon_; }
    void setUserIcon(std::string_view name) { icon_ = name; }
    int getUserColor() const { return color_; }
    void setUserColor(int code) { color_ = code; }

    // Currencies, level and gauges. All but `setExp` post "USERDATASYNC".

    int getGold() const { return gold_; }
    void setGold(int total);
    int getDiamond() const { return diamond_; }
    void setDiamond(int total);
    int getGoddess() const { return goddess_; }
    void setGoddess(int total);
    int getPrick() const { return prick_; }
    void setPrick(int total);
    int getEssence() const { return essence_; }
    void setEssence(int total);
    int getAngel() const { return angel_; }
    void setAngel(int total);
    int getLevel() const { return level_; }
    void setLevel(int level);
    int getExp() const { return exp_; }
    void setExp(int total);
    /// The share of this level's experience that is reached, from 0 to 1.
    float getExpPercent() const { return expPercent_; }
    void setExpPercent(float share) { expPercent_ = share; }
    int getStrength() const { return strength_; }
    int getPower() const { return power_; }
    /// A negative value says that the gauge is short: it stays as it is, and "SYNC_POP" asks for the refill dialog.
    void setStrength(int value);
    void setPower(int value);
    int getStrengthMax() const { return strengthMax_; }
    void setStrengthMax(int value) { strengthMax_ = value; }
    int getPowerMax() const { return powerMax_; }
    void setPowerMax(int value) { powerMax_ = value; }

    // Potions for strength (AP) and power (BP); S stands for small. Setting a count tells the server of a quick use,
    // with the gauge as it is at that moment.

    int getApNum() const { return apNum_; }
    void setApNum(int count);
    int getBpNum() const { return bpNum_; }
    void setBpNum(int count);
    int getSApNum() const { return smallApNum_; }
    void setSApNum(int count);
    int getSBpNum() const { return smallBpNum_; }
    void setSBpNum(int count);

    // What one potion or purchase restores, what a purchase costs in diamonds, and how many are still allowed.

    int getApPoint() const { return apPoint_; }
    void setApPoint(int points) { apPoint_ = points; }
    int getBpPoint() const { return bpPoint_; }
    void setBpPoint(int points) { bpPoint_ = points; }
    int getSApPoint() const { return smallApPoint_; }
    void setSApPoint(int points) { smallApPoint_ = points; }
    int getSBpPoint() const { return smallBpPoint_; }
    void setSBpPoint(int points) { smallBpPoint_ = points; }
    int getApPrice() const { return apPrice_; }
    int getBpPrice() const { return bpPrice_; }
    int getApBuyNum() const { return apBuyNum_; }
    void setApBuyNum(int count) { apBuyNum_ = count; }
    int getBpBuyNum() const { return bpBuyNum_; }
    void setBpBuyNum(int count) { bpBuyNum_ = count; }

    // Cards: how many are owned (CardNum) and fit (CardCount), the growth materials, and the locks on growth.

    int getCardNum() const { return cardNum_; }
    void setCardNum(int count) { cardNum_ = count; }
    int getCardCount() const { return cardCount_; }
    void setCardCount(int count) { cardCount_ = count; }
    int getKingNum() const { return kingNum_; }
    void setKingNum(int count) { kingNum_ = count; }
    int getHeroNum() const { return heroNum_; }
    void setHeroNum(int count) { heroNum_ = count; }
    int getMagicNum() const { return magicNum_; }
    void setMagicNum(int count) { magicNum_ = count; }
    bool getIsResolveLock() const { return resolveLock_; }
    void setIsResolveLock(bool locked) { resolveLock_ = locked; }
    bool getIsVariationLock() const { return variationLock_; }
    void setIsVariationLock(bool locked) { variationLock_ = locked; }
    const std::string& getResolveTips() const { return resolveTips_; }
    const std::string& getVariationTips() const { return variationTips_; }

    // Badges. Each setter posts its "MESSAGE_" notification, then those of the sums that it is part of.

    int getSacrificeCount() const { return sacrificeCount_; }
    void setSacrificeCount(int count);
    int getBagDebrisCount() const { return bagDebrisCount_; }
    void setBagDebrisCount(int count);
    int getAchieveCount() const { return achieveCount_; }
    void setAchieveCount(int count);
    int getCardNestCount() const { return cardNestCount_; }
    void setCardNestCount(int count);
    int getDrawCardCount() const { return drawCardCount_; }
    void setDrawCardCount(int count);
    bool getHasNewCard() const { return hasNewCard_; }
    void setHasNewCard(bool hasNew);
    int getEvolveNum() const { return evolveNum_; }
    void setEvolveNum(int count);
    int getVariationNum() const { return variationNum_; }
    void setVariationNum(int count);
    int getEvolveAndVariationNum() const;
    int getActivityNum() const { return activityNum_; }
    void setActivityNum(int count);
    int getActivityOneNum() const { return activityOneNum_; }
    void setActivityOneNum(int count);
    int getActivityTwoNum() const { return activityTwoNum_; }
    void setActivityTwoNum(int count);
    int getFriendApplyCount() const { return friendApplyCount_; }
    void setFriendApplyCount(int count);
    int getFriendRewardCount() const { return friendRewardCount_; }
    void setFriendRewardCount(int count);
    int getMailCount() const { return mailCount_; }
    void setMailCount(int count);
    int getReportCount() const { return reportCount_; }
    void setReportCount(int count);

    // The sums behind the system menu's badges; each setter adds up afresh.

    int getFriendAllBubbleCount() const { return friendTotal_; }
    void setFriendAllBubbleCount();
    int getMailAndReportCount() const { return mailTotal_; }
    void setMailAndReportCount();
    int getSystemBubbleCount() const { return systemTotal_; }
    void setSystemBubbleCount();

    // Gifts: a Num can be claimed now and is a badge; a Count is how many there are.

    int getLevelGiftNum() const { return levelGiftNum_; }
    void setLevelGiftNum(int count);
    int getVipGiftNum() const { return vipGiftNum_; }
    void setVipGiftNum(int count);
    int getLoginGiftNum() const { return loginGiftNum_; }
    void setLoginGiftNum(int count);
    int getActyGiftNum() const { return actyGiftNum_; }
    void setActyGiftNum(int count);
    int getLevelVipGiftNum() const;
    int getLoginActyGiftNum() const;
    int getLoginActyGiftCount() const;
    int getLevelGiftCount() const { return levelGiftCount_; }
    void setLevelGiftCount(int count) { levelGiftCount_ = count; }
    int getVipGiftCount() const { return vipGiftCount_; }
    void setVipGiftCount(int count) { vipGiftCount_ = count; }
    int getLoginGiftCount() const { return loginGiftCount_; }
    void setLoginGiftCount(int count) { loginGiftCount_ = count; }

    // What the home hub shows.

    const std::optional<Dictionary>& getMainLoginGiftDIc() const { return loginGift_; }
    void setMainLoginGiftDIc(const std::optional<Dictionary>& gift) { loginGift_ = gift; }
    bool getUserSacrificeShow() const { return sacrificeShown_; }
    int getUserActivityType() const { return activityType_; }
    void setUserActivityType(int type) { activityType_ = type; }
    const std::string& getDayTaskTip() const { return dayTaskTip_; }
    void setDayTaskTip(std::string_view tip) { dayTaskTip_ = tip; }

    // Progress. These setters tell the server, and wait for no answer.

    int getGuide() const { return guide_; }
    /// Sets the number of guides finished. Finishing the first ends the tutorial stage of `getUserProcess`.
    void setGuide(int finished);
    int getGuideStep() const { return guideStep_; }
    void setGuideStep(int step);
    int getSelectedMap() const { return selectedMap_; }
    void setSelectedMap(int map);
    int getShowChapter() const { return showChapter_; }
    void setShowChapter(int chapter);
    int getStageDialogStep() const { return stageDialogStep_; }
    void setStageDialogStep(int step);
    int getMapPid() const { return mapPid_; }
    void setMapPid(int area);

    /// 0 before the opening story, 1 during the tutorial, 2 or more after it.
    int getUserProcess() const { return process_; }
    /// Also writes the setting "USER_PROCESS".
    void setUserProcess(int stage);

    /// The level that unlocks auto battle.
    int getTrusteeshipLevel() const { return trusteeshipLevel_; }
    bool isOpenTrusteeship() const { return level_ >= trusteeshipLevel_; }

private:
    class Reader;

    NativeCache();

    void readWealth(const Reader& read);
    void readStatus(const Dictionary& status);
    void readBadges(const Reader& read);
    void readHoldings(const Reader& read);
    void writeBack(std::string_view key, int value);
    void setGauge(int& gauge, int value, std::string_view key, PotionType refill);
    void scheduleLogout();
    void logout();

    std::optional<Dictionary> userInfo_;
    bool busy_ = false;

    std::string device_, nickname_, kingName_, icon_;
    int platform_ = PLATFORM_NONE;
    int uid_ = 0, camp_ = 0, guildId_ = 0, guildLock_ = 0, vipLevel_ = 0, color_ = 0;

    int gold_ = 0, diamond_ = 0, goddess_ = 0, prick_ = 0, essence_ = 0, angel_ = 0;
    int level_ = 0, exp_ = 0;
    float expPercent_ = 0;
    int strength_ = 0, strengthMax_ = 0, power_ = 0, powerMax_ = 0;

    int apNum_ = 0, smallApNum_ = 0, apPoint_ = 0, smallApPoint_ = 0, apPrice_ = 0, apBuyNum_ = 0;
    int bpNum_ = 0, smallBpNum_ = 0, bpPoint_ = 0, smallBpPoint_ = 0, bpPrice_ = 0, bpBuyNum_ = 0;

    int cardNum_ = 0, cardCount_ = 0, kingNum_ = 0, heroNum_ = 0, magicNum_ = 0;
    bool resolveLock_ = false, variationLock_ = false;
    std::string resolveTips_, variationTips_;

    int sacrificeCount_ = 0, bagDebrisCount_ = 0, achieveCount_ = 0, cardNestCount_ = 0, drawCardCount_ = 0;
    bool hasNewCard_ = false;
    int evolveNum_ = 0, variationNum_ = 0, activityNum_ = 0, activityOneNum_ = 0, activityTwoNum_ = 0;
    int friendApplyCount_ = 0, friendRewardCount_ = 0, mailCount_ = 0, reportCount_ = 0;
    int friendTotal_ = 0, mailTotal_ = 0, systemTotal_ = 0;

    int levelGiftNum_ = 0, vipGiftNum_ = 0, loginGiftNum_ = 0, actyGiftNum_ = 0;
    int levelGiftCount_ = 0, vipGiftCount_ = 0, loginGiftCount_ = 0, actyGiftCount_ = 0;

    std::optional<Dictionary> loginGift_;
    bool sacrificeShown_ = false;
    int activityType_ = 0;
    std::string dayTaskTip_;

    int process_ = 0, guide_ = 0, guideStep_ = 0, selectedMap_ = 0, showChapter_ = 0, stageDialogStep_ = 0, mapPid_ = 0;
    int trusteeshipLevel_ = 10;
};

/// Short for `*NativeCache::sharedNativeCache()`: `playerState().getGold()`.
inline NativeCache& playerState() {
    return *NativeCache::sharedNativeCache();
}

}  // namespace tarnox
