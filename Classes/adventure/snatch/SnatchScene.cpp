/*
 * Builds the relic list from one server reply and lays a SnatchLayer over it for the entry that
 * was tapped. Entries, tags and the selected index all refer to positions in the reply's
 * "artifact" array, so data_ has to be replaced before anything is rebuilt from it. Touch states
 * are saved when a detail opens and put back when it closes; a refresh discards them and falls
 * back on the locks.
 */
#include "adventure/snatch/SnatchScene.h"

#include "adventure/snatch/SnatchLayer.h"
#include "widget/CUItemButton.h"
#include "widget/Kit.h"
#include "widget/RowList.h"

namespace tarnox {
namespace {

constexpr int LIST_TAG = 1;
constexpr int BACK_PRIORITY = 1;
constexpr int SNATCH_GUIDE = 2;
constexpr double LIST_LEFT = 115;

WeakRef<SnatchScene> instance;

// Each name is followed by a space, the last one too; a record without skills gives an empty text.
std::string skillsText(const Dictionary& record) {
    std::string text;
    for (const Dictionary& skill : record.getRecords("skill")) text += skill.getString("name") + " ";
    return text;
}

}  // namespace

Scene* SnatchScene::scene(Dictionary data) {
    return Scene::create(create(data));
}

SnatchScene* SnatchScene::create(Dictionary data) {
    return make<SnatchScene>(data);
}

SnatchScene* SnatchScene::getInstance() {
    return instance;
}

SnatchScene::~SnatchScene() {
    // The check keeps an old scene that dies late from clearing the pointer of a newer one, whose
    // init has already replaced it.
    if (instance == this) instance = nullptr;
}

bool SnatchScene::init(Dictionary data) {
    instance = this;
    data_ = data;
    addSubPageFrame(*this, "Res/title/title_snatch.png");
    CUTools::backButton(this, {this, &SnatchScene::onBack}, BACK_PRIORITY);
    setupItemBtn();
    return true;
}

void SnatchScene::onEnter() {
    Seams::executeGuide(this, SNATCH_GUIDE);
}

Dictionary SnatchScene::getSelectedRecord() const {
    // The selection is a position, not an id: after a refresh it means whichever record now stands
    // at that index.
    return data_.getArrayItem("artifact", selected_);
}

void SnatchScene::setupItemBtn() {
    removeChild(list_);
    entries_.clear();
    savedStates_.clear();

    const ControlAction open{this, &SnatchScene::touchDownAction};
    int index = 0;
    for (const Dictionary& record : data_.getRecords("artifact")) {
        const int id = record.getInt("id");
        const std::string name = record.getString("name");
        // A locked relic with id 7 shows k7-2.png and its lock tips, an open one k7-1.png and its
        // "dvalue".
        CUItemButton* entry =
            record.getInt("is_lock") != 0
                ? CUItemButton::createSnatchDisabled(open, format("%s%d-2.png", "Res/snatch/k", id), name,
                                                     skillsText(record), record.getString("lock_tips"))
                : CUItemButton::createSnatchHighlighted(open, format("%s%d-1.png", "Res/snatch/k", id), name,
                                                        skillsText(record), record.getInt("dvalue"));
        // touchDownAction reads this tag back as the index into "artifact".
        entry->setTag(index++);
        entries_.emplace_back(entry);
    }
    list_ = RowList::create({0, visibleSize().height}, {.stillWhenAllFit = true});
    place(*this, list_.get(), {.at = Point(LIST_LEFT, 0), .tag = LIST_TAG})->setRows(entries_);
}

// ---- The detail ----

void SnatchScene::touchDownAction(Node* sender) {
    selected_ = sender->getTag();
    openDetail();
    // Saving must come before switching off; otherwise every state would be saved as false and
    // closing the detail would leave the list dead.
    saveEnableStatus();
    allEnable(false);
}

void SnatchScene::openDetail() {
    // The old detail goes first, so a refresh replaces it instead of stacking a second one.
    removeChildByTag(DETAIL_TAG);
    addChild(SnatchLayer::create(getSelectedRecord()), OVERLAY_Z, DETAIL_TAG);
}

void SnatchScene::onBack() {
    // With a detail open, back closes only that; the scene is popped on the next press.
    if (!getChildByTag(DETAIL_TAG)) return Director::shared().popScene();
    removeChildByTag(DETAIL_TAG);
    loadEnableStatus();
    // The list stays, so its back button must answer again.
    CUTools::enableBackButton(this);
}

void SnatchScene::allEnable(bool enabled) {
    for (const Ref<CUItemButton>& entry : entries_) entry->setTouchEnabled(enabled);
}

void SnatchScene::saveEnableStatus() {
    savedStates_.clear();
    for (const Ref<CUItemButton>& entry : entries_) savedStates_.push_back(entry->getTouchEnabled());
}

void SnatchScene::loadEnableStatus() {
    // A list rebuilt under the detail has no saved states: its locks tell them.
    const std::vector<Dictionary> records = data_.getRecords("artifact");
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        const bool enabled = index < savedStates_.size() ? savedStates_[index]
                             : index < records.size()    ? records[index].getInt("is_lock") == 0
                                                         : false;
        entries_[index]->setTouchEnabled(enabled);
    }
}

// ---- Refreshing ----

void SnatchScene::updateUI() {
    NetConnect::requestHttp(this, &SnatchScene::updateUICallBack, apiRequest("artifact", "artifact_list"));
}

void SnatchScene::updateUICallBack(const Dictionary& reply) {
    data_ = reply;
    openDetail();
    setupItemBtn();
    // The detail covers the rebuilt entries, so they wait for onBack, which enables them by
    // "is_lock".
    allEnable(false);
}

void SnatchScene::updateUIEx() {
    NetConnect::requestHttp(this, &SnatchScene::updateUIExCallBack, apiRequest("artifact", "artifact_list"));
}

void SnatchScene::updateUIExCallBack(const Dictionary& reply) {
    data_ = reply;
    setupItemBtn();
}

}  // namespace tarnox
