#pragma once

#include <optional>

#include "widget/CursorField.h"

namespace tarnox {

/// The game's text field. A touch outside it closes the keyboard.
class CusorTextFiledTTF : public CursorField {
public:
    /// With `opensOnTap`, and a placeholder (if only an empty one), it swallows a tap on itself and opens the keyboard.
    static CusorTextFiledTTF* textFieldWithPlaceHolder(std::optional<std::string_view> placeholder, Size size,
                                                       Align align, std::string_view font, float fontSize,
                                                       bool opensOnTap);
    using CursorField::CursorField;

    /// The touch priority; it starts at -5.
    int getPriority() const { return getTouchPriority(); }
    void setPriority(int priority) { setTouchPriority(priority); }

    bool touchBegan(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

private:
    bool opensOnTap_ = false;
};

}  // namespace tarnox
