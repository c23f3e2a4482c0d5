/*
 * Keeps the typed text apart from what the label draws: a new text or colour is stored first, and
 * `refresh` then picks the display text or the placeholder. Which field is attached is known only
 * to the `Keyboard`, so attaching and detaching change that one shared pointer, then run the
 * `attachmentChanged` hook, then tell the delegate.
 */
#include "engine/ui/TextField.h"

#include "engine/data/Utf8.h"
#include "engine/ui/Keyboard.h"

namespace engine {
namespace {

constexpr Color PLACEHOLDER_COLOR{140, 140, 140};

/// From this many font sizes in height, a box has room for three lines.
constexpr float PARAGRAPH_HEIGHT = 3.5f;

}  // namespace

// At font size 20 the limit is 70: a box 60 high centres its line, one 70 high fills from the top.
TextField::TextField(std::string_view placeholder, Size box, Align align, std::string_view font, float fontSize)
    : Label(TextLayout{"", std::string(font), fontSize, box, align,
                       box.height < PARAGRAPH_HEIGHT * fontSize ? VAlign::Center : VAlign::Top}),
      placeholder_(placeholder) {
    // During construction this reaches the `displayText` of this class, not an override.
    refresh();
}

// Clears only the keyboard's pointer. `detachWithIME` would take a `Ref` to an object already
// being destroyed and hand it to the delegate.
TextField::~TextField() {
    if (isAttached()) Keyboard::setField(nullptr);
}

void TextField::setString(std::string_view text) {
    text_ = text;
    refresh();
}

void TextField::setColor(Color color) {
    textColor_ = color;
    refresh();
}

void TextField::refresh() {
    const std::string shown = displayText();
    Label::setString(shown.empty() ? placeholder_ : shown);
    Label::setColor(shown.empty() ? PLACEHOLDER_COLOR : textColor_);
}

bool TextField::isAttached() const {
    return Keyboard::getField() == this;
}

bool TextField::attachWithIME() {
    if (isAttached()) return false;
    // The hook or the delegate may drop the last other reference to this field.
    const Ref held(this);
    if (TextField* other = Keyboard::getField()) other->detachWithIME();
    Keyboard::setField(this);
    attachmentChanged();
    if (const auto delegate = delegate_.lock()) delegate->onTextFieldAttachWithIME(this);
    return true;
}

bool TextField::detachWithIME() {
    if (!isAttached()) return false;
    const Ref held(this);
    Keyboard::setField(nullptr);
    attachmentChanged();
    if (const auto delegate = delegate_.lock()) delegate->onTextFieldDetachWithIME(this);
    return true;
}

void TextField::onExit() {
    detachWithIME();
}

void TextField::insert(std::string_view text) {
    const std::string wanted = text_ + std::string(text);
    setString(wanted);
    const auto delegate = delegate_.lock();
    // `setString` is virtual, so an override may refuse or alter the text. The delegate hears only
    // of an insertion that went in unchanged.
    if (delegate && text_ == wanted) delegate->onTextFieldInsertText(this, text);
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    // An invalid byte goes alone, so that the character before it stays.
    const std::size_t start = utf8::lastCharacterStart(text_);
    const std::string deleted = text_.substr(start);
    setString(text_.substr(0, start));
    if (const auto delegate = delegate_.lock()) delegate->onTextFieldDeleteBackward(this, deleted);
}

}  // namespace engine
