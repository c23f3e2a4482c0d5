#pragma once

#include "Helper/Prelude.h"
#include "engine/ui/TextField.h"

namespace tarnox {

/// The base of the game's text fields: a cursor blinks behind the text while the keyboard is attached.
class CursorField : public TextField {
public:
    using TextField::TextField;

    void setString(std::string_view text) override;

protected:
    /// The part of the typed text that is on show.
    virtual std::string shownPart() const { return getString(); }

    void attachmentChanged() override;

private:
    std::string displayText() const override;
    void showHideCusor();

    std::string_view cursor_;
    bool cursorShown_ = true;
};

}  // namespace tarnox
