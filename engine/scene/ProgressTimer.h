#pragma once

#include <string_view>

#include "engine/scene/Node.h"

namespace engine {

/// Shows a percentage of an image, as a bar or as a clock's sweep. It has the image's size, is centred and starts at 0.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(std::string_view image, Type type);
    ProgressTimer(std::string_view image, Type type);

    float getPercentage() const { return percentage_; }
    void setPercentage(float percentage);

    /// Where, as fractions of the size, the bar grows from or the sweep turns about. It starts in the centre.
    void setMidpoint(Point midpoint) { midpoint_ = midpoint; }

    /// Which axes of a bar follow the percentage: (1, 0) is a horizontal bar.
    void setBarChangeRate(Point rate) { changeRate_ = rate; }

    /// Sweeps anticlockwise.
    void setReverse(bool reverse) { reverse_ = reverse; }

    std::string shownImage() const override;

protected:
    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    void drawBar(Renderer& renderer, const Transform& toWorld) const;
    void drawSweep(Renderer& renderer, const Transform& toWorld) const;

    Ref<Texture> texture_;
    Type type_;
    float percentage_ = 0;
    Point midpoint_ = anchors::CENTER;
    Point changeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace engine
