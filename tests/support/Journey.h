#pragma once

#include <gtest/gtest.h>

#include "tests/support/TestBed.h"

namespace testkit {

/// The fixture of a test that plays the real client over real HTTP; see `TestBed` for `server`, `activity` and
/// `player`.
///
/// The test fails on a missing image, sound, effect or text, and on a command that the server does not know. Each
/// journey needs a process to itself, which ctest gives it. A failed one leaves a picture in build/screens/failed/.
class Journey : public ::testing::Test, protected TestBed {
protected:
    ~Journey() override;

    /// For a test that is about something missing.
    void allowMissingResources() { allowsMissing_ = true; }

    /// No part of a list's rows shows under the top of a bar, such as the bottom bar that lies over the list's foot.
    void expectNoRowUnder(const engine::Node& bar) {
        const float top = bar.worldBoundingBox().maxY();
        for (const engine::Node* part : partOfARow().findAll()) {
            EXPECT_FALSE(showsBelow(*part, top)) << part->shownText() << part->shownImage() << " shows under the bar";
        }
    }

private:
    bool allowsMissing_ = false;
};

}  // namespace testkit

/// Journeys are written in the client's namespace, with the driver's words at hand.
namespace tarnox {
using namespace testkit;
}  // namespace tarnox
