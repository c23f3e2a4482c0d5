#pragma once

#include "engine/base/Geometry.h"

namespace engine {

/// One finger, from going down to lifting. Its points are canvas points.
class Touch {
public:
    Touch(int id, Point location) : id_(id), start_(location), previous_(location), location_(location) {}

    int getId() const { return id_; }
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previous_; }
    Point getStartLocation() const { return start_; }

    /// The way since the previous event.
    Point getDelta() const { return location_ - previous_; }

    /// The straight distance from where the finger went down.
    float getDistance() const { return (location_ - start_).length(); }

    void moveTo(Point location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Point start_;
    Point previous_;
    Point location_;
};

}  // namespace engine
