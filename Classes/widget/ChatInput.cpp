/*
 * Refuses texts over the byte limit with a toast and works out which end of an accepted text fits
 * the field.
 */
#include "widget/ChatInput.h"

#include "Helper/CUTools.h"
#include "widget/CUWarning.h"
#include "widget/Utf8.h"

namespace tarnox {
namespace {

constexpr float MEASURING_SIZE = 20;
constexpr float USABLE_WIDTH = 0.9f;

}  // namespace

ChatInput* ChatInput::textFieldWithPlaceHolder(std::string_view placeholder, Size size, Align align,
                                               std::string_view font, float fontSize) {
    return make<ChatInput>(placeholder, size, align, font, fontSize);
}

void ChatInput::setString(std::string_view text) {
    // Counts bytes, not characters: of three-byte characters 59 pass (177) and 60 do not (180). A
    // refused text leaves the old one standing.
    if (text.size() > MAX_BYTES) {
        CUWarning::create(tr("CHARACTER_LIMIT"));
        return;
    }
    // Set before the base class takes the text, because the display is built from this part.
    shownPart_ = fitTail(text);
    CursorField::setString(text);
}

void ChatInput::attachmentChanged() {
    if (isAttached()) cut_ = 0;
    CursorField::attachmentChanged();
}

std::string ChatInput::fitTail(std::string_view text) {
    const int total = utf8CharCount(text);
    if (cut_ < 0 || total <= cut_) cut_ = 0;

    std::string tail = cut_ > 0 ? utf8Substr(text, cut_, total - cut_) : std::string(text);
    const float limit = USABLE_WIDTH * inputWidth_;
    const float measured = TextLayout{tail, "Verdana", MEASURING_SIZE}.measure().width;
    if (tail.empty() || measured <= limit) return tail;

    const int count = total - cut_;
    // Assumes characters of average width. With a limit of 180, 80 characters measuring 720 set
    // the cut to 20 and drop 60, so the last 20 show; the next call measures only from character
    // 20 on.
    if (cut_ == 0 && measured > 2 * limit) cut_ = static_cast<int>(static_cast<float>(count) * limit / measured);
    const int dropped = static_cast<int>(static_cast<float>(count) * (1 - limit / measured));
    return utf8Substr(tail, dropped, count - dropped);
}

}  // namespace tarnox
