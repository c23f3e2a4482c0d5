/*
 * Lays a shaded box of scrolling text over the running scene and turns log records into such text.
 * The layer holds back touches from what is beneath it, while its text and close button stand
 * ahead of it in touch order. Closing removes the layer from its parent.
 */
#include "social/guild/GuildLogPopupLayer.h"

#include <algorithm>

#include "widget/CUScrollLabelTTF.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int POPUP_Z = 20;
constexpr int TOUCH_PRIORITY = -170;
// Lower numbers are asked first. The text and the close button must stay below the layer's -170,
// or the layer would take their touches.
constexpr int TEXT_PRIORITY = -175;
constexpr int CLOSE_PRIORITY = -180;
constexpr int SHADE_Z = -5;
constexpr Color4 SHADE{0, 0, 0, 200};
constexpr float SHADE_MARGIN = 20;

}  // namespace

void GuildLogPopupLayer::popup(std::string_view text) {
    if (Scene* scene = runningScene()) scene->addChild(create(text), POPUP_Z);
}

GuildLogPopupLayer* GuildLogPopupLayer::create(std::string_view text) {
    return make<GuildLogPopupLayer>(text);
}

std::string GuildLogPopupLayer::getLogStringWithJson(const Dictionary& data, int count) {
    const std::vector<Dictionary> logs = data.getRecords("logs");
    std::string text;
    // Index 0 is the newest record, so counting down puts it last. With 5 records and a count of 3
    // the order is 2, 1, 0; with no records the loop starts at -1 and the text stays empty.
    for (int index = std::min(count, static_cast<int>(logs.size())) - 1; index >= 0; --index) {
        const Dictionary& log = logs[static_cast<std::size_t>(index)];
        text += log.getString("time") + "  " + log.getString("content");
        if (index > 0) text += '\n';
    }
    return text;
}

bool GuildLogPopupLayer::init(std::string_view text) {
    // While it is on the stage it takes every touch.
    listenForTouches(TOUCH_PRIORITY, true);
    const Size box(0.7 * visibleSize().width, visibleSize().height);
    auto* label = place(*this, CUScrollLabelTTF::create(box, text, SCROLL_LABEL_KEEP), {.at = screenCenter()});
    label->getScrollView()->setTouchPriority(TEXT_PRIORITY);
    const Size shaded(box.width + SHADE_MARGIN, box.height);
    ColorLayer* shade = place(*this, ColorLayer::create(SHADE, shaded),
                              {.at = screenCenter() - Point(shaded.width / 2, shaded.height / 2), .z = SHADE_Z});
    addImageButton(*this, "Res/activity/activation_close_btn.png", {this, [this] { removeFromParent(); }},
                   CLOSE_PRIORITY,
                   {.at = shade->getPosition() + Point(shaded.width, shaded.height), .anchor = anchors::TOP_RIGHT});
    return true;
}

}  // namespace tarnox
