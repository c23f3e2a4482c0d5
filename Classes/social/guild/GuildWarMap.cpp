/*
 * Shows the stages of one attacked guild as pages and keeps them current by polling. init builds
 * the pages and the pager from a single reply; onEnter then asks for the stage states, and
 * updateCompletedCallback passes each reply on to all pages, not just the one in view. Arrows and
 * swipes both end in arrowBtnClicked, which also decides which arrows show.
 */
#include "social/guild/GuildWarMap.h"

#include <algorithm>

#include "social/guild/GuildWarMapLayer.h"
#include "widget/BottomBar.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int BAR_Z = 20;
constexpr int ARROW_Z = 20;
constexpr int ARROW_PRIORITY = -10;
constexpr float POLL_SECONDS = 10;
constexpr float MAP_WIDTH = 1152;
constexpr float ARROW_SWING = 8;
constexpr float ARROW_SECONDS = 0.8f;

}  // namespace

Scene* GuildWarMap::scene(Dictionary data) {
    return Scene::create(create(data));
}

GuildWarMap* GuildWarMap::create(Dictionary data) {
    return make<GuildWarMap>(data);
}

bool GuildWarMap::init(Dictionary data) {
    data_ = data;
    attackGid_ = data.getInt("attack_gid");
    addSubPageBackground(*this);
    addChild(BottomBar::createUnusual({this, &GuildWarMap::backBtnClicked}), BAR_Z);
    addArrows();

    Dictionary stages = data.getDictionary("stages");
    const int count = std::min(stages.size(), MOST_PAGES);
    // These two join the dictionary only after the count is taken, since size() would count them
    // as pages: 3 pages would become 5. The pages read them from there, the guild id for their
    // requests and the picture numbers for their backgrounds.
    stages.set("targetId", attackGid_).set("map_img", data.getDictionary("map_img"));
    std::vector<Node*> pages;
    for (int page = 1; page <= count; ++page) {
        // Page names start at "1", while the pager counts its screens from 0. pages_ holds the
        // references, and the pager gets plain pointers to the same layers.
        pages.push_back(pages_.emplace_back(GuildWarMapLayer::create(stages, format("%i", page))).get());
    }
    // On a screen 1024 wide this gives (1024 - 1152) / 2 - 80 = -144; at a width of 568 it is
    // -372, which the next line raises to -328.
    float offset = (visibleSize().width - MAP_WIDTH) * 0.5f - 80;
    if (visibleSize().width == 568) offset += 44;
    pager_ = place(*this, PageScrollLayer::nodeWithLayers(pages, static_cast<int>(offset)));
    pager_->setDelegate(this);
    pager_->setShowPagesIndicator(false);
    if (count <= 1) pager_->setTouchEnabled(false);
    // Without a button this moves nothing and just sets the arrows; with a single page both are
    // hidden.
    arrowBtnClicked(nullptr);
    return true;
}

void GuildWarMap::addArrows() {
    const float middle = visibleSize().height / 2;
    left_ = makeImageButton("Res/map/map_change_left_btn.png", {this, &GuildWarMap::arrowBtnClicked}, ARROW_PRIORITY);
    // The tag serves twice: as the page step in arrowBtnClicked and as the direction of the swing
    // below.
    place(*this, left_, {.at = Point(0.6f * left_->width(), middle), .z = ARROW_Z, .tag = -1});
    right_ = makeImageButton("Res/map/map_change_right_btn.png", {this, &GuildWarMap::arrowBtnClicked}, ARROW_PRIORITY);
    place(*this, right_, {.at = Point(visibleSize().width - 0.6f * right_->width(), middle), .z = ARROW_Z, .tag = 1});
    for (ControlButton* arrow : {left_, right_}) {
        // Tag -1 sends the left arrow 8 units to the left and back, tag 1 sends the right one to
        // the right. The two moves cancel out, so the arrows do not drift however long they run.
        const Point swing(arrow->getTag() * ARROW_SWING, 0);
        arrow->runAction(
            act::repeatForever(act::sequence({act::moveBy(ARROW_SECONDS, swing), act::moveBy(ARROW_SECONDS, -swing)})));
    }
}

// ---- Handlers ----

void GuildWarMap::onEnter() {
    Layer::onEnter();
    // Asks directly, so that fresh states do not have to wait for the timer.
    updateRequest();
    schedule(&GuildWarMap::updateRequest, POLL_SECONDS);
}

void GuildWarMap::onExit() {
    unscheduleAll();
    Layer::onExit();
}

void GuildWarMap::arrowBtnClicked(Node* button) {
    // Hiding the arrow at either end is what keeps this step within the pages, as the sum is not
    // checked here.
    if (button) pager_->moveToPage(pager_->getCurrentScreen() + button->getTag());
    const int page = pager_->getCurrentScreen();
    left_->setVisible(page > 0);
    right_->setVisible(page < pager_->getTotalScreens() - 1);
}

void GuildWarMap::scrollLayerScrolledToPageNumber(PageScrollLayer*, int) {
    arrowBtnClicked(nullptr);
}

void GuildWarMap::updateRequest() {
    NetConnect::requestHttp(this, &GuildWarMap::updateCompletedCallback,
                            apiRequest("guild", "stage_state", {{"attack_gid", attackGid_}}));
}

void GuildWarMap::updateCompletedCallback(Dictionary reply) {
    const Dictionary states = reply.getDictionary("stage_state");
    for (const Ref<GuildWarMapLayer>& page : pages_) page->updateAllStageStar(states);
}

void GuildWarMap::backBtnClicked() {
    Director::shared().popScene();
}

}  // namespace tarnox
