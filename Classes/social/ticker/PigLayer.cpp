#include "social/ticker/PigLayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int TICKER_Z = 24;
constexpr int TICKER_TAG = 24;
constexpr int MESSAGE_Z = 10;
constexpr int MESSAGE_TAG = 1;
constexpr Color4 BAR_COLOR{0, 0, 0, 150};
constexpr float FONT_SIZE = 24;

constexpr float STEP_SECONDS = 1.0f / 60;
constexpr float STEPS_ACROSS_SCREEN = 320;
constexpr float FIRST_POLL_SECONDS = 3;
constexpr int POLL_SECONDS = 60;
/// Messages of a lower type go ahead of those that wait.
constexpr int FIRST_ORDINARY_TYPE = 3;
/// A pass takes some seconds, so a message asked for more often than this would keep the others off the bar for good.
constexpr int MOST_SHOWINGS = 10;

Color parseColor(std::string_view text) {
    std::vector<std::string> parts = PigLayer::splitEx(text, ",");
    parts.resize(3);
    const auto channel = [](std::string_view part) {
        part.remove_prefix(std::min(part.find_first_not_of(' '), part.size()));
        int value = 0;
        std::from_chars(part.data(), part.data() + part.size(), value);
        return static_cast<std::uint8_t>(value);
    };
    return {channel(parts[0]), channel(parts[1]), channel(parts[2])};
}

/// Only whole numbers and texts are shown; a piece of any other kind stays blank rather than guessing at it.
std::string textOf(const Value& value) {
    if (value.type() == Value::Type::Int) return format("%d", value.asInt());
    return value.isText() ? value.asString() : std::string();
}

Node* makeLine(const Dictionary& message) {
    Node* line = Node::create();
    for (const Dictionary& piece : message.getRecords("content")) {
        Label* label = makeLabel(textOf(piece.get("value")), verdana(FONT_SIZE, parseColor(piece.getString("color"))));
        place(*line, label, {.at = Point(line->width(), label->height() / 2), .anchor = anchors::LEFT});
        line->setContentSize({line->width() + label->width(), std::max(line->height(), label->height())});
    }
    return line;
}

}  // namespace

PigLayer* PigLayer::sharedPigLayer() {
    // Never destroyed: at exit the scheduler that a node's destructor talks to may be gone already.
    static const auto* const instance = new Ref(make<PigLayer>());
    return *instance;
}

void PigLayer::addPigLayer(Node* node) {
    if (!node) return;
    PigLayer* ticker = sharedPigLayer();
    ticker->removeFromParent();
    place(*node, ticker, {.at = onScreen(0, 1), .anchor = anchors::TOP_LEFT, .z = TICKER_Z, .tag = TICKER_TAG});
}

void PigLayer::announce(const Dictionary& reply) {
    sharedPigLayer()->addPigTaskExt({{"pig_info", reply.get("pig_data")}}, true);
}

std::vector<std::string> PigLayer::splitEx(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        const std::size_t end = separator.empty() ? text.size() : std::min(text.find(separator), text.size());
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(end + separator.size(), text.size()));
    }
    return pieces;
}

bool PigLayer::init() {
    setContentSize({visibleSize().width, 1.2 * makeLabel("啊", verdana(FONT_SIZE))->height()});
    bar_ = place(*this, ColorLayer::create(BAR_COLOR, getContentSize()), {.visible = false});
    return true;
}

void PigLayer::onEnter() {
    schedule(&PigLayer::step, STEP_SECONDS);
    schedule(&PigLayer::requestTask, POLL_SECONDS);
    // Moving to another scene ends the timers, and must not cost the first poll.
    if (!hasPolled_) scheduleOnce(&PigLayer::firstPoll, FIRST_POLL_SECONDS);
}

void PigLayer::addPigTaskExt(const Dictionary& dict, bool urgent) {
    if (dict.has("pig_speed")) speed_ = dict.getFloat("pig_speed", 1);
    if (dict.has("pig_interval")) {
        schedule(&PigLayer::requestTask, std::max(dict.getInt("pig_interval", POLL_SECONDS), 1));
    }
    for (const Dictionary& message : dict.getRecords("pig_info")) {
        const int times = std::min(message.getInt("num"), MOST_SHOWINGS);
        const bool goesFirst = urgent || message.getInt("type") < FIRST_ORDINARY_TYPE;
        if (times > 0) queue_.insert(goesFirst ? queue_.begin() : queue_.end(), {message, times});
    }
}

void PigLayer::step() {
    current_ ? scrollCurrent() : showNext();
}

void PigLayer::scrollCurrent() {
    const float x = current_->getPositionX();
    // Left of the screen's edge, truncation would undo a step of less than a point.
    current_->setPositionX(std::min(std::trunc(x - visibleSize().width / STEPS_ACROSS_SCREEN * speed_), x - 1));
    if (current_->getPositionX() > -current_->width()) return;
    finishedIds_.push_back(currentId_);
    std::exchange(current_, nullptr)->removeFromParent();
}

void PigLayer::showNext() {
    bar_->setVisible(!queue_.empty());
    if (queue_.empty()) return;
    Waiting& next = queue_.front();
    currentId_ = next.message.getInt("id");
    current_ = place(*this, makeLine(next.message),
                     {.at = at(1, 0.5), .anchor = anchors::LEFT, .z = MESSAGE_Z, .tag = MESSAGE_TAG});
    if (--next.times == 0) queue_.pop_front();
}

void PigLayer::firstPoll() {
    hasPolled_ = true;
    requestTask();
}

void PigLayer::requestTask() {
    NetConnect::requestHttp(this, &PigLayer::addPigTask,
                            apiRequest("pig", "index", {{"prep_pcidx", std::exchange(finishedIds_, {})}}));
}

}  // namespace tarnox
