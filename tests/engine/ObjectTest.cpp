/*
 * Checks how long counted objects live and how callbacks treat their targets. An object without a
 * Ref lasts until ReleasePool::drain, so the order of drains and resets decides what the weak
 * references see.
 */
#include <gtest/gtest.h>

#include "engine/base/Callback.h"
#include "engine/base/Object.h"

namespace engine {
namespace {

struct Listener {
    virtual ~Listener() = default;
    virtual void hear(int value) = 0;
};

struct Thing : Listener, Object {
    bool init(bool succeeds) { return succeeds; }
    void hear(int value) override { heard += value; }
    void nudge() { ++heard; }
    int heard = 0;
};

TEST(Object, LivesUntilTheEndOfTheFrameUnlessHeld) {
    const WeakRef<Thing> loose = make<Thing>(true);
    Ref<Listener> held = make<Thing>(true);
    const WeakRef<Listener> watched = held;
    EXPECT_EQ(make<Thing>(false), nullptr);
    EXPECT_TRUE(loose);

    ReleasePool::drain();
    EXPECT_FALSE(loose);
    EXPECT_TRUE(watched.lock());

    held = nullptr;
    EXPECT_FALSE(watched.lock());
    EXPECT_EQ(Object::liveCount(), 0U);
}

TEST(Callback, PassesWhatTheFunctionTakes) {
    Thing* thing = make<Thing>(true);
    Callback<int, bool>(thing, &Thing::hear)(10, true);
    Callback<int, bool>(thing, &Thing::nudge)(10, true);
    Callback<int, bool>(thing, [&](int value, bool twice) { thing->heard += twice ? 2 * value : value; })(50, true);
    // hear takes the 10 and leaves the bool, nudge takes neither and adds 1, and the lambda
    // doubles 50: 10 + 1 + 100 = 111.
    EXPECT_EQ(thing->heard, 111);
    EXPECT_EQ(Callback<int>(thing, &Thing::hear), Callback<int>(thing, &Thing::hear));
    EXPECT_NE(Callback<int>(thing, &Thing::hear), Callback<int>(thing, &Thing::nudge));
}

TEST(Callback, HoldsItsTargetForTheCallAndSkipsItAfterwards) {
    Ref<Thing> thing = make<Thing>(true);
    // Leaves thing as the only owner, so that clearing it inside the callback would destroy the
    // target if the call did not hold it.
    ReleasePool::drain();
    int calls = 0;
    const Callback<> dropTarget(thing.get(), [&, raw = thing.get()] {
        thing = nullptr;
        calls += raw->heard + 1;
    });
    dropTarget();
    dropTarget();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(dropTarget);
}

}  // namespace
}  // namespace engine
