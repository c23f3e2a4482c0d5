#pragma once

#include "Helper/Prelude.h"

namespace tarnox {

/// The few calls that go upwards, from the services, the widgets and the features into the game shell, and the few
/// between features that are built apart: the chat panel.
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
};

}  // namespace tarnox
