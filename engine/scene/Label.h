#pragma once

#include <string_view>

#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"

namespace engine {

/// A text in a system font, white unless given a colour, centred on its position. It always knows its real size.
class Label : public Node {
public:
    /// A `box` with a width wraps the text, and one with a height cuts it off; zero means as needed.
    static Label* create(std::string_view text, std::string_view font, float fontSize, Size box = {},
                         Align align = Align::Center, VAlign verticalAlign = VAlign::Top);
    Label();
    explicit Label(TextLayout layout);

    virtual void setString(std::string_view text);
    virtual std::string getString() const;

    void setFont(std::string_view font, float fontSize);
    void setDimensions(Size box);
    void setHorizontalAlignment(Align align);
    void setVerticalAlignment(VAlign align);
    const TextLayout& getLayout() const { return layout_; }

    std::string shownText() const override;

protected:
    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    void layoutChanged();

    TextLayout layout_;
    Size measured_;
    Ref<Texture> texture_;
    float textureScale_ = 0;
};

}  // namespace engine
