/*
 * Lists what the player owns in three tabs and spends it through bag requests. The reply's arrays
 * are kept unchanged in entries_, beside a tally of equal length in used_, and showPannel rebuilds
 * the rows from the two after a tab change or a use. A tapped row becomes selected_, and the index
 * it carries leads the buttons and the reply handler back to its record. A successful reply raises
 * the tally and adjusts the shared player state before the tab is drawn again.
 */
#include "shop/rewards/MyItemsLayer.h"

#include "Helper/Seams.h"
#include "engine/base/Numbers.h"
#include "widget/CUItem.h"
#include "widget/CUTab.h"
#include "widget/Kit.h"
#include "widget/RowList.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
constexpr float ROW_PITCH = 0.9f;
constexpr TextStyle EMPTY_TEXT = verdana(24);

// Values of a potion record's "type". The first two choose which player value is refilled;
// NOT_USABLE hides the use button.
enum PotionType { STRENGTH_POTION = 0, POWER_POTION = 1, NOT_USABLE = 9 };

// Indexed by Tab, like EMPTY_KEYS below, so both lists must keep the order of that enum.
constexpr const char* ARRAYS[MyItemsLayer::TAB_COUNT] = {"potion", "magic_debris", "material"};
constexpr const char* EMPTY_KEYS[MyItemsLayer::TAB_COUNT] = {"System_no_potion", "System_no_magicDebris",
                                                             "System_no_material"};

std::string resourceImage(const Dictionary& entry) {
    return format("Res/res/%s.png", entry.getString("icon"));
}

}  // namespace

// When create yields nothing, the scene is still returned, only without a bag in it.
Scene* MyItemsLayer::scene(Dictionary data) {
    Scene* scene = Scene::create();
    if (MyItemsLayer* bag = create(data)) scene->addChild(bag);
    return scene;
}

MyItemsLayer* MyItemsLayer::create(Dictionary data) {
    return make<MyItemsLayer>(std::move(data));
}

// showPannel must come last: it reads entries_ and used_, hides both buttons without testing them,
// and its list is measured against tabs_.
bool MyItemsLayer::init(Dictionary data) {
    reply_ = data;
    for (int tab = 0; tab < TAB_COUNT; ++tab) {
        entries_[tab] = reply_.getRecords(ARRAYS[tab]);
        // One zero for each entry, so that the same index serves both arrays.
        used_[tab].assign(entries_[tab].size(), 0);
    }

    addSubPageBackground(*this);
    CUTools::backButton(this, {this, &MyItemsLayer::onBack}, BACK_PRIORITY);
    CUTab* tabs = CUTab::createMyItems({tr("System_potion"), tr("System_magicDebris"), tr("System_material")});
    tabs_ = place(*this, tabs, {.at = onScreen(0.02, 0.97), .anchor = anchors::TOP_LEFT});
    tabs->setDelegate(WeakRef<CUTabDelegate>(this));
    useButton_ = place(*this, CUButton::create({this, &MyItemsLayer::usePotion}, "Res/btn/common_btn_icon_use.png"),
                       {.at = onScreen(0.99, 0.98), .visible = false});
    combineButton_ =
        place(*this, CUButton::create({this, &MyItemsLayer::combeMagicDebris}, "Res/btn/common_btn_icon_compose.png"),
              {.at = onScreen(0.99, 0.98), .visible = false});
    showPannel(POTIONS);
    return true;
}

// ---- The tabs ----

void MyItemsLayer::showPannel(int tab) {
    tab_ = tab;
    // A selection holds an index into the old tab's array, which could point past the end of the
    // new one. Cleared, it makes selectedEntry return -1 until a row is tapped.
    selected_ = nullptr;
    useButton_->setVisible(false);
    combineButton_->setVisible(false);
    if (empty_) empty_->removeFromParent();
    if (list_) list_->removeFromParent();
    // Only one of the two is created again below. A pointer left over from the last tab would be
    // removed a second time at the next change.
    empty_ = nullptr;
    list_ = nullptr;

    const std::vector<CUItem*> rows = parseDataToItems(tab);
    rows.empty() ? initEmpty(EMPTY_KEYS[tab]) : showList(rows);
    // The button is back before a row is chosen; usePotion ignores a press while the entry is -1.
    // Both buttons share one spot, so at most one of them may be visible.
    if (tab == POTIONS) useButton_->setVisible(true);
    if (tab == FRAGMENTS) combineButton_->setVisible(true);
}

// What is left of an entry: with an own_count of 3 and one used on this screen, 2.
int MyItemsLayer::countOf(int tab, int entry) const {
    return subtractSaturating(entries_[tab][entry].getInt("own_count"), used_[tab][entry]);
}

std::vector<CUItem*> MyItemsLayer::parseDataToItems(int tab) {
    // From the last entry to the first, so that the list's top shows the reply's first.
    std::vector<CUItem*> rows;
    for (int i = static_cast<int>(entries_[tab].size()) - 1; i >= 0; --i) {
        const Dictionary& entry = entries_[tab][i];
        const int count = countOf(tab, i);
        // A used-up entry only loses its row. It stays in entries_, so the indices of the others
        // do not shift.
        if (count < 1) continue;
        const std::string title = format("%s X %d", entry.getString("name"), count);
        const std::string desc = entry.getString("desc");
        CUItem* row = nullptr;
        switch (tab) {
            case FRAGMENTS:
                row = CUItem::createMallPiecesItem(entry.getString("icon"), 0, entry.getInt("quality"), title, desc, "",
                                                   0);
                break;
            case MATERIALS: row = CUItem::createHelpItem(resourceImage(entry), title, desc); break;
            default: row = CUItem::createPropsItem(resourceImage(entry), title, desc);
        }
        // The tag holds the item's id, the user data its index in entries_. The index has to
        // travel with the row, because skipped entries make a row's position differ from it.
        row->setTag(entry.getInt("id", -1));
        row->setUserData(i);
        // Without a delegate, a material row never reaches itemDidSelected and so never becomes
        // selected_.
        if (tab != MATERIALS) row->setDelegate(WeakRef<CUItemDelegate>(this));
        rows.push_back(row);
    }
    return rows;
}

void MyItemsLayer::showList(const std::vector<CUItem*>& rows) {
    const Size view(1.1 * tabs_->width(), visibleSize().height - 1.3 * tabs_->height());
    list_ = place(*this, RowList::create(view, {.pitch = ROW_PITCH}), {.at = Point(tabs_->getPositionX() + 10, 20)});
    // Turns the back-to-front rows round again: entries 0, 1, 2 arrive as 2, 1, 0 and are handed
    // over as 0, 1, 2.
    list_->setRows(std::vector<CUItem*>(rows.rbegin(), rows.rend()));
}

void MyItemsLayer::initEmpty(std::string_view textKey) {
    empty_ = addSprite(*this, "Res/common/common_emply_list.png", {.at = screenCenter()});
    addLabel(*empty_, tr(textKey), EMPTY_TEXT, {.at = empty_->at(0.35, 0.5), .anchor = anchors::LEFT});
}

// selected_ is a weak reference, so a row that no longer exists also counts as no selection.
int MyItemsLayer::selectedEntry() const {
    return selected_ ? selected_->getUserData<int>() : -1;
}

// ---- Handlers ----

void MyItemsLayer::onBack() {
    Director::shared().popScene();
}

void MyItemsLayer::selectTab(int tab) {
    // Keeps the index within the arrays: -1 opens the potions, 7 the materials.
    showPannel(std::clamp(tab, 0, TAB_COUNT - 1));
}

void MyItemsLayer::itemDidSelected(CUItem* row) {
    if (selected_ && selected_.get() != row) selected_->setSelected(false);
    row->setSelected(true);
    selected_ = row;
    if (tab_ != POTIONS) return;
    // selected_ was set just above, so selectedEntry cannot be -1 here.
    useButton_->setVisible(entries_[POTIONS][selectedEntry()].getInt("type") != NOT_USABLE);
}

// Sends nothing itself. It asks first, and the request leaves from onPopupCallback once the player
// agrees; when the value is already full, a message takes the place of the question.
void MyItemsLayer::usePotion() {
    const int entry = selectedEntry();
    if (tab_ != POTIONS || entry < 0) return;
    const NativeCache& state = playerState();
    const int count = countOf(POTIONS, entry);
    const CUPopupLayer::Answer answer{this, &MyItemsLayer::onPopupCallback};
    switch (entries_[POTIONS][entry].getInt("type")) {
        case STRENGTH_POTION:
            if (state.getStrength() < state.getStrengthMax()) {
                CUPopupLayer::createSolution("Res/res/icon_energy.png", count, tr("System_sure_use_ap"), answer);
            } else {
                CUPopupLayer::create(tr("System_ap_full"));
            }
            break;
        case POWER_POTION:
            if (state.getPower() < state.getPowerMax()) {
                CUPopupLayer::createSolution("Res/res/icon_power.png", count, tr("System_sure_use_bp"), answer);
            } else {
                CUPopupLayer::create(tr("System_bp_full"));
            }
            break;
        default: break;
    }
}

void MyItemsLayer::onPopupCallback(bool confirmed) {
    // Looked up again, since the answer comes later than the question and the selection may be
    // gone by then.
    const int entry = selectedEntry();
    if (!confirmed || tab_ != POTIONS || entry < 0) return;
    NetConnect::requestLoading(this, &MyItemsLayer::onCompletedCallback,
                               apiRequest("bag", "use_potion", {{"item_id", entries_[POTIONS][entry].getInt("id")}}));
}

void MyItemsLayer::combeMagicDebris() {
    const int entry = selectedEntry();
    if (tab_ != FRAGMENTS || entry < 0) return;
    const int count = countOf(FRAGMENTS, entry);
    // With 10 needed, 9 fragments are refused and 10 are enough. The second test refuses an empty
    // stock even where the needed number is 0.
    if (count < entries_[FRAGMENTS][entry].getInt("magic_card_num") || count < 1) {
        CUPopupLayer::create(tr("System_magicDebris_merge_failure"));
        return;
    }
    NetConnect::requestLoading(
        this, &MyItemsLayer::onCompletedCallback,
        apiRequest("bag", "make_magic_card", {{"item_id", entries_[FRAGMENTS][entry].getInt("id")}}));
}

// ---- Replies ----

void MyItemsLayer::onCompletedCallback(const Dictionary& reply) {
    const int entry = selectedEntry();
    if (entry < 0) return;
    NativeCache& state = playerState();
    if (tab_ == POTIONS) {
        // A value below 1 means the potion had no effect: the tally and the player's state stay as
        // they were.
        if (reply.getInt("add_val") < 1) {
            CUPopupLayer::create(tr("System_use_failure"));
            return;
        }
        const Dictionary& potion = entries_[POTIONS][entry];
        const int point = potion.getInt("point");
        // Must be raised before showPannel, which counts again: the last potion of a kind then
        // loses its row.
        ++used_[POTIONS][entry];
        if (potion.getInt("type") == STRENGTH_POTION) {
            CUPopupLayer::create(tr("System_recovernAp", point));
            state.setStrength(addSaturating(state.getStrength(), point));
        } else if (potion.getInt("type") == POWER_POTION) {
            CUPopupLayer::create(tr("System_recovernBp", point));
            state.setPower(addSaturating(state.getPower(), point));
        }
        showPannel(POTIONS);
    } else if (tab_ == FRAGMENTS) {
        // One card costs magic_card_num fragments. With 25 owned and 10 needed, the count goes
        // from 25 to 15 to 5, and a third try is refused.
        used_[FRAGMENTS][entry] =
            addSaturating(used_[FRAGMENTS][entry], entries_[FRAGMENTS][entry].getInt("magic_card_num"));
        const Dictionary card = reply.getDictionary("card_info");
        if (!card.empty()) Seams::showCard(card);
        state.setBagDebrisCount(subtractSaturating(state.getBagDebrisCount(), 1));
        showPannel(FRAGMENTS);
    }
}

}  // namespace tarnox
