/*
 * Turns the three card lists of the reply into icons once, then shows one list at a time in a
 * scrolling grid that is rebuilt when the tab changes. The strong references in icons_ keep the
 * icons alive when the grid that held them is removed. A tap on an owned card requests its details
 * and pushes its page.
 */
#include "cards/handbook/HandBookLayer.h"

#include "cards/handbook/HandBookCard.h"
#include "engine/ui/ScrollView.h"
#include "widget/CUTab.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
constexpr int COLUMNS = 6;
constexpr float ROW_GAP = 20;

}  // namespace

Scene* HandBookLayer::scene(Dictionary data) {
    return Scene::create(create(data));
}

HandBookLayer* HandBookLayer::create(Dictionary data) {
    return make<HandBookLayer>(data);
}

bool HandBookLayer::init(Dictionary data) {
    addSubPageBackground(*this);
    CUTools::backButton(this, {this, [] { Director::shared().popScene(); }}, BACK_PRIORITY);
    tabs_ = CUTab::create({tr("System_king_card"), tr("System_normal_card"), tr("System_magic_card")});
    place(*this, tabs_, {.at = onScreen(0.02, 0.97), .anchor = anchors::TOP_LEFT})->setDelegate(this);

    icons_ = {makeIcons(data.getRecords("1")), makeIcons(data.getRecords("2")), makeIcons(data.getRecords("3"))};
    showPannel(0);
    return true;
}

HandBookLayer::Icons HandBookLayer::makeIcons(const std::vector<Dictionary>& cards) {
    Icons icons;
    for (const Dictionary& card : cards) {
        const int id = card.getInt("user_card_id");
        icons.emplace_back(
            HandBookIcon::create(card.getString("icon"), card.getInt("color"), card.getInt("quality"), id));
        // An icon without a delegate ignores taps, which is what keeps cards that are not owned
        // from opening a page.
        if (id != 0) icons.back()->setTouchDelegate(this);
    }
    return icons;
}

void HandBookLayer::showPannel(int index) {
    // The index starts at -1, so the first call builds a grid, while choosing the current tab
    // again keeps the grid and its scroll position.
    if (std::exchange(panelIndex_, index) == index) return;
    if (gridView_) gridView_->removeFromParent();
    gridView_ = place(*this, getScrollView(icons_[index]), {.at = Point(tabs_->getPositionX() + 10, 20)});
}

ScrollView* HandBookLayer::getScrollView(const Icons& icons) const {
    const float width = 1.1f * tabs_->width();
    const Size icon = icons.empty() ? Size() : icons.front()->getContentSize();
    // The width left by six icons is shared among five gaps: a width of 660 with icons of 90
    // leaves 120, so each gap is 24 and the step 114.
    const Size step(icon.width + (width - COLUMNS * icon.width) / (COLUMNS - 1), icon.height + ROW_GAP);
    const int count = static_cast<int>(icons.size());

    // Rounds up, so 13 cards take 3 rows and an empty list takes none.
    const int rows = (count + COLUMNS - 1) / COLUMNS;
    Node* grid = makeBox({width, step.height * rows});
    const Point first(icon.width / 2, grid->height() - icon.height / 2);
    for (int index = 0; index < count; ++index) {
        const int row = index / COLUMNS;
        // Rows count downwards while y grows upwards, hence the negative row.
        place(*grid, icons[index].get(), {.at = first + step.at(index % COLUMNS, -row)});
    }
    ScrollView* view = ScrollView::create({width, visibleSize().height - 1.3 * tabs_->height()}, grid);
    view->scrollToTop();
    return view;
}

void HandBookLayer::handBookIconTouch(HandBookIcon* icon) {
    NetConnect::requestLoading(
        this, [](Dictionary card) { Director::shared().pushScene(HandBookCard::scene(card)); },
        apiRequest("card", "card_detail", {{"user_card_id", icon->getTag()}}));
}

}  // namespace tarnox
