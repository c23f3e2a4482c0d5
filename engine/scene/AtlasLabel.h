#pragma once

#include <string_view>

#include "engine/scene/Node.h"

namespace engine {

/// One line of text drawn from a sheet of equal cells in ASCII order, centred on its position.
class AtlasLabel : public Node {
public:
    static AtlasLabel* create(std::string_view text, std::string_view sheet, Size cell, char firstCharacter);
    AtlasLabel(std::string_view text, std::string_view sheet, Size cell, char firstCharacter);

    void setString(std::string_view text);
    const std::string& getString() const { return text_; }

    /// Draws from another sheet with the same cells.
    void setImage(std::string_view sheet);

    std::string shownText() const override;
    std::string shownImage() const override;

protected:
    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    std::string text_;
    Ref<Texture> texture_;
    Size cell_;
    char firstCharacter_;
};

}  // namespace engine
