/*
 * Carries out the setters of the player's state that do more than store. Most of them change the
 * field, and for some keys the kept `user_info` record too, and then post a notification, so an
 * observer that reads back through the getters finds the new value. The progress and potion
 * setters send a request instead, with no spinner and no callbacks. The badge sums are built in
 * two stages, which fixes the order of the calls in their setters. A logout notice leads, after a
 * short delay, back to the first scene.
 */
#include "Helper/NativeCache.h"

#include <algorithm>

#include "Helper/CUAdapter.h"
#include "Helper/LoadingLayer.h"
#include "Helper/NetConnect.h"
#include "Helper/Seams.h"
#include "engine/action/Scheduler.h"
#include "engine/base/Notifications.h"
#include "engine/base/Numbers.h"
#include "engine/data/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace tarnox {
namespace {

constexpr std::string_view SYNC = "USERDATASYNC";
// Counted in bytes, which is how `substr` cuts.
constexpr std::size_t MAX_DEVICE_ID = 79;
constexpr int FIRST_GUIDE = 1;
constexpr int PROCESS_TUTORIAL_DONE = 2;
constexpr float LOGOUT_DELAY = 0.2f;

// The field must change before the post, because observers run inside `post` and read the getters.
// `T` is deduced from both the field and the value, so the two must have the same type.
template <class T>
void storeAndPost(T& field, T value, std::string_view notification) {
    field = value;
    Notifications::post(notification);
}

void reportStatus(const Dictionary& values) {
    NetConnect::requestHttp(apiRequest("user", "update_user_status", values));
}

void storeAndReport(int& field, int value, std::string_view key) {
    field = value;
    reportStatus({{key, value}});
}

// The type travels as text and the gauge as a number: a small AP potion at strength 30 sends "7"
// and 30. The number of potions left is not part of the request.
void reportPotion(PotionType type, int gauge) {
    NetConnect::requestHttp(
        apiRequest("bag", "quick_use_potion", {{"potion_type", std::to_string(type)}, {"potion_value", gauge}}));
}

}  // namespace

NativeCache* NativeCache::sharedNativeCache() {
    // Its first reference is never given up.
    static auto* instance = new NativeCache();
    return instance;
}

// One registration serves the whole run, since the single instance is never destroyed and so never
// has to stop observing.
NativeCache::NativeCache() {
    Notifications::observe("SDK_LOGOUT_SUCCESS", {this, &NativeCache::scheduleLogout});
}

// Looks for the spinner by its tag among the running scene's children. With no scene there can be
// no spinner to wait for, so the flag is cleared.
void NativeCache::unLock() {
    const Scene* scene = runningScene();
    if (!scene || !scene->getChildByTag(LoadingLayer::TAG)) clearLock();
}

// A host that reports no id leaves an empty string here, not the previous id.
void NativeCache::setDevice() {
    device_ = CUAdapter::getDevice().value_or("").substr(0, MAX_DEVICE_ID);
}

// Keeps the record behind `getUserInfo` in step with the fields. Before the first `user_info`
// there is no record, and the value lives in the field alone.
void NativeCache::writeBack(std::string_view key, int value) {
    if (userInfo_) userInfo_->set(key, value);
}

// ---- Currencies, level and gauges ----

void NativeCache::setGold(int total) {
    // The record is written before the post, so an observer sees the same total whether it reads
    // `getGold` or `getUserInfo`.
    writeBack("user_gold", total);
    storeAndPost(gold_, total, SYNC);
}

void NativeCache::setDiamond(int total) {
    writeBack("user_diamond", total);
    storeAndPost(diamond_, total, SYNC);
}

void NativeCache::setGoddess(int total) {
    storeAndPost(goddess_, total, SYNC);
}

void NativeCache::setPrick(int total) {
    storeAndPost(prick_, total, SYNC);
}

void NativeCache::setEssence(int total) {
    storeAndPost(essence_, total, SYNC);
}

void NativeCache::setAngel(int total) {
    storeAndPost(angel_, total, SYNC);
}

void NativeCache::setLevel(int level) {
    writeBack("user_level", level);
    storeAndPost(level_, level, SYNC);
}

void NativeCache::setExp(int total) {
    writeBack("user_exp", total);
    exp_ = total;
}

void NativeCache::setStrength(int value) {
    setGauge(strength_, value, "user_strength", POTION_AP);
}

void NativeCache::setPower(int value) {
    setGauge(power_, value, "user_power", POTION_BP);
}

// Zero is a valid gauge and is stored; only a value below it asks for a refill. For example,
// `setPower(-1)` posts "SYNC_POP" with type 5 and leaves both the field and the record alone. No
// upper limit is applied, so a value above the maximum is kept.
void NativeCache::setGauge(int& gauge, int value, std::string_view key, PotionType refill) {
    if (value < 0) {
        Notifications::post("SYNC_POP", {{"type", refill}});
        return;
    }
    writeBack(key, value);
    storeAndPost(gauge, value, SYNC);
}

// ---- Potions ----

void NativeCache::setApNum(int count) {
    // The report carries `strength_`, not the count. A caller that wants the restored gauge
    // reported must therefore call `setStrength` before this. The same holds for the other three
    // potion setters and their gauges.
    apNum_ = count;
    writeBack("ap_num", count);
    reportPotion(POTION_AP, strength_);
}

void NativeCache::setBpNum(int count) {
    bpNum_ = count;
    writeBack("bp_num", count);
    reportPotion(POTION_BP, power_);
}

void NativeCache::setSApNum(int count) {
    smallApNum_ = count;
    writeBack("ap_small_num", count);
    reportPotion(POTION_SMALL_AP, strength_);
}

void NativeCache::setSBpNum(int count) {
    smallBpNum_ = count;
    writeBack("bp_small_num", count);
    reportPotion(POTION_SMALL_BP, power_);
}

// ---- Badges ----

void NativeCache::setSacrificeCount(int count) {
    storeAndPost(sacrificeCount_, count, "MESSAGE_SACRIFICE");
}

void NativeCache::setBagDebrisCount(int count) {
    storeAndPost(bagDebrisCount_, count, "MESSAGE_BAGDEBRIS");
}

void NativeCache::setAchieveCount(int count) {
    storeAndPost(achieveCount_, count, "MESSAGE_ACHIEVE");
}

void NativeCache::setCardNestCount(int count) {
    storeAndPost(cardNestCount_, count, "MESSAGE_CARDNEST");
}

void NativeCache::setDrawCardCount(int count) {
    storeAndPost(drawCardCount_, count, "MESSAGE_DRAWCARD");
}

void NativeCache::setHasNewCard(bool hasNew) {
    storeAndPost(hasNewCard_, hasNew, "MESSAGE_NEWCARD");
}

void NativeCache::setEvolveNum(int count) {
    // Shares its notification with `setVariationNum`, so one observer can follow
    // `getEvolveAndVariationNum`, which adds the two up on demand.
    storeAndPost(evolveNum_, count, "MESSAGE_STRENGTHEN");
}

void NativeCache::setVariationNum(int count) {
    storeAndPost(variationNum_, count, "MESSAGE_STRENGTHEN");
}

int NativeCache::getEvolveAndVariationNum() const {
    return addSaturating(evolveNum_, variationNum_);
}

void NativeCache::setActivityNum(int count) {
    storeAndPost(activityNum_, count, "MESSAGE_ACTIVITY_SUM");
}

void NativeCache::setActivityOneNum(int count) {
    storeAndPost(activityOneNum_, count, "MESSAGE_ACTIVITY_ONE");
}

void NativeCache::setActivityTwoNum(int count) {
    storeAndPost(activityTwoNum_, count, "MESSAGE_ACTIVITY_TWO");
}

// The order matters: the friend sum must be fresh before the system sum, which adds the two
// partial sums and not the four counts. With 2 applications, 3 rewards, 4 mails and 1 report, the
// partial sums are 5 and 5 and the system sum is 10. Swapping the last two calls would add the old
// friend sum.
void NativeCache::setFriendApplyCount(int count) {
    storeAndPost(friendApplyCount_, count, "MESSAGE_FRIENDAPPLY");
    setFriendAllBubbleCount();
    setSystemBubbleCount();
}

void NativeCache::setFriendRewardCount(int count) {
    storeAndPost(friendRewardCount_, count, "MESSAGE_FRIENDREWARD");
    setFriendAllBubbleCount();
    setSystemBubbleCount();
}

void NativeCache::setMailCount(int count) {
    storeAndPost(mailCount_, count, "MESSAGE_MAIL");
    setMailAndReportCount();
    setSystemBubbleCount();
}

// Works like the friend setters: the mail sum first, then the system sum built on it.
void NativeCache::setReportCount(int count) {
    storeAndPost(reportCount_, count, "MESSAGE_REPORT");
    setMailAndReportCount();
    setSystemBubbleCount();
}

void NativeCache::setFriendAllBubbleCount() {
    storeAndPost(friendTotal_, addSaturating(friendApplyCount_, friendRewardCount_), "MESSAGE_FRIENDALLBUBBLE");
}

void NativeCache::setMailAndReportCount() {
    storeAndPost(mailTotal_, addSaturating(mailCount_, reportCount_), "MESSAGE_MAIL_REPORT");
}

void NativeCache::setSystemBubbleCount() {
    storeAndPost(systemTotal_, addSaturating(friendTotal_, mailTotal_), "MESSAGE_SYSTEMBUBBLE");
}

// ---- Gifts ----

void NativeCache::setLevelGiftNum(int count) {
    storeAndPost(levelGiftNum_, count, "MESSAGE_LEVELGIFT");
}

void NativeCache::setVipGiftNum(int count) {
    storeAndPost(vipGiftNum_, count, "MESSAGE_VIPGIFT");
}

void NativeCache::setLoginGiftNum(int count) {
    storeAndPost(loginGiftNum_, count, "MESSAGE_LOGINGIFT");
    // The second post reaches the observers that refresh on the general sync and do not listen for
    // this badge.
    Notifications::post(SYNC);
}

void NativeCache::setActyGiftNum(int count) {
    storeAndPost(actyGiftNum_, count, "MESSAGE_ACTYGIFT");
    Notifications::post(SYNC);
}

int NativeCache::getLevelVipGiftNum() const {
    return addSaturating(levelGiftNum_, vipGiftNum_);
}

int NativeCache::getLoginActyGiftNum() const {
    return addSaturating(loginGiftNum_, actyGiftNum_);
}

int NativeCache::getLoginActyGiftCount() const {
    return addSaturating(loginGiftCount_, actyGiftCount_);
}

// ---- Progress ----

void NativeCache::setGuide(int finished) {
    // Finishing guide 1 moves the stage to 2 before the report is built, so the report already
    // carries it. The stage sent is capped at 2: a local stage of 3 goes out as 2, while a stage
    // of 1 stays 1.
    guide_ = finished;
    if (finished == FIRST_GUIDE) process_ = PROCESS_TUTORIAL_DONE;
    reportStatus({{"guide", finished}, {"user_process", std::min(process_, PROCESS_TUTORIAL_DONE)}, {"guide_step", 0}});
}

void NativeCache::setGuideStep(int step) {
    storeAndReport(guideStep_, step, "guide_step");
}

void NativeCache::setSelectedMap(int map) {
    storeAndReport(selectedMap_, map, "selected_map");
}

void NativeCache::setShowChapter(int chapter) {
    storeAndReport(showChapter_, chapter, "show_chapter");
}

void NativeCache::setStageDialogStep(int step) {
    storeAndReport(stageDialogStep_, step, "stage_dialog_step");
}

void NativeCache::setMapPid(int area) {
    storeAndReport(mapPid_, area, "user_map_pid");
}

// Unlike its neighbours this sends nothing to the server; `readStatus` calls it with what the
// server has just sent.
void NativeCache::setUserProcess(int stage) {
    process_ = stage;
    Settings::setInt("USER_PROCESS", stage);
}

// ---- Logout ----

void NativeCache::scheduleLogout() {
    // The delay lets the notification finish before any scene is torn down, as `logout` removes
    // scenes whose nodes may be observers themselves.
    Director::shared().getScheduler().scheduleOnce({this, &NativeCache::logout}, LOGOUT_DELAY);
}

// Popping first leaves just the root scene, which the intro scene then replaces; if there is none,
// the root stays. The textures are dropped after the change of scenes, and a running guide is
// ended last.
void NativeCache::logout() {
    Director::shared().popToRootScene();
    if (Scene* splash = Seams::introScene()) Director::shared().replaceScene(splash);
    TextureCache::removeAll();
    if (Seams::isGuide()) Seams::endGuide();
}

}  // namespace tarnox
