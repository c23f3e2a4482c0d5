#pragma once

#include "Helper/Prelude.h"

namespace engine {
class PropertyList;
}  // namespace engine

namespace tarnox {

class DialogueDelegate;

/// The few calls that go upwards, from the services, the widgets and the features into the game shell, and the few
/// between features that are built apart: the chat panel, the card popup, the ticker, the stage dialogues and the
/// screens that one feature opens for another.
///
/// `wireScreens` (Screens.cpp) sets the hooks at launch. One that is not set does nothing, or answers false or null.
class Seams {
public:
    struct Hooks {
        bool (*isGuide)() = nullptr;
        void (*executeGuide)(Node*) = nullptr;
        void (*executeFeatureGuide)(Node*, int guide) = nullptr;
        void (*resumeGuide)(Node*) = nullptr;
        void (*endGuide)() = nullptr;
        bool (*hubExists)() = nullptr;
        Scene* (*systemScene)() = nullptr;
        Scene* (*introScene)() = nullptr;
        void (*attachChat)(Node*) = nullptr;
        void (*attachGuildChat)(Node*) = nullptr;
        void (*shareCard)(int cardId) = nullptr;
        Layer* (*cardDetail)(Dictionary card) = nullptr;
        Layer* (*showCard)(Dictionary card) = nullptr;
        Layer* (*showCardOver)(Dictionary card, int priority, int z) = nullptr;
        void (*announce)(const Dictionary& reply) = nullptr;
        Node* (*tellStory)(int story, WeakRef<DialogueDelegate> delegate) = nullptr;
        Node* (*dialogue)(const PropertyList& entries, WeakRef<DialogueDelegate> delegate) = nullptr;
        Scene* (*deckScene)(Dictionary deck, bool forGuildWar) = nullptr;
        Scene* (*bossBattleScene)(Dictionary reply) = nullptr;
        void (*watchStageBattle)() = nullptr;
        Scene* (*revengeScene)(Dictionary reply, Node* owner) = nullptr;
    };

    static Hooks& hooks();

    /// Whether a tutorial runs: `GuideLayer::isGuide`.
    static bool isGuide();
    /// Lets the tutorial go on over `node`: `GuideLayer::Execute`.
    static void executeGuide(Node* node);
    /// Starts the guide of one feature over `node`, if it is due: `GuideLayer::Execute` with a guide number.
    static void executeGuide(Node* node, int guide);
    /// Puts a guide that has lost its screen on `node`, and never starts one: `GuideLayer::Guide`.
    static void resumeGuide(Node* node);
    /// `GuideLayer::destroyInstance`.
    static void endGuide();

    /// Whether the home hub is alive: `MainScene::getInstance`.
    static bool hubExists();
    /// A new system menu: `SystemScene::scene`.
    static Scene* systemScene();
    /// A new splash screen: `IntroLayer::scene`.
    static Scene* introScene();
    /// Moves the chat panel into `hub`, closed, on the world channel: `ChatScene::attachToLayer` and
    /// `SetChatOrGuild(1)`.
    static void attachChat(Node* hub);
    /// Takes the chat panel into the guild hall's `home`, closed, unless it is there already, and sets it to the guild
    /// channel: `ChatScene::attachToLayer` and `SetChatOrGuild(2)`. The hall calls it when it is built and each time
    /// it is uncovered, since the hub takes the panel meanwhile.
    static void attachGuildChat(Node* home);
    /// Shows card `cardId` to the world channel: `ChatHelper::sendCard`.
    static void shareCard(int cardId);

    /// The card popup, for the caller to add: `CardDetail::create`.
    static Layer* cardDetail(Dictionary card);
    /// Opens the card popup on the running scene: `CardDetail::show`.
    static Layer* showCard(Dictionary card);
    /// Opens the card popup over a popup or page whose touches come after `priority`: `CardDetail::showOver`.
    static Layer* showCardOver(Dictionary card, int priority, int z);

    /// Puts the "pig_data" of a reply at the head of the ticker: `PigLayer::announce`.
    static void announce(const Dictionary& reply);

    /// Tells story `story` over the dimmed running scene, and then tells `delegate`: `Dialogue::create` and
    /// `setDelegate`. Null where there is no such story.
    static Node* tellStory(int story, WeakRef<DialogueDelegate> delegate);
    /// A conversation for the caller to add, which tells `delegate` when it has ended.
    static Node* dialogue(const PropertyList& entries, WeakRef<DialogueDelegate> delegate);

    /// The deck editor for `deck`, also as the guild war's defence: `CardScene::scene`.
    static Scene* deckScene(Dictionary deck, bool forGuildWar);
    /// The event boss's screen from its reply: `BossBattleLayer::scene`.
    static Scene* bossBattleScene(Dictionary reply);
    /// Lets the story map hear the end of a battle started from another screen: `MapScene::addBattleCallBackObserver`.
    static void watchStageBattle();
    /// The revenge on a raider, from its reply, that reports back to `owner`: `SnatchHolyLayer::scene` in
    /// revenge mode.
    static Scene* revengeScene(Dictionary reply, Node* owner);
};

}  // namespace tarnox
