/*
 * Builds a strip with a caption, an icon and a cost label, and a button beside it; the strip holds
 * its parts, while the button belongs to the page.
 */
#include "adventure/CostCorner.h"

#include "widget/Kit.h"

namespace tarnox {

Label* addCostCorner(Node& page, std::string_view caption, float fontSize, Callback<Node*, int> tapped,
                     std::string_view buttonIcon, int priority) {
    const TextStyle style = verdana(fontSize, palette::LIGHT_BLUE);
    Sprite* box =
        addSprite(page, "Res/common/common_right_top_type_b.png", {.at = onScreen(1, 1), .anchor = anchors::TOP_RIGHT});
    addLabel(*box, caption, style, {.at = box->at(0.19, 0.84)});
    addSprite(*box, "Res/res/resource_ap.png", {.at = box->at(0.42, 0.83), .scale = 0.6});
    place(page, CUButton::create(std::move(tapped), buttonIcon), {.at = onScreen(0.99, 0.98)})
        ->setTouchPriority(priority);
    // The label starts empty, so the caller must write the cost into it.
    return addLabel(*box, "", style, {.at = box->at(0.52, 0.84)});
}

}  // namespace tarnox
