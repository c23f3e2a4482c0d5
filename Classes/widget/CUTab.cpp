/*
 * Builds a row of tab buttons on a bar and keeps one of them highlighted. A tap and a call from
 * outside both end in `selectTab`, which updates the highlights and then tells the delegate. The
 * index of a tab is also its tag, and the selection and the title setters rely on that.
 */
#include "widget/CUTab.h"

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"

namespace tarnox {
namespace {

constexpr int STRIP_PRIORITY = -1;
// Lower than the strip's priority, so the buttons get a touch before the strip swallows it.
constexpr int TAB_PRIORITY = -2;

/// A badge reaches over the next tab.
constexpr int BADGE_Z = 1;

}  // namespace

CUTab* CUTab::create(const Titles& titles, const std::vector<NOTIFY_TYPE>& badges, const TabLook& look) {
    return make<CUTab>(titles, badges, look);
}

CUTab* CUTab::createLoginActyGift(const Titles& titles) {
    return create(titles, {NOTIFY_LOGINGIFT, NOTIFY_ACTYGIFT});
}

CUTab* CUTab::createLevelVipGift(const Titles& titles) {
    return create(titles, {NOTIFY_LEVELGIFT, NOTIFY_VIPGIFT});
}

CUTab* CUTab::createMessage(const Titles& titles) {
    return create(titles, {NOTIFY_MAIL, NOTIFY_REPORT});
}

CUTab* CUTab::createFriend(const Titles& titles) {
    // `NOTIFY_NONE` holds the place of tab 0, so that the other badges line up with tabs 1 and 2.
    return create(titles, {NOTIFY_NONE, NOTIFY_FRIENDAPPLY, NOTIFY_FRIENDREWARD});
}

CUTab* CUTab::createMyItems(const Titles& titles) {
    return create(titles, {NOTIFY_NONE, NOTIFY_BAGDEBRIS, NOTIFY_NONE});
}

bool CUTab::init(const Titles& titles, const std::vector<NOTIFY_TYPE>& badges, const TabLook& look) {
    Sprite* bar = addChild(Sprite::create("Res/common/common_tab_bottom.png"));
    bar->setAnchorPoint(anchors::BOTTOM_LEFT);

    for (std::size_t i = 0; i < titles.size(); ++i) {
        // The tabs overlap the top fifth of the bar. With a bar 20 high and tabs 50 high they
        // reach from 16 to 66, while the strip's height is set to 70.
        const Rect tab = addTab(titles[i], 0.8f * bar->height(), look)->boundingBox();
        // Each round overwrites the size, so the right edge of the last tab decides the width.
        setContentSize({tab.maxX(), tab.size.height + bar->height()});
        // There may be fewer badges than titles; the remaining tabs go without.
        if (i >= badges.size()) continue;
        Node* badge = addChild(Information::create(badges[i]), BADGE_Z);
        badge->setPosition(tab.maxX() - badge->width() / 2, tab.maxY());
    }

    setAnchorPoint(anchors::CENTER);
    listenForTouches(STRIP_PRIORITY, true);
    selectTab(0);
    return true;
}

ControlButton* CUTab::addTab(std::string_view title, float y, const TabLook& look) {
    // Taken before the tab is added, so the count so far is the new tab's index.
    const int index = static_cast<int>(tabs_.size());
    auto* tab = ControlButton::create(look.normal, {this, [=, this] { selectTab(index); }}, Zoom::Off);
    tab->setBackground(ControlState::Highlighted, look.current);
    tab->setTitle(title, "Verdana", look.titleSize);
    tab->setAnchorPoint(anchors::BOTTOM_LEFT);
    tab->setPosition(tab->at(index, 0).x, y);
    tab->setTouchPriority(TAB_PRIORITY);
    return tabs_.emplace_back(addChild(tab, 0, index));
}

void CUTab::selectTab(int index) {
    for (ControlButton* tab : tabs_) tab->setHighlighted(tab->getTag() == index);
    // The reference is weak, so a delegate that is gone is simply skipped.
    if (const auto delegate = delegate_.lock()) delegate->selectTab(index);
}

void CUTab::setTitle(std::string_view text, int index) {
    // Changes the highlighted state only; an index without a tab is ignored.
    if (auto* tab = getChildByTag<ControlButton>(index)) tab->setTitleText(text, ControlState::Highlighted);
}

void CUTab::retitle(std::string_view text, int index) {
    auto* tab = getChildByTag<ControlButton>(index);
    if (!tab) return;
    tab->setTitleText(text, ControlState::Normal);
    tab->setTitleText(text, ControlState::Highlighted);
}

bool CUTab::touchBegan(const Touch& touch) {
    return containsWorldPoint(touch.getLocation());
}

}  // namespace tarnox
