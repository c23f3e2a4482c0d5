#include "widget/CursorField.h"

namespace tarnox {
namespace {

constexpr float BLINK_SECONDS = 0.6f;

}  // namespace

void CursorField::setString(std::string_view text) {
    cursor_ = {};
    TextField::setString(text);
}

void CursorField::attachmentChanged() {
    if (isAttached()) {
        // The first blink comes at once, as the answer to the tap.
        cursorShown_ = true;
        showHideCusor();
        schedule(&CursorField::showHideCusor, BLINK_SECONDS);
    } else {
        unschedule(&CursorField::showHideCusor);
        cursor_ = {};
        refresh();
    }
}

std::string CursorField::displayText() const {
    return shownPart().append(cursor_);
}

void CursorField::showHideCusor() {
    // A blank in the cursor's place keeps centred text from jumping.
    cursor_ = cursorShown_ ? "|" : " ";
    cursorShown_ = !cursorShown_;
    refresh();
}

}  // namespace tarnox
