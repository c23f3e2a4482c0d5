#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The month's sign-in calendar, laid over a screen until any touch closes it.
class DaysLoginLayer : public Layer {
public:
    /// `data` holds "signin_info". The caller adds the layer.
    static DaysLoginLayer* create(Dictionary data);
    bool init(Dictionary data);

    bool touchBegan(const Touch& touch) override;

private:
    void setUpViews(const Dictionary& month);
    void addDays(const Dictionary& month, Point origin);
    static void getSealAnimate(Node& stamp);
};

}  // namespace tarnox
