/*
 * Plays a list of speakers' turns line by line. Entering the stage starts the first turn, and each
 * touch asks dialog() for another line; when the turn has none left, next() sets up the box and
 * the speaker of the following turn. Turns without lines are dropped in the constructor, so each
 * turn that comes up has something to say. After the last one finish() reports the end.
 */
#include "shell/guide/Dialogue.h"

#include "engine/render/TextureCache.h"
#include "shell/guide/SpeechBox.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int TOUCH_PRIORITY = -129;
constexpr int STORY_Z = 3;
constexpr float LINE_SIZE = 20;
constexpr Color4 DIMMER{0, 0, 0, 120};

}  // namespace

Dialogue* Dialogue::create(int story) {
    auto* dialogue = make<Dialogue>(PropertyList::load("Configure/story.plist")[story].items(), true);
    Scene* scene = runningScene();
    // With no running scene the story is not shown and the result is null.
    return scene ? scene->addChild(dialogue, STORY_Z) : nullptr;
}

Dialogue* Dialogue::create(const PropertyList& entries) {
    return create(entries.items());
}

Dialogue* Dialogue::create(std::vector<PropertyList> entries) {
    return make<Dialogue>(std::move(entries), false);
}

Dialogue::Dialogue(std::vector<PropertyList> entries, bool dim) : entries_(std::move(entries)) {
    std::erase_if(entries_, [](const PropertyList& turn) { return turn["description"].empty(); });
    listenForTouches(TOUCH_PRIORITY, true);
    if (dim) addChild(ColorLayer::create(DIMMER));
    box_ = addChild(SpeechBox::create(LINE_SIZE, tr("Widget_click_continue")));
}

void Dialogue::onEnter() {
    if (hasEntry()) return next();
    // There is nothing to say, but the caller has not had the chance to set its delegate yet.
    setVisible(false);
    scheduleOnce(&Dialogue::finish, 0);
}

void Dialogue::onExit() {
    TextureCache::removeUnused();
}

bool Dialogue::touchBegan(const Touch&) {
    // The condition itself does the work: dialog() shows another line if there is one, and only
    // its false moves on to the next turn.
    if (hasEntry() && !dialog()) {
        ++entryIndex_;
        next();
    }
    return true;
}

void Dialogue::next() {
    if (!hasEntry()) return finish();
    box_->setBoxImage("Res/common/" + entry().getString("dialog_bg"));
    rolePositionHandler();
    lineIndex_ = 0;
    dialog();
}

bool Dialogue::dialog() {
    const PropertyList lines = entry()["description"];
    if (lineIndex_ >= lines.size()) return false;
    box_->say(replaceHandler(entry()["titles"][lineIndex_].asString(), "camp"),
              replaceHandler(lines[lineIndex_].asString(), "{}"));
    ++lineIndex_;
    return true;
}

void Dialogue::finish() {
    removeFromParent();
    // The dialogue has already left its parent when the observers, and after them the delegate,
    // hear of the end, so either can put up something new in its place.
    Notifications::post("DIALOGUEEND");
    if (const auto delegate = delegate_.lock()) delegate->dialogueDidEnd();
}

std::string Dialogue::getRoleFile() const {
    const std::string role = entry().getString("role");
    // An empty role follows the player's camp: camp 2 gives c1002-1.png.
    return role.empty() ? format("Res/card/big/c100%i-1.png", playerState().getCamp()) : "Res/card/big/" + role;
}

void Dialogue::rolePositionHandler() {
    using enum SpeechBox::Side;
    const int direction = entry().getInt("role_direction");
    box_->setSpeaker(getRoleFile(), direction == 0 ? Nowhere : direction == 1 ? Left : Right);
}

std::string Dialogue::replaceHandler(std::string text, std::string_view token) {
    const std::size_t at = text.find(token);
    // Only the first occurrence is replaced, and a text without the token comes back unchanged.
    return at == std::string::npos ? text : text.replace(at, token.size(), playerState().getUserKingName());
}

}  // namespace tarnox
