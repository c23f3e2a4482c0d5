// How fast the main screens open and draw, on the software rasteriser that the tests use, with 300 cards.
//
// For each screen: the time from its reply (as text) to its first frame on the screen; then, while a finger scrolls
// it, the client's own time for a frame (the frame's step and the building of its draw calls, on the clock and as the
// thread's processor time, which a busy machine does not stretch) and the whole frame (until the rasteriser has
// finished it), against four full-screen blended layers drawn in the same run. A dropped frame is one whose whole time
// is over the 60 Hz budget of 16.7 ms. Then the time from the start of a fresh process to its first frame, and the
// memory that the run kept resident.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Helper/NetConnect.h"
#include "Helper/Seams.h"
#include "HostEntry.h"
#include "adventure/map/MapScene.h"
#include "battle/BattleScene.h"
#include "cards/choice/SelectCardLayer.h"
#include "cards/decks/CardScene.h"
#include "cards/decks/EditCardGroup.h"
#include "cards/handbook/HandBookLayer.h"
#include "engine/base/Notifications.h"
#include "engine/base/Object.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "server/Json.h"
#include "shell/main/MainScene.h"
#include "social/chat/ChatScene.h"
#include "tests/support/Screen.h"
#include "tests/support/TestBed.h"

namespace tarnox {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float FRAME = 1.0f / 60;
constexpr int CARD_COUNT = 300;
constexpr int OPENINGS = 20;
constexpr int SCROLL_FRAMES = 240;
constexpr int STROKE_FRAMES = 30;
constexpr int FINGER = 0;
constexpr double FRAME_BUDGET_MS = 1000.0 / 60;
constexpr int CHAT_LINES = 100;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

/// The one client of the process: a veteran with a full collection, signed in, drawing offscreen.
testkit::TestBed& bed() {
    static testkit::TestBed* instance = [] {
        // The rasteriser may use every core, as it would for a player; the tests hold it to one.
        setenv("LP_NUM_THREADS", std::to_string(std::thread::hardware_concurrency()).c_str(), 0);
        auto* made = new testkit::TestBed;
        practice::Player& me = made->server.player();
        const std::vector<int> catalogue = {201, 202, 203, 205, 206, 207, 215, 220};
        while (std::ssize(me.cards) < CARD_COUNT) me.addCard(catalogue[me.cards.size() % catalogue.size()]);
        made->printsWarnings = false;
        // As in the game, the launch screen has been on the screen before any reply comes.
        made->player.launch();
        testkit::Screen::capture();
        made->player.signIn();
        testkit::Screen::capture();
        return made;
    }();
    return *instance;
}

std::string replyText(const std::string& command, practice::Record params = {}) {
    return practice::compactJson(bed().server.send(command, std::move(params)));
}

/// One frame as the host runs it: the step, then drawing, then waiting for the rasteriser.
struct FrameTime {
    double client;
    double clientProcessor;
    double whole;
    int drawCalls;
};

FrameTime drawFrame() {
    Director& director = Director::shared();
    const auto start = Clock::now();
    const double processorStart = threadMilliseconds();
    director.step(FRAME);
    director.draw();
    const double client = millisecondsSince(start);
    const double clientProcessor = threadMilliseconds() - processorStart;
    director.getRenderer().finish();
    return {client, clientProcessor, millisecondsSince(start), director.getRenderer().getDrawCalls()};
}

/// What a screen needs: how it is made from its reply, and where a finger scrolls it.
struct ScreenCase {
    std::string command;
    practice::Record params;
    std::function<Scene*(Dictionary data)> make;
    Point strokeFrom;
    Point strokeTo;
    /// Runs before each opening, for screens that stand on another one.
    std::function<void()> prepare = [] {};
    /// For a part of a screen that its reply fills in place: it takes the reply's data instead of `make`.
    std::function<void(Dictionary data)> fill;
    /// The reply as it comes, for a case that is not one command of the practice server.
    std::string reply;
    /// Runs after each opening.
    std::function<void()> close = [] { Director::shared().popScene(); };
};

/// The data of a reply, as the screen gets it: parsed from the text, then made into the screen and drawn once.
void open(const ScreenCase& screen, const std::string& text) {
    const Dictionary data = Dictionary::parse(text).getDictionary("data");
    if (screen.fill) return screen.fill(data);
    Director::shared().pushScene(screen.make(data));
}

std::string replyTextOf(const ScreenCase& screen) {
    bed();
    if (!screen.reply.empty()) return screen.reply;
    return screen.command.empty() ? std::string("{}") : replyText(screen.command, screen.params);
}

void reportOpening(benchmark::State& state, const ScreenCase& screen) {
    const std::string text = replyTextOf(screen);
    std::vector<double> openings;
    for (auto _ : state) {
        for (int i = 0; i < OPENINGS; ++i) {
            screen.prepare();
            const auto start = Clock::now();
            open(screen, text);
            drawFrame();
            openings.push_back(millisecondsSince(start));
            screen.close();
            drawFrame();
            ReleasePool::drain();
        }
    }
    state.counters["open_ms_median"] = percentile(openings, 0.5);
    state.counters["open_ms_max"] = percentile(openings, 1.0);
}

void reportScrolling(benchmark::State& state, const ScreenCase& screen) {
    const std::string text = replyTextOf(screen);
    screen.prepare();
    open(screen, text);
    for (int i = 0; i < 60; ++i) drawFrame();

    std::vector<double> client;
    std::vector<double> clientProcessor;
    std::vector<double> whole;
    double drawCalls = 0;
    int dropped = 0;
    TouchDispatcher& touches = Director::shared().getTouchDispatcher();
    for (auto _ : state) {
        for (int frame = 0; frame < SCROLL_FRAMES; ++frame) {
            const int inStroke = frame % (2 * STROKE_FRAMES);
            const bool forth = inStroke < STROKE_FRAMES;
            const float along = static_cast<float>(inStroke % STROKE_FRAMES) / (STROKE_FRAMES - 1);
            const Point from = forth ? screen.strokeFrom : screen.strokeTo;
            const Point to = forth ? screen.strokeTo : screen.strokeFrom;
            const Point finger = from + (to - from) * along;
            if (inStroke % STROKE_FRAMES == 0) touches.began(FINGER, finger);
            touches.moved(FINGER, finger);
            if (inStroke % STROKE_FRAMES == STROKE_FRAMES - 1) touches.ended(FINGER, finger);
            const FrameTime time = drawFrame();
            client.push_back(time.client);
            clientProcessor.push_back(time.clientProcessor);
            whole.push_back(time.whole);
            drawCalls += time.drawCalls;
            if (time.whole > FRAME_BUDGET_MS) ++dropped;
        }
    }
    state.counters["client_ms_median"] = percentile(client, 0.5);
    state.counters["client_ms_p99"] = percentile(client, 0.99);
    state.counters["client_cpu_ms_p99"] = percentile(clientProcessor, 0.99);
    state.counters["client_cpu_ms_median"] = percentile(clientProcessor, 0.5);
    state.counters["whole_ms_median"] = percentile(whole, 0.5);
    state.counters["whole_ms_p99"] = percentile(whole, 0.99);
    state.counters["draw_calls"] = drawCalls / static_cast<double>(client.size());
    state.counters["dropped_frames"] = dropped;
    Director::shared().popToRootScene();
    for (int i = 0; i < 3; ++i) drawFrame();
    ReleasePool::drain();
}

/// What the screens are measured against: four window-sized blended layers.
void fourBlendedLayers(benchmark::State& state) {
    bed();
    Scene* scene = Scene::create();
    for (int i = 0; i < 4; ++i)
        scene->addChild(ColorLayer::create(Color4{static_cast<std::uint8_t>(60 * i), 80, 160, 128}));
    Director::shared().pushScene(scene);
    for (int i = 0; i < 10; ++i) drawFrame();
    std::vector<double> whole;
    for (auto _ : state) whole.push_back(drawFrame().whole);
    state.counters["whole_ms_p99"] = percentile(whole, 0.99);
    state.counters["whole_ms_median"] = percentile(whole, 0.5);
    Director::shared().popToRootScene();
    drawFrame();
    ReleasePool::drain();
}
BENCHMARK(fourBlendedLayers)->Iterations(300)->Unit(benchmark::kMillisecond);

ScreenCase hub() {
    return {"user/login", {}, MainScene::scene, {700, 320}, {200, 320}};
}

ScreenCase deckList() {
    return {"card/user_card_group", {}, [](Dictionary data) { return CardScene::scene(data); }, {700, 320}, {200, 320}};
}

ScreenCase deckEditor() {
    ScreenCase editor{"", {}, [](Dictionary) { return EditCardGroup::scene(); }, {800, 100}, {100, 100}};
    // The editor works on the deck list's data, so the list lies under it.
    editor.prepare = [] {
        if (CardScene::getInstance()) return;
        Director::shared().pushScene(
            CardScene::scene(Dictionary::parse(replyText("card/user_card_group")).getDictionary("data")));
        drawFrame();
    };
    return editor;
}

ScreenCase saleChoice() {
    return {"card/user_sale_card",
            {},
            [](Dictionary data) { return Scene::create(SelectCardLayer::create(data)); },
            {480, 150},
            {480, 500}};
}

ScreenCase handbook() {
    return {"card/card_map", {}, HandBookLayer::scene, {480, 150}, {480, 500}};
}

ScreenCase storyMap() {
    return {"pushMap/push_map_list", {}, MapScene::scene, {800, 320}, {150, 320}};
}

ScreenCase battleBoard() {
    return {"battle/get_settings", {{"stage_id", 5}, {"stage_grade", 1}}, BattleScene::scene, {480, 100}, {480, 120}};
}

/// A channel's recent lines as the chat service sends them: talk of many players, with a shared card now and then.
std::string chatReplyText() {
    const std::vector<std::string> talk = {
        "Anyone up for the guild boss tonight?",
        "Thanks!",
        "Which deck do you use on the tower's last floors? Mine keeps losing to the healers.",
        "gg",
        "Selling nothing, just saying hello to everyone in the world channel :)",
        "The arena resets at nine, don't forget your daily fights.",
        "你好，世界！",
    };
    practice::Value lines(Json::arrayValue);
    for (int line = 0; line < CHAT_LINES; ++line) {
        const bool sharesCard = line % 9 == 4;
        const std::string content =
            sharesCard ? practice::compactJson(practice::Record{{"color", std::to_string(1 + line % 5)},
                                                                {"name", "Royal Lancer"},
                                                                {"cid", std::to_string(1000 + line)}})
                       : talk[line % talk.size()] + (line % 3 == 0 ? " #" + std::to_string(line) : "");
        lines.append(practice::Record{{"uid", 20000 + line % 17},
                                      {"nickname", "Player" + std::to_string(line % 17)},
                                      {"type", sharesCard ? 2 : 1},
                                      {"content", content}});
    }
    return practice::compactJson(practice::Record{{"code", 200}, {"data", practice::Record{{"chat_list", lines}}}});
}

ScreenCase chatPanel() {
    ScreenCase chat{"", {}, {}, {200, 200}, {200, 450}};
    // The panel is open over a screen of its own; each list that arrives replaces its lines.
    chat.prepare = [] {
        if (ChatScene::instance()->isOpen() && ChatScene::instance()->isRunning()) return;
        Scene* host = Scene::create();
        Seams::attachChat(host->addChild(Layer::create()));
        Director::shared().pushScene(host);
        drawFrame();
        Node& handle =
            *ChatScene::instance()->getChildByTag(ChatScene::TAG_PANEL)->getChildByTag(ChatScene::TAG_HANDLE);
        const Point at = handle.convertToWorldSpace(handle.center());
        TouchDispatcher& touches = Director::shared().getTouchDispatcher();
        touches.began(FINGER, at);
        touches.ended(FINGER, at);
        for (int i = 0; i < 60; ++i) drawFrame();
    };
    chat.reply = chatReplyText();
    chat.fill = [](Dictionary data) { Notifications::postText("CHAT_MSG_LIST", data.compact()); };
    chat.close = [] {};
    return chat;
}

// ---- Start and memory ----

/// Set for the fresh process that `startToFirstFrame` starts: it makes the client, draws its first frame and ends.
constexpr const char* FIRST_FRAME_VARIABLE = "TARNOX_BENCH_FIRST_FRAME";

std::int64_t steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

/// What the fresh process does: its built-in practice server, the client's launch and its first frame on the screen.
[[noreturn]] void drawFirstFrameAndEnd() {
    auto* made = new testkit::TestBed;
    made->printsWarnings = false;
    testkit::Screen::capture();
    made->player.launch();
    Director::shared().draw();
    Director::shared().getRenderer().finish();
    std::printf("%s=%lld\n", FIRST_FRAME_VARIABLE, static_cast<long long>(steadyNanoseconds()));
    std::fflush(stdout);
    // Taking the client down is no part of starting it.
    _exit(0);
}

void startToFirstFrame(benchmark::State& state) {
    const std::string command = std::string(FIRST_FRAME_VARIABLE) + "=1 /proc/" + std::to_string(getpid()) +
                                "/exe --benchmark_filter=firstFrameOfAFreshProcess 2>/dev/null";
    std::vector<double> starts;
    for (auto _ : state) {
        const std::int64_t started = steadyNanoseconds();
        std::FILE* child = popen(command.c_str(), "r");
        if (!child) return state.SkipWithError("cannot start a process");
        long long drawn = 0;
        char line[128];
        while (std::fgets(line, sizeof line, child)) {
            std::sscanf(line, "TARNOX_BENCH_FIRST_FRAME=%lld", &drawn);
        }
        if (pclose(child) != 0 || drawn == 0) return state.SkipWithError("the fresh process drew no frame");
        starts.push_back(static_cast<double>(drawn - started) / 1e6);
    }
    state.counters["start_ms_median"] = percentile(starts, 0.5);
    state.counters["start_ms_max"] = percentile(starts, 1.0);
}

/// Read last: the peak and the present resident memory of this process, after every screen above.
void residentMemory(benchmark::State& state) {
    double peak = 0;
    double now = 0;
    for (auto _ : state) {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmHWM:")) peak = std::stod(line.substr(6)) / 1024;
            if (line.starts_with("VmRSS:")) now = std::stod(line.substr(6)) / 1024;
        }
    }
    state.counters["resident_mb_peak"] = peak;
    state.counters["resident_mb_now"] = now;
}

/// What the counters mean, printed with the machine's context above the table.
void describeCounters() {
    benchmark::AddCustomContext("client_ms", "the client's own time for a frame: its step and its draw calls");
    benchmark::AddCustomContext("client_cpu_ms",
                                "the same as the main thread's processor time, which load does not stretch");
    benchmark::AddCustomContext("whole_ms", "a whole frame, until the software rasteriser has finished it");
    benchmark::AddCustomContext("dropped_frames", "frames whose whole time was over the 60 Hz budget of 16.7 ms");
    benchmark::AddCustomContext("open_ms", "from a screen's reply, as text, to its first frame on the screen");
}

const bool registered = [] {
    if (std::getenv(FIRST_FRAME_VARIABLE)) {
        benchmark::RegisterBenchmark("firstFrameOfAFreshProcess", [](benchmark::State&) { drawFirstFrameAndEnd(); });
        return true;
    }
    describeCounters();
    const std::pair<const char*, ScreenCase (*)()> screens[] = {
        {"hub", hub},           {"deckList", deckList}, {"deckEditor", deckEditor},   {"saleChoice", saleChoice},
        {"handbook", handbook}, {"storyMap", storyMap}, {"battleBoard", battleBoard}, {"chatPanel", chatPanel},
    };
    for (const auto& [name, maker] : screens) {
        benchmark::RegisterBenchmark((std::string(name) + "Opening").c_str(),
                                     [maker](benchmark::State& state) { reportOpening(state, maker()); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(name) + "Scrolling").c_str(),
                                     [maker](benchmark::State& state) { reportScrolling(state, maker()); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("startToFirstFrame", startToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("residentMemory", residentMemory)->Iterations(1);
    return true;
}();

}  // namespace
}  // namespace tarnox
