/*
 * Checks how observers are registered, called and dropped by posting short texts and comparing
 * what the listeners collected. The collected string shows both who was called and in which order.
 */
#include <gtest/gtest.h>

#include "engine/base/Notifications.h"

namespace engine {
namespace {

struct Listener : Object {
    // Appends the text and the "word" entry; a payload with only one of them adds just that one.
    void hear(const Payload& payload) { heard += payload.text + payload.data.getString("word"); }
    std::string heard;
};

TEST(Notifications, AnObserverIsAddedOnceAndEndsWithItsTarget) {
    Ref listener = make<Listener>();
    // Leaves the Ref as the sole owner, so that clearing it below really ends the listener.
    ReleasePool::drain();
    // Registered twice, the listener still hears each post once: "ab", not "aabb".
    for (int i = 0; i < 2; ++i) Notifications::observe("NEWS", {listener.get(), &Listener::hear});
    Notifications::postText("NEWS", "a");
    Notifications::post("NEWS", {{"word", "b"}});
    Notifications::postText("OTHER", "c");
    EXPECT_EQ(listener->heard, "ab");

    int calls = 0;
    Notifications::observe("NEWS", {listener.get(), [&] { ++calls; }});
    listener = nullptr;
    Notifications::post("NEWS");
    EXPECT_EQ(calls, 0);
}

TEST(Notifications, ObserversMayPostAddAndRemoveInsideAPost) {
    // These are kept alive by the release pool alone, so it may not be drained before the end of
    // the test.
    auto* first = make<Listener>();
    auto* removed = make<Listener>();
    auto* added = make<Listener>();
    auto* last = make<Listener>();
    // During the first post this observer withdraws, removes a later one before its turn, adds
    // another and posts again from within. The nested post finishes first, so last hears "inner "
    // before "1"; the added one hears only the second post.
    Notifications::observe("OUTER", {first, [&] {
                                         Notifications::remove(first, "OUTER");
                                         Notifications::removeAll(removed);
                                         Notifications::observe("OUTER", {added, &Listener::hear});
                                         Notifications::postText("INNER", "inner ");
                                     }});
    Notifications::observe("OUTER", {removed, &Listener::hear});
    for (const char* name : {"OUTER", "INNER"}) Notifications::observe(name, {last, &Listener::hear});

    Notifications::postText("OUTER", "1");
    Notifications::postText("OUTER", "2");
    EXPECT_EQ(removed->heard, "");
    EXPECT_EQ(added->heard, "2");
    EXPECT_EQ(last->heard, "inner 12");
    ReleasePool::drain();
}

}  // namespace
}  // namespace engine
