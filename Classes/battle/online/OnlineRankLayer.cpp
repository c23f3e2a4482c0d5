/*
 * Shows the ranking as a scrolling list of rows, each with its win rate and, depending on the
 * cheers left, a button or a picture for cheering. The rows are built from the ranking data plus a
 * local record of cheered rows, and the whole list is rebuilt after a successful cheer. A press
 * remembers its row and sends the request; the reply marks that row, counts the cheer and builds
 * the list again.
 */
#include "battle/online/OnlineRankLayer.h"

#include "engine/ui/ScrollView.h"
#include "widget/CUItem.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
constexpr int CHEER_PRIORITY = -1;
constexpr Point CHEER_PLACE{0.82f, 0.48f};

std::string rateLine(const Dictionary& entry) {
    const int wins = entry.getInt("week_wins");
    const int count = entry.getInt("week_count");
    // Without matches the rate is zero, which avoids dividing by zero. Otherwise it keeps its
    // fraction: 3 wins in 8 give 37.5.
    const double rate = count == 0 ? 0.0 : wins * 100.0 / count;
    return tr("Battle_OnlineItemDesc", wins, count, rate);
}

}  // namespace

Scene* OnlineRankLayer::scene(Dictionary data) {
    return Scene::create(create(data));
}

OnlineRankLayer* OnlineRankLayer::create(Dictionary data) {
    return make<OnlineRankLayer>(data);
}

bool OnlineRankLayer::init(Dictionary data) {
    ranking_ = data;
    addSubPageFrame(*this, "Res/title/title_onlinerank.png");
    CUTools::backButton(this, {this, &OnlineRankLayer::onBack}, BACK_PRIORITY);
    const Dictionary own = data.getDictionary("user_data");
    cheerCount_ = own.getInt("cheer_count");
    cheerNum_ = own.getInt("cheer_num");
    scrollView_ =
        place(*this, ScrollView::create({0.7f * visibleSize().width, visibleSize().height}), {.at = onScreen(0.12, 0)});
    // Has to come last: the rows depend on the cheer counts read above, and the container takes
    // its width from the scroll view.
    showContainer();
    return true;
}

void OnlineRankLayer::showContainer() {
    Node* container = getScrollViewContiner();
    scrollView_->setContainer(container);
    scrollView_->setContentSize(container->getContentSize());
    scrollView_->scrollToTop();
}

Node* OnlineRankLayer::getScrollViewContiner() {
    Node* container = Node::create();
    const std::vector<Dictionary> entries = ranking_.getRecords("pvp_rank_data");
    const int last = static_cast<int>(entries.size()) - 1;
    const bool cheersLeft = cheerNum_ < cheerCount_;
    float height = 0;
    for (int row = last; row >= 0; --row) {
        const Dictionary& entry = entries[row];
        // The server's flags are read on the first build alone. `ranking_` is not updated by a
        // cheer, so reading them again would wipe out the cheers made since.
        if (firstBuild_) cheered_[row] = entry.getInt("is_cheer") == 1;
        CUItem* item = CUItem::createArenaItemOnlineRank(
            entry.getString("icon"), 0, entry.getInt("quality"),
            tr("Battle_OnlineBlock", entry.getString("nickname"), entry.getInt("sid")), rateLine(entry), row + 1);
        item->setTouchEnabel(false);
        // The y axis points up, so the first entry gets the highest place: of three rows, row 0
        // stands at two item heights and row 2 at zero.
        place(*container, item, {.at = Point(0, item->height() * (last - row)), .anchor = anchors::BOTTOM_LEFT});
        height += item->height();
        const Point at = item->at(CHEER_PLACE.x, CHEER_PLACE.y);
        // While cheers are left, a row has either a button or the picture of a cheer already
        // given. Once they are used up, just the cheered rows are marked.
        if (cheersLeft) {
            if (cheered_[row]) {
                addImageButton(*item, "Res/arena/cheer_l.png", {}, CHEER_PRIORITY, {.at = at})->setTouchEnabled(false);
            } else {
                ControlButton* cheer =
                    addImageButton(*item, "Res/arena/cheer_h.png", {this, &OnlineRankLayer::cheerBtnCallBack},
                                   CHEER_PRIORITY, {.at = at, .tag = row});
                cheer->setBackground(ControlState::Disabled, "Res/arena/cheer_l.png");
            }
        } else if (cheered_[row]) {
            addSprite(*item, "Res/arena/cheer_al.png", {.at = at});
        }
    }
    container->setContentSize({scrollView_->width(), height});
    firstBuild_ = false;
    return container;
}

// ---- Handlers ----

void OnlineRankLayer::cheerBtnCallBack(Node* sender) {
    // The reply does not say which row it belongs to, so the row is kept here until
    // `cheerReqCallBack` marks it.
    cheeringRow_ = sender->getTag();
    const Dictionary entry = ranking_.getArrayItem("pvp_rank_data", cheeringRow_);
    NetConnect::requestLoading(this, &OnlineRankLayer::cheerReqCallBack,
                               apiRequest("battle", "pvp_cheer", {{"cheer_uid", entry.getInt("uid")}}));
}

void OnlineRankLayer::onBack() {
    Director::shared().popScene();
}

// ---- Replies ----

void OnlineRankLayer::cheerReqCallBack(Dictionary) {
    cheered_[cheeringRow_] = true;
    ++cheerNum_;
    showContainer();
}

}  // namespace tarnox
