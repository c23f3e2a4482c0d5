#pragma once

#include "widget/CursorField.h"

namespace tarnox {

/// The chat's one-line field. It refuses a text that is too long to send, shows only the end of one that is too wide,
/// and leaves touches to its owner.
class ChatInput : public CursorField {
public:
    static constexpr std::size_t MAX_BYTES = 179;

    static ChatInput* textFieldWithPlaceHolder(std::string_view placeholder, Size size, Align align,
                                               std::string_view font, float fontSize);
    using CursorField::CursorField;

    void setString(std::string_view text) override;

    /// The text is cut to nine tenths of this width. It starts as the width of the field.
    float getInputWidth() const { return inputWidth_; }
    void setInputWidth(float width) { inputWidth_ = width; }

    float getFontSize() const { return getLayout().fontSize; }
    void setFontSize(float size) { setFont(std::string(getLayout().font), size); }

    /// The number of leading characters that are left out before the text is measured.
    int getcutleftLength() const { return cut_; }
    void setcutleftLength(int characters) { cut_ = characters; }

protected:
    std::string shownPart() const override { return shownPart_; }
    void attachmentChanged() override;

private:
    std::string fitTail(std::string_view text);

    std::string shownPart_;
    float inputWidth_ = width();
    int cut_ = 0;
};

}  // namespace tarnox
