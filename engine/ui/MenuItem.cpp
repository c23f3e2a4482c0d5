/*
 * Keeps two sprites as children and shows one at a time; Menu switches them through showSelected
 * and calls the callback itself.
 */
#include "engine/ui/MenuItem.h"

#include "engine/scene/Sprite.h"

namespace engine {

MenuItem* MenuItem::create(std::string_view normalImage, std::string_view selectedImage, Callback<Node*> tapped) {
    return make<MenuItem>(normalImage, selectedImage, std::move(tapped));
}

MenuItem::MenuItem(std::string_view normalImage, std::string_view selectedImage, Callback<Node*> tapped)
    : normal_(addChild(Sprite::create(normalImage))),
      selected_(addChild(Sprite::create(selectedImage))),
      tapped_(std::move(tapped)) {
    // The size comes from the normal picture alone and must be set before center() is used to
    // place both sprites.
    setContentSize(normal_->getContentSize());
    setAnchorPoint(anchors::CENTER);
    normal_->setPosition(center());
    selected_->setPosition(center());
    showSelected(false);
}

void MenuItem::showSelected(bool selected) {
    normal_->setVisible(!selected);
    selected_->setVisible(selected);
}

}  // namespace engine
