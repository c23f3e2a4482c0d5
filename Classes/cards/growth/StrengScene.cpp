/*
 * Runs the growth hub, or a single-card growth screen when it is opened with a choice, and holds
 * the store that either form fills. In the hub an entry sends a request, and the reply clears the
 * old choices, passes its cards through the store and opens the next screen. A weak static
 * reference to the latest scene makes that store reachable through currentStore().
 */
#include "cards/growth/StrengScene.h"

#include "cards/choice/SelectCardLayer.h"
#include "cards/growth/EvolveCardlayer.h"
#include "cards/growth/GrowthStore.h"
#include "cards/growth/StrengButtomInfo.h"
#include "engine/render/TextureCache.h"
#include "widget/CUItemButton.h"
#include "widget/Information.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

using EntryMode = GrowthStore::EntryMode;

constexpr int BACK_PRIORITY = -2;
constexpr int VARIATION_GUIDE = 4;
constexpr int RESOLVE_GUIDE = 5;

WeakRef<StrengScene> instance;

Node* addBadge(Node& entry) {
    return place(entry, Information::create("!"), {.at = entry.at(0.23, 0.78), .z = 1});
}

}  // namespace

Scene* StrengScene::scene() {
    return Scene::create(create());
}

Scene* StrengScene::scene(bool isNormal, const Dictionary& choice) {
    return Scene::create(create(isNormal, choice));
}

StrengScene* StrengScene::create() {
    return make<StrengScene>();
}

StrengScene* StrengScene::create(bool isNormal, const Dictionary& choice) {
    return make<StrengScene>(isNormal, choice);
}

StrengScene* StrengScene::getInstance() {
    return instance;
}

GrowthStore* StrengScene::currentStore() {
    // Without a scene each call makes a new store, so what one caller writes into it is not seen
    // by the next.
    return getInstance() ? getInstance()->store_.get() : make<GrowthStore>(EntryMode::Hub);
}

bool StrengScene::init() {
    instance = this;
    store_ = make<GrowthStore>(EntryMode::Hub);
    const NativeCache& state = playerState();

    addSubPageFrame(*this, "Res/title/title_magichouse.png");
    strengthenBadge_ = addBadge(*addEntry(0, "Streng_card_streng", "Res/evo/evo_icon_evo", &StrengScene::cardEvole));
    variationBadge_ = addBadge(*addEntry(1, "Streng_card_evolve", "Res/evo/evo_icon_top", &StrengScene::cardTop,
                                         Lock{state.getIsVariationLock(), state.getVariationTips(), VARIATION_GUIDE}));
    addEntry(2, "Streng_card_resolve", "Res/evo/evo_icon_split", &StrengScene::cardSplit,
             Lock{state.getIsResolveLock(), state.getResolveTips(), RESOLVE_GUIDE});
    addEntry(3, "Streng_card_sale", "Res/evo/evo_icon_sell", &StrengScene::cardSale);
    bottomInfo_ = addChild(StrengButtomInfo::create());
    CUTools::backButton(this, {this, [] { Director::shared().popScene(); }}, BACK_PRIORITY);
    return true;
}

bool StrengScene::init(bool isNormal, const Dictionary& choice) {
    instance = this;
    store_ = make<GrowthStore>(isNormal ? EntryMode::EditorStrengthen : EntryMode::EditorVariation);
    // The instance and its store are set up before the layer is created, so currentStore() already
    // returns the filled store while that layer is being built.
    store_->choice().emplace(choice);
    addChild(EvolveCardlayer::create());
    return true;
}

Node* StrengScene::addEntry(int index, std::string_view key, std::string_view icon, void (StrengScene::*action)(),
                            const std::optional<Lock>& lock) {
    const std::string title = tr(key);
    const std::string subtitle = tr(format("%s_desc", key));
    CUItemButton* entry = nullptr;
    // A closed entry trades its action for a popup with the tip, and its icon for the "_lock"
    // picture. An open entry that came with a lock starts its guide instead, and one without a
    // lock does neither.
    if (lock && lock->closed) {
        entry = CUItemButton::createStreng({this, [tip = lock->tip] { CUPopupLayer::create(tip); }},
                                           "Res/common/common_list_item_main_entry_type_b.png",
                                           format("%s_lock.png", icon), title, subtitle);
    } else {
        entry = CUItemButton::createStreng({this, action}, format("%s.png", icon), title, subtitle);
        if (lock) Seams::executeGuide(this, lock->guide);
    }
    // Each entry sits 0.8 of an entry's height below the one before: with a height of 100, entry 2
    // is 160 below entry 0.
    return place(*this, entry, {.at = onScreen(0.5, 0.9) - entry->at(0, 0.8 * index), .scale = 0.9});
}

void StrengScene::onEnter() {
    // This runs again whenever the scene returns to the stage, so badges and totals are refreshed
    // after a pushed screen is popped. In the editor's form the badges and bottomInfo_ stay null,
    // hence the check.
    if (store_->isFromHub()) {
        Seams::executeGuide(this);
        strengthenBadge_->setVisible(playerState().getEvolveNum() != 0);
        variationBadge_->setVisible(playerState().getVariationNum() != 0);
        bottomInfo_->update(store_->getUserData());
    }
    TextureCache::removeUnused();
}

void StrengScene::onExit() {
    TextureCache::removeUnused();
}

// ---- Entries ----

void StrengScene::askForMainCards(bool variation) {
    // Strengthening and variation share one callback, which is not told which entry asked, so the
    // answer is kept in the store before the request goes out.
    store_->isVariation = variation;
    NetConnect::requestLoading(
        this, &StrengScene::onCompletedCallbackEvo,
        apiRequest("card", "user_evolve_card", {{"guide", "guide1"}, {"evolve_type", variation ? 1 : 0}}));
}

void StrengScene::cardSplit() {
    NetConnect::requestLoading(this, &StrengScene::onCompletedCallbackSplit, apiRequest("card", "user_resolve_card"));
}

void StrengScene::cardSale() {
    NetConnect::requestLoading(this, &StrengScene::onCompletedCallbackSell, apiRequest("card", "user_sale_card"));
}

void StrengScene::onCompletedCallbackEvo(Dictionary reply) {
    store_->clearChoices();
    store_->setCardInfo(reply.getDictionary("card_info"));
    Director::shared().pushScene(EvolveCardlayer::scene());
}

void StrengScene::completedCall(const Dictionary& reply, CardScreen type) {
    store_->clearChoices();
    const Dictionary cards = reply.getDictionary("card_info");
    SelectCardLayer::open(type, store_->choiceOf(cards.get("show_card"), cards.get("hidden_card")));
}

}  // namespace tarnox
