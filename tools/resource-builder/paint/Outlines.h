#pragma once

#include "paint/Path.h"

namespace builder {

/// The names of the emblem set, in order.
std::vector<std::string> emblemNames();
/// An emblem of the set, as large as fits into the box.
Path emblemPath(const std::string& name, Box box);
/// A named plain shape, stretched over the box.
Path shapePath(const std::string& name, Box box, double radius);

enum class Font { Display, Plain };

/// Text of up to `size` pixels, narrowed and then shrunk until it fits. `align` runs from 0 (left) to 1 (right).
Path textPath(const std::string& text, Box box, double size, Font font = Font::Display, double align = 0.5);

}  // namespace builder
