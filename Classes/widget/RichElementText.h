#pragma once

#include "Helper/Prelude.h"

namespace tarnox {

/// Links are underlined.
enum class RichTag { Plain, NameLink, CardLink };

/// A run of rich text in one style. A tap on it reports its link.
struct RichElementText {
    RichTag tag = RichTag::Plain;
    Color color;
    int opacity = 255;
    std::string text;
    std::string fontName;
    float fontSize = 0;
    std::string linkUrl;
};

}  // namespace tarnox
