/*
 * Draws a string as a row of quads cut from one sheet texture, a cell for each character. Setting
 * the text fixes the content size from the cell size, and drawing works out the cells anew from
 * the current texture, so text and sheet can change independently.
 */
#include "engine/scene/AtlasLabel.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

AtlasLabel* AtlasLabel::create(std::string_view text, std::string_view sheet, Size cell, char firstCharacter) {
    return make<AtlasLabel>(text, sheet, cell, firstCharacter);
}

AtlasLabel::AtlasLabel(std::string_view text, std::string_view sheet, Size cell, char firstCharacter)
    : cell_(cell), firstCharacter_(firstCharacter) {
    setAnchorPoint(anchors::CENTER);
    setImage(sheet);
    setString(text);
}

void AtlasLabel::setString(std::string_view text) {
    text_ = text;
    setContentSize({cell_.width * static_cast<float>(text_.size()), cell_.height});
}

void AtlasLabel::setImage(std::string_view sheet) {
    texture_ = TextureCache::get(sheet);
}

std::string AtlasLabel::shownText() const {
    return text_;
}

std::string AtlasLabel::shownImage() const {
    return texture_->getName();
}

void AtlasLabel::draw(Renderer& renderer, const Transform& toWorld) {
    if (cell_.width <= 0 || cell_.height <= 0) return;
    const int columns = static_cast<int>(texture_->getSize().width / cell_.width);
    const int rows = static_cast<int>(texture_->getSize().height / cell_.height);
    Point place;
    for (const char character : text_) {
        // With '0' as first character and 4 columns, '7' has index 7 and so lies in column 3 of
        // row 1.
        const int index = character - firstCharacter_;
        if (index >= 0 && index < columns * rows) {
            const int column = index % columns;
            const int row = index / columns;
            const Rect glyph(cell_.at(column, row), cell_);
            renderer.drawQuad({texture_}, toWorld, {place, cell_}, displayedColor(), texture_->toUv(glyph));
        }
        // A character outside the sheet draws nothing but still takes up its cell, which keeps the
        // width set by setString right.
        place.x += cell_.width;
    }
}

}  // namespace engine
