#pragma once

#include "tests/support/Journey.h"
#include "widget/Kit.h"

namespace tarnox {

/// A page that counts the touches which nothing above it has swallowed.
class KitPage : public Layer {
public:
    KitPage() {
        addSubPageBackground(*this);
        listenForTouches(100, true);
    }

    bool touchBegan(const Touch&) override { return ++touches > 0; }

    int touches = 0;
};

/// A journey on an empty page, to which the test adds the widgets that it is about.
class KitJourney : public Journey {
protected:
    static constexpr Point NOWHERE{20, 620};

    KitPage& openPage() {
        player.signIn();
        page = make<KitPage>();
        player.show(page);
        return *page;
    }

    WeakRef<KitPage> page;
};

}  // namespace tarnox
