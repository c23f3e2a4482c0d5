#include "engine/ui/Keyboard.h"

#include "engine/ui/TextField.h"

namespace engine {
namespace {

/// A field clears this itself when it is destroyed.
TextField* attachedField = nullptr;

std::function<void(bool)>& hostListener() {
    // Never destroyed, because a field that a static holds lets go of the keyboard during exit.
    static auto* listener = new std::function<void(bool)>();
    return *listener;
}

bool isControl(unsigned char byte) {
    return byte < ' ' || byte == 0x7F;
}

}  // namespace

void Keyboard::insertText(std::string_view text) {
    const Ref field(attachedField);
    if (!field) return;
    const std::size_t lineEnd = text.find('\n');
    std::string typed(text.substr(0, lineEnd));
    std::erase_if(typed, isControl);
    if (!typed.empty()) field->insert(typed);
    if (lineEnd != std::string_view::npos) field->detachWithIME();
}

void Keyboard::deleteBackward() {
    if (const Ref field(attachedField); field) field->deleteBackward();
}

void Keyboard::pressReturn() {
    if (attachedField) attachedField->detachWithIME();
}

TextField* Keyboard::getField() {
    return attachedField;
}

void Keyboard::setListener(std::function<void(bool open)> listener) {
    hostListener() = std::move(listener);
}

void Keyboard::setField(TextField* field) {
    attachedField = field;
    if (hostListener()) hostListener()(field != nullptr);
}

}  // namespace engine
