#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Label.h"

namespace engine {

/// Hears of each change once it has happened.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    virtual void onTextFieldAttachWithIME(TextField*) {}
    virtual void onTextFieldDetachWithIME(TextField*) {}
    virtual void onTextFieldInsertText(TextField*, std::string_view /*inserted*/) {}
    virtual void onTextFieldDeleteBackward(TextField*, std::string_view /*deleted*/) {}
};

/// A label that the `Keyboard` writes into while it is attached, and that shows a grey placeholder while it is empty.
/// It takes no touches itself, and lets go of the keyboard when it leaves the stage.
class TextField : public Label {
public:
    /// A box with room for three lines is filled from its top; a lower one holds its line in the middle.
    TextField(std::string_view placeholder, Size box, Align align, std::string_view font, float fontSize);
    ~TextField() override;

    /// The typed text, never the placeholder. The keyboard, too, changes it through `setString`.
    void setString(std::string_view text) override;
    std::string getString() const override { return text_; }

    /// The colour of the typed text.
    void setColor(Color color) override;

    void setDelegate(WeakRef<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    /// Takes the keyboard, from another field if need be, or lets go of it. False when it already was so.
    bool attachWithIME();
    bool detachWithIME();
    bool isAttached() const;

protected:
    void onExit() override;

    /// The field has taken the keyboard or let go of it; the delegate hears next.
    virtual void attachmentChanged() {}

    /// What the label shows: the typed text unless overridden. When it is empty, the placeholder shows.
    virtual std::string displayText() const { return text_; }
    void refresh();

private:
    friend class Keyboard;

    void insert(std::string_view text);
    void deleteBackward();

    std::string text_;
    std::string placeholder_;
    Color textColor_;
    WeakRef<TextFieldDelegate> delegate_;
};

}  // namespace engine
