/*
 * Ties the host's web view to the time this layer is on stage: onEnter opens it and onExit closes
 * it. init has to run first, because it stores the address and measures the header that the view
 * must leave free. The close button only pops the scene.
 */
#include "battle/arena/ArenaGiftLayer.h"

#include "Helper/CUAdapter.h"
#include "widget/Kit.h"

namespace tarnox {

Scene* ArenaGiftLayer::scene(std::string_view url) {
    return Scene::create(create(url));
}

ArenaGiftLayer* ArenaGiftLayer::create(std::string_view url) {
    return make<ArenaGiftLayer>(url);
}

bool ArenaGiftLayer::init(std::string_view url) {
    url_ = url;
    const Sprite* header =
        addSprite(*this, "Res/arena/arena_web_top.png", {.at = onScreen(0.5, 1), .anchor = anchors::TOP});
    headerHeight_ = static_cast<int>(header->height());

    ControlButton* close = addImageButton(*this, "Res/arena/btn_close.png", {this, &ArenaGiftLayer::closeWebAction},
                                          ControlButton::DEFAULT_PRIORITY, {.anchor = anchors::LEFT});
    // Set back by its own width, so that the button ends flush with the header's right edge.
    close->setPosition(rightOf(*header, -close->width()));
    return true;
}

// The web view lies over every scene, so it must go whenever this one does, also by a logout.

void ArenaGiftLayer::onEnter() {
    const Size screen = visibleSize();
    // On a screen 640 high with a header of 80, the page is 560 high and starts at 80.
    CUAdapter::openWeb(url_, static_cast<int>(screen.width), static_cast<int>(screen.height) - headerHeight_, 0,
                       headerHeight_);
}

void ArenaGiftLayer::onExit() {
    CUAdapter::closeWeb();
}

void ArenaGiftLayer::closeWebAction() {
    Director::shared().popScene();
}

}  // namespace tarnox
