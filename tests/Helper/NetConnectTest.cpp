/*
 * Follows requests from the text that is posted to the handlers, spinner, popup or screen that
 * answer them. Caller writes the handlers that ran into the fixture's log, so one string shows
 * both which ran and in what order. The practice server supplies replies or failures, and the
 * simulated player waits, looks and taps. Router builds on the Requests fixture to test routes,
 * where a reply becomes a new scene on the Director's stack.
 */
#include "Helper/LoadingLayer.h"
#include "Helper/NativeCache.h"
#include "Helper/NetConnect.h"
#include "engine/data/Settings.h"
#include "engine/scene/Director.h"
#include "tests/support/Journey.h"
#include "widget/CUPopupLayer.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

using practice::Failure;

/// Writes down which of its handlers ran.
struct Caller : Object {
    explicit Caller(std::string& log) : log(log) {}

    void ask(std::string_view action) {
        NetConnect::requestLoading(this, &Caller::succeeded, &Caller::failed, &Caller::ended,
                                   apiRequest("test", action));
    }
    void succeeded(const Dictionary& data) {
        // The gold is read from the player's state, not from the reply, so "gold 42" also proves
        // that user_info was taken in before the handler ran.
        log += "success " + data.getString("word") + std::to_string(playerState().getGold()) + ";";
    }
    void failed() { log += "failure;"; }
    void ended() { log += "ended;"; }

    // Refers to the fixture's string, so the record outlives a caller that is released in the
    // middle of a test.
    std::string& log;
};

class Requests : public Journey {
protected:
    Requests() {
        server.replaceReply("test/ask", {{"word", "gold "}, {"user_info", practice::Record{{"user_gold", 42}}}});
        server.replaceReply("test/poll", {});
        player.signIn();
        server.forgetRequests();
    }

    // Returns a plain pointer that does not keep the caller alive. Tests that look at it later
    // hold a WeakRef, or a Ref to make it stay.
    Caller* newCaller() { return make<Caller>(log); }
    // Looks in the running scene only, so a spinner on a scene further down does not count.
    static bool spinnerIsUp() { return runningScene()->getChildByTag(LoadingLayer::TAG); }
    static Look resendPopup() { return textOf("Helper_cannot_connect_server"); }

    std::string log;
};

TEST(FormBody, ReadsTheSameWhetherOrNotItIsDecoded) {
    const std::string typed = "a&b=c+d%20 \\\"+\\";
    // The forged uid must lose to the real one: the body below carries 7.
    const ApiRequest request = apiRequest("mail", "send", {{"text", typed}, {"big", 1e30}, {"uid", "forged"}});
    const std::string body = formBody(request, "de+vice", 7);
    ASSERT_TRUE(body.starts_with("encrypt={\n"));
    // These characters have a meaning in form data. With none of them in the body, decoding it
    // changes nothing.
    EXPECT_EQ(body.find_first_of("&+%"), std::string::npos);
    // Skips the 8 characters of "encrypt=" to reach the JSON.
    EXPECT_EQ(Dictionary::parse(body.substr(8)),
              apiRequest("mail", "send", {{"text", typed}, {"big", 1e30}, {"uid", 7}, {"code", "de+vice"}}));
    // The identity goes into the body only; the caller's request stays as it was.
    EXPECT_FALSE(request.getDictionary("p").has("code"));
}

TEST(FormBody, ABrokenRequestTextGoesOutAsFarAsItWasRead) {
    const Dictionary identity{{"code", "d"}, {"uid", 7}};
    const auto sent = [](const char* text) {
        return Dictionary::parse(formBody(apiRequestFromText(text), "d", 7).substr(8));
    };
    // The outer brace is not closed, yet the fields read so far are kept and the identity is put
    // into "p". From "?" nothing can be read, so the identity is all that goes out.
    EXPECT_EQ(sent(R"({"c" : "user", "a" : "main", "p":{})"), apiRequest("user", "main", identity));
    EXPECT_EQ(sent("?"), (Dictionary{{"p", identity}}));
}

TEST_F(Requests, TheSpinnerAndTheTargetLastUntilTheReply) {
    const WeakRef caller = newCaller();
    // Lock() answers whether the lock was already held, hence false here and true further down.
    EXPECT_FALSE(playerState().Lock());
    caller->ask("ask");
    // Drops the pool's hold on the caller. From here on the request alone keeps it alive, until
    // the reply releases it.
    ReleasePool::drain();
    EXPECT_TRUE(caller);
    EXPECT_TRUE(spinnerIsUp());
    // One unLock() does not open the lock while the request is under way; the reply does.
    playerState().unLock();
    EXPECT_TRUE(playerState().Lock());
    player.picture("core/spinner").settle();

    EXPECT_EQ(log, "success gold 42;");
    EXPECT_EQ(server.lastRequest().text("code"), "test-device");
    EXPECT_EQ(server.lastRequest().number("uid"), playerState().getUid());
    EXPECT_FALSE(spinnerIsUp());
    EXPECT_FALSE(playerState().isLocked());
    EXPECT_FALSE(caller);
}

TEST_F(Requests, EachKindOfFailureRunsItsOwnHandlers) {
    // Without a usable answer only ended() runs here. Once a body has arrived, even garbage,
    // failed() runs first.
    const std::pair<Failure, const char*> cases[] = {
        {Failure::httpStatus(500), "ended;"},
        {Failure::cut(), "ended;"},
        {Failure::noData(), "ended;"},
        {Failure::garbage(), "failure;ended;"},
        {Failure::code(403, "Not shown"), "failure;ended;"},
        {Failure::refusal("Not enough gold"), "failure;ended;"},
    };
    for (const auto& [failure, handlers] : cases) {
        server.fail("test/ask", failure);
        playerState().Lock();
        newCaller()->ask("ask");
        // The extra 0.3 s would give a late popup time to show itself.
        player.waitUntil([] { return !spinnerIsUp(); }).wait(0.3f);
        EXPECT_EQ(std::exchange(log, {}), handlers);
        EXPECT_FALSE(playerState().isLocked());
        EXPECT_FALSE(player.sees(a<CUPopupLayer>()));
        EXPECT_FALSE(player.sees(text("Not shown")));
        // The server's words reach the player only with number 500; the text that came with 403
        // stays hidden. The message test leaves out the plain HTTP 500, which has no words to
        // show.
        EXPECT_EQ(player.sees(text("Not enough gold")), failure.number == 500 && !failure.message.empty());
    }
}

TEST_F(Requests, ThePopupResendsTheRequestThatFailedAndNoOther) {
    for (const Failure& failure : {Failure::httpStatus(404), Failure::dropped()}) {
        server.forgetRequests();
        server.fail("test/ask", failure);
        newCaller()->ask("ask");
        // Sent after the request that fails, so a popup that resent the latest request would be
        // caught by the counts below.
        NetConnect::requestHttp(apiRequest("test", "poll"));
        player.wait(0.3f);
        EXPECT_FALSE(player.sees(resendPopup()));
        player.waitFor(resendPopup()).settle().picture("core/resend");
        // No handler runs while the popup waits for an answer; the request is still open.
        EXPECT_EQ(log, "");

        // A tap in the far corner is enough to resend, so the player need not hit a button.
        player.tap(onScreen(0.02, 0.02));
        EXPECT_EQ(std::exchange(log, {}), "success gold 42;");
        EXPECT_EQ(server.requests("test/ask").size(), 2u);
        EXPECT_EQ(server.requests("test/poll").size(), 1u);
    }
}

TEST_F(Requests, AnEmptyChoiceMeansTheBaseServerAndAResendGoesWhereItsRequestWent) {
    Settings::setString("SERVER_URL", "");
    NetConnect::requestHttp(apiRequest("test", "poll"));
    player.settle();
    EXPECT_EQ(server.requests("test/poll").size(), 1u);

    Settings::setString("SERVER_URL", server.gameUrl() + "/chosen");
    // Goes to the base server although another one is chosen: the path is "/" and not "/chosen".
    NetConnect::requestHttpBaseUrl(newCaller(), nullptr, apiRequest("test", "poll"));
    player.settle();
    EXPECT_EQ(server.lastRequest().path(), "/");

    // Lets a request fail against a stopped server, then changes the chosen server before the
    // popup is answered. The path of the resend shows which address it used.
    const auto sendAfterAFailure = [&](auto send, const std::string& chosen, const char* path) {
        server.stop();
        send();
        // The first attempt shows no spinner, but the resend does.
        EXPECT_FALSE(spinnerIsUp());
        player.waitFor(resendPopup());
        Settings::setString("SERVER_URL", server.gameUrl() + chosen);
        server.start();
        player.find<CUPopupLayer>().onClick(true);
        player.waitUntil(spinnerIsUp).settle();
        EXPECT_EQ(server.lastRequest().path(), path);
        EXPECT_EQ(std::exchange(log, {}), "success gold 42;");
    };
    // An address given with the request is kept for the resend, whatever is chosen meanwhile.
    // Without one, the resend goes to the server chosen by then, "/changed".
    sendAfterAFailure(
        [&] { NetConnect::requestHttp(newCaller(), &Caller::succeeded, apiRequest("test", "ask"), server.chatUrl()); },
        "/other", "/chat");
    sendAfterAFailure([&] { NetConnect::requestHttp(newCaller(), &Caller::succeeded, apiRequest("test", "ask")); },
                      "/changed", "/changed");
}

TEST_F(Requests, ARequestEndsWhenItsPopupGoesUnanswered) {
    // Gives popScene() a scene to return to when it takes away the one with the popup.
    player.show(Scene::create());
    server.fail("test/ask", Failure::dropped());
    const WeakRef caller = newCaller();
    caller->ask("ask");
    player.waitFor(resendPopup());
    Director::shared().popScene();
    player.settle();
    // Losing the popup counts as the end, not as a failure, and releases the caller.
    EXPECT_EQ(log, "ended;");
    EXPECT_FALSE(caller);
}

class Router : public Requests {
protected:
    Router() {
        server.replaceReply("mall/mall_list", {{"word", "stock"}});
        server.replaceReply("mail/mail_list", {{"word", "letters"}});
        // Each screen shows its route's name beside the word from its reply, so mixed-up replies
        // would read "mall of letters".
        Routes::add(TARGET_MALL, [](Dictionary data) { return sceneSaying("mall of " + data.getString("word")); });
        Routes::add(TARGET_MAIL, [](Dictionary data) { return sceneSaying("mail of " + data.getString("word")); });
    }

    static Scene* sceneSaying(const std::string& words) {
        Scene* scene = Scene::create();
        addLabel(*scene, words, verdana(24), {.at = screenCenter()});
        return scene;
    }

    void expectTop(const char* words, int depth) {
        // Settles first, so replies and scene changes are done before the words and the depth are
        // checked.
        EXPECT_TRUE(player.settle().sees(text(words))) << describeScreen();
        EXPECT_EQ(Director::shared().getSceneCount(), depth);
    }
};

TEST_F(Router, RoutesInFlightTogetherEachBuildTheirOwnScreen) {
    playerState().setPlatform(PLATFORM_91);
    NetConnect::pushScene(TARGET_MALL);
    // Sent before the first reply is handled, so both routes are open together. Depth 3 is the
    // first scene plus one for each route.
    NetConnect::pushScene(TARGET_MAIL);
    expectTop("mail of letters", 3);
    Director::shared().popScene();
    expectTop("mall of stock", 2);
    EXPECT_EQ(server.lastRequest("mall/mall_list")["platform_type"], 3);
    EXPECT_EQ(server.lastRequest("mall/mall_list")["clientid"], "10015");

    player.show(Scene::create());
    // Replacing swaps the top scene and keeps the depth at 3. The jump below adds a screen and
    // still ends at 2, so it drops scenes on the way.
    NetConnect::replaceScene(TARGET_MAIL);
    expectTop("mail of letters", 3);
    NetConnect::jumpScene(TARGET_MALL);
    expectTop("mall of stock", 2);
}

TEST_F(Router, ARouteThatFailsLeavesTheScreenAndSaysSo) {
    // A strong reference, as one caller serves all three rounds.
    const Ref caller = newCaller();
    server.fail("mail/mail_list", Failure::code(300));
    // The mail route gets an error code, while Router adds no builder for the other two. Each must
    // report its end once and leave the single scene in place.
    for (const TARGETSCENES route : {TARGET_MAIL, TARGET_SYSTEM, TARGETSCENES{99}}) {
        NetConnect::pushScene(route, {caller.get(), &Caller::ended});
        player.settle();
        EXPECT_EQ(std::exchange(log, {}), "ended;");
        EXPECT_EQ(Director::shared().getSceneCount(), 1);
        EXPECT_FALSE(spinnerIsUp());
    }
}

}  // namespace
}  // namespace tarnox
