#pragma once

#include <optional>
#include <vector>

namespace engine {

/// Places rectangles on a square page in rows ("shelves"), and takes back the places of those that go. A freed place
/// is reused for one of about its size; once every place is back, the page starts afresh.
class ShelfPacker {
public:
    struct Box {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Box&) const = default;
    };

    /// The first `reservedRows` rows of the page are never handed out.
    explicit ShelfPacker(int side, int reservedRows = 0);

    /// A place at least this large, or none when the page is full.
    std::optional<Box> take(int width, int height);

    /// Takes back a place that `take` gave.
    void give(const Box& box);

    bool isEmpty() const { return taken_ == 0; }

private:
    struct Shelf {
        int y;
        int height;
        int end;
    };

    void reset();

    int side_;
    int reservedRows_;
    int top_ = 0;
    int taken_ = 0;
    std::vector<Shelf> shelves_;
    std::vector<Box> freed_;
};

}  // namespace engine
