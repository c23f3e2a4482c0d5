#pragma once

#include <string_view>

#include "engine/scene/Node.h"

namespace engine {

/// A picture in a `Menu`, centred on its position, that shows another picture under the finger.
class MenuItem : public Node {
public:
    /// `tapped` may take the item.
    static MenuItem* create(std::string_view normalImage, std::string_view selectedImage, Callback<Node*> tapped);
    MenuItem(std::string_view normalImage, std::string_view selectedImage, Callback<Node*> tapped);

    Sprite* getSelectedImage() const { return selected_; }

private:
    friend class Menu;

    void showSelected(bool selected);

    Sprite* normal_;
    Sprite* selected_;
    Callback<Node*> tapped_;
};

}  // namespace engine
