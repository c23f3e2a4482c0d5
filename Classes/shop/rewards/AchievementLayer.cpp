/*
 * Shows the achievements as rows and lets a finished one be claimed. The tasks of the reply are
 * kept in a list, and each row carries its index there as its tag. A tap lowers the badge count
 * and sends the claim; the reply pays the diamonds into the player's state, swaps in the next
 * level and rebuilds the rows, while a claim that comes to nothing restores the count.
 */
#include "shop/rewards/AchievementLayer.h"

#include <algorithm>

#include "Helper/SdkReport.h"
#include "engine/base/Numbers.h"
#include "widget/CUItem.h"
#include "widget/Kit.h"
#include "widget/RowList.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
constexpr int HIGHEST_FRAME = 3;
/// An achievement at this level has paid all its rewards; its row shows it done and takes no claim.
constexpr int COLLECTED_LEVEL = 3;
constexpr float ROW_PITCH = 0.9f;

// The frame is the level plus one, held at the highest: levels 0, 1 and 2 give frames 1, 2 and 3,
// and level 3 stays at 3.
CUItem* makeRow(const Dictionary& task) {
    const int level = task.getInt("level");
    return CUItem::createAchievementItem(format("Res/honor/%s.png", task.getString("icon")),
                                         std::min(level, HIGHEST_FRAME - 1) + 1, level, task.getString("name"),
                                         task.getString("desc"), task.getInt("achieve"), task.getInt("goal"),
                                         task.getInt("gain"));
}

Node* makeDiamondBox(int diamonds) {
    Sprite* box = Sprite::create("Res/common/common_resource_box.png");
    addSprite(*box, "Res/res/resource_diamond.png", {.at = box->center()});
    addLabel(*box, format("%d", diamonds), verdana(24),
             {.at = Point(box->width() - 4, 2), .anchor = anchors::BOTTOM_RIGHT});
    return box;
}

}  // namespace

Scene* AchievementLayer::scene(Dictionary data) {
    return Scene::create(create(data));
}

AchievementLayer* AchievementLayer::create(Dictionary data) {
    return make<AchievementLayer>(data);
}

bool AchievementLayer::init(Dictionary data) {
    tasks_ = data.getRecords("task_list");
    addSubPageFrame(*this, "Res/title/title_honor.png");
    CUTools::backButton(this, {this, &AchievementLayer::onBack}, BACK_PRIORITY);
    const Size view(0.8 * visibleSize().width, visibleSize().height);
    list_ = place(*this, RowList::create(view, {.pitch = ROW_PITCH}), {.at = onScreen(0.1, 0)});
    showListView();
    return true;
}

void AchievementLayer::showListView() {
    list_->setRows(paresDataToItems());
}

std::vector<CUItem*> AchievementLayer::paresDataToItems() {
    std::vector<CUItem*> rows;
    for (const Dictionary& task : tasks_) {
        CUItem* row = makeRow(task);
        // No task is skipped here, so the row number is also the index in tasks_, which the claim
        // relies on.
        row->setTag(static_cast<int>(rows.size()));
        // Only a row that can be claimed gets a delegate, so itemDidSelected needs no check of its
        // own.
        if (task.getInt("achieve") >= task.getInt("goal") && task.getInt("level") < COLLECTED_LEVEL) {
            row->setDelegate(this);
        }
        rows.push_back(row);
    }
    return rows;
}

// ---- Handlers ----

void AchievementLayer::onBack() {
    Director::shared().popScene();
}

void AchievementLayer::itemDidSelected(CUItem* row) {
    const int index = row->getTag();
    // The badge answers the tap at once, and gets its count back if nothing comes of the claim.
    changeClaimCounter(-1);
    // The handlers keep the index and not the row, because a reply rebuilds the list and the row
    // may be gone by then. Tasks are replaced in place and never removed, so the index stays
    // valid.
    NetConnect::requestLoading(
        this, [this, index](Dictionary reply) { onCompletedCallback(index, reply); }, nullptr,
        [this] { changeClaimCounter(+1); },
        apiRequest("task", "award_upgrade", {{"task_id", tasks_[index].getInt("id")}}));
}

void AchievementLayer::changeClaimCounter(int by) {
    // From the count as it stands: each claim's reply has brought the server's own since the screen opened.
    NativeCache& state = playerState();
    state.setAchieveCount(addSaturating(state.getAchieveCount(), by));
}

// ---- Replies ----

void AchievementLayer::onCompletedCallback(int index, const Dictionary& reply) {
    // Read before the task gives way to its next level below, whose gain may differ.
    const int reward = tasks_[index].getInt("gain");
    Settings::setBool("m_is_pop", true);
    SdkReport(SdkReport::REWARD).diamonds(GAIN_DIAMOND, reward).send();
    CUPopupLayer::createGoods(tr("System_gain"), makeDiamondBox(reward));
    playerState().setDiamond(addSaturating(playerState().getDiamond(), reward));

    // The id of the claimed task is carried over to its next level, since the next claim from this
    // row sends it as task_id.
    if (auto next = reply.findDictionary("next_level")) tasks_[index] = next->set("id", tasks_[index].getInt("id"));
    showListView();
}

}  // namespace tarnox
