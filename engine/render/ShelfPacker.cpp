#include "engine/render/ShelfPacker.h"

#include <algorithm>

namespace engine {

ShelfPacker::ShelfPacker(int side, int reservedRows) : side_(side), reservedRows_(reservedRows) {
    reset();
}

void ShelfPacker::reset() {
    top_ = reservedRows_;
    shelves_.clear();
    freed_.clear();
}

std::optional<ShelfPacker::Box> ShelfPacker::take(int width, int height) {
    if (width <= 0 || height <= 0 || width > side_ || height > side_) return std::nullopt;
    const long area = static_cast<long>(width) * height;

    // Most images come in a few sizes (card pictures, frames, digits), so an old place usually fits a new one.
    const auto reusable = std::ranges::find_if(freed_, [&](const Box& box) {
        return box.width >= width && box.height >= height && static_cast<long>(box.width) * box.height <= 2 * area;
    });
    if (reusable != freed_.end()) {
        const Box box = *reusable;
        freed_.erase(reusable);
        ++taken_;
        return box;
    }

    // A shelf much taller than the image would waste the difference along its whole width.
    for (Shelf& shelf : shelves_) {
        if (height <= shelf.height && shelf.height <= height + height / 4 + 2 && shelf.end + width <= side_) {
            const Box box{shelf.end, shelf.y, width, shelf.height};
            shelf.end += width;
            ++taken_;
            return box;
        }
    }
    if (top_ + height > side_) return std::nullopt;
    shelves_.push_back({top_, height, width});
    top_ += height;
    ++taken_;
    return Box{0, shelves_.back().y, width, height};
}

void ShelfPacker::give(const Box& box) {
    if (taken_ == 0) return;
    if (--taken_ == 0) return reset();
    freed_.push_back(box);
}

}  // namespace engine
