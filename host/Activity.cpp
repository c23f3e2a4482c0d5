/*
 * Answers the calls that the game makes to Java: static ones are matched by name here, those on an
 * instance go to `sdk`. Events that Java would report back, such as the end of a video or a loaded
 * page, go through `MainThread::post` rather than being called from inside the request. The web
 * panel is the Director's overlay, so opening and closing both go through that one slot.
 */
#include "host/Activity.h"

#include "HostEntry.h"
#include "engine/base/MainThread.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"

namespace host {
namespace {

using namespace engine;
using tarnox::HostEntry;

Node* webPanel(const std::string& address, const Rect& area) {
    constexpr float EDGE = 2;
    auto* frame = ColorLayer::create({176, 142, 72, 255}, area.size);
    // The inner layer leaves an edge of 2 on each side: an area of 300 by 200 holds one of 296 by
    // 196, and the rest shows as a frame.
    frame->setPosition(area.origin);
    const Size inside(area.size.width - 2 * EDGE, area.size.height - 2 * EDGE);
    frame->addChild(ColorLayer::create({18, 26, 48, 255}, inside))->setPosition(EDGE, EDGE);

    const Size box(inside.width * 0.9, 0);
    auto* heading = frame->addChild(Label::create("On a phone, this web page shows here:", "Verdana", 22, box));
    // The heading stands on its lower edge just above the middle and the link hangs from its upper
    // edge just below, so extra lines grow away from each other.
    heading->setAnchorPoint(anchors::BOTTOM);
    heading->setPosition(frame->at(0.5, 0.52));
    auto* link = frame->addChild(Label::create(address, "Verdana", 18, box));
    link->setAnchorPoint(anchors::TOP);
    link->setPosition(frame->at(0.5, 0.48));
    link->setColor({150, 200, 240});
    return frame;
}

}  // namespace

Activity::Activity(std::string deviceId) : deviceId_(std::move(deviceId)) {
    // Set before `install` makes this object reachable for the game.
    sdk.accountId = deviceId_;
    JavaHost::install(this);
    Director::shared().setSceneListener([] { MainThread::post([] { HostEntry::nativeCallback("NEXT_SCENE"); }); });
}

// Takes back what the constructor set up, so that the `JavaHost` pointer does not outlive this
// object.
Activity::~Activity() {
    closeWeb();
    Director::shared().setSceneListener({});
    JavaHost::install(nullptr);
}

// Only "getDevice" has a result; other names, known or not, give `nullopt`. A missing argument or
// one of the wrong type throws.
std::optional<std::string> Activity::callStatic(const JavaMethod& method, const JavaArguments& arguments) {
    if (method.name == "getDevice") return deviceId_;
    if (method.name == "playVedio") playVideo(std::get<int>(arguments.at(0)));
    if (method.name == "openWeb") openWeb(arguments);
    if (method.name == "closeWeb") closeWeb();
    return std::nullopt;
}

std::optional<std::string> Activity::callOnInstance(const JavaMethod&, const JavaMethod& method,
                                                    const JavaArguments& arguments) {
    return sdk.present ? sdk.call(method.name, arguments) : std::nullopt;
}

void Activity::playVideo(int video) {
    videos.push_back(video);
    // With `endsVideos` off the number is only recorded, and nothing here reports an end.
    if (endsVideos) MainThread::post(HostEntry::videoCompletion);
}

void Activity::openWeb(const JavaArguments& arguments) {
    const auto number = [&](int index) { return static_cast<float>(std::get<int>(arguments.at(index))); };
    const Size size(number(1), number(2));
    // The fifth argument counts from the top, the canvas from the bottom. With a visible height of
    // 640, a page 200 high that starts 100 from the top gets its lower edge at 340.
    const Point corner(number(3), visibleSize().height - number(4) - size.height);
    webAddress_ = std::get<std::string>(arguments.at(0));
    Director::shared().setOverlay(webPanel(webAddress_, {corner, size}));
    MainThread::post([] { HostEntry::nativeCallback("WEBFINISHLOAD"); });
}

void Activity::closeWeb() {
    webAddress_.clear();
    Director::shared().setOverlay(nullptr);
}

}  // namespace host
