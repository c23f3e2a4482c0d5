/*
 * Shows a long text in a scroll view. `init` builds the view and its label, fixes the label's
 * height if there is a first text, and then passes that text to `setString`, the path that later
 * texts take too. `setString` fits the scrolled area to the label and, depending on the direction,
 * jumps to the top.
 */
#include "widget/CUScrollLabelTTF.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Label.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

constexpr float FONT_SIZE = 25;
constexpr float WIDTH_PER_BYTE = 15.625f;

/// Generous with line feeds: each counts as a line of its own.
float estimateLines(std::string_view text, float width) {
    // At least one byte per line, so a tiny width cannot cause a division by zero. At width 312.5
    // a line holds 20 bytes, and "ab\ncd" gives 1 + 1 for the first part and 1 for the rest: 3
    // lines.
    const float bytesPerLine = std::max(width / WIDTH_PER_BYTE, 1.0f);
    float lines = 0;
    std::size_t previous = 0;
    const auto linesUpTo = [&](std::size_t end) {
        return std::ceil(static_cast<float>(end - previous) / bytesPerLine);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') continue;
        lines += linesUpTo(i) + 1;
        previous = i;
    }
    return lines + linesUpTo(text.size());
}

}  // namespace

CUScrollLabelTTF* CUScrollLabelTTF::create(Size size, std::string_view text, ScrollLabelDirection direction) {
    return make<CUScrollLabelTTF>(size, text, direction);
}

bool CUScrollLabelTTF::init(Size size, std::string_view text, ScrollLabelDirection direction) {
    direction_ = direction;
    setContentSize(size);
    setAnchorPoint(anchors::CENTER);
    scrollView_ = addChild(ScrollView::create(size));

    label_ = addLabel(*getContainer(), text, verdana(FONT_SIZE, palette::LIGHT_BLUE).wrapped(size.width, Align::Left),
                      {.anchor = anchors::TOP_LEFT});
    // Lines are higher than the font's size, so the estimate alone would cut the end off a long paragraph.
    if (!text.empty()) {
        label_->setDimensions({size.width, std::max(estimateLines(text, size.width) * FONT_SIZE, label_->height())});
    }
    setString(text);
    return true;
}

void CUScrollLabelTTF::setString(std::string_view text) {
    label_->setString(text);
    // The label hangs from its top left corner, so placing that at its own height puts its bottom
    // edge at 0.
    label_->setPosition(0, label_->height());
    scrollView_->setContentSize(label_->getContentSize());
    if (direction_ == SCROLL_LABEL_TOP) scrollView_->scrollToTop();
}

}  // namespace tarnox
