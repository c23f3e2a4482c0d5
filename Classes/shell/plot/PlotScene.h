#pragma once

#include <deque>

#include "Helper/Prelude.h"
#include "engine/data/PropertyList.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The opening story that a new account sees once: captions over a map that the camera dives into, two pictures, and
/// a conversation from Configure/plotDialogue.plist that the player taps through. The skip button leaves at any
/// moment; the camp choice follows.
class PlotScene : public Layer {
public:
    static Scene* scene();
    static PlotScene* create();
    bool init();

    bool touchBegan(const Touch& touch) override;

protected:
    void onEnter() override;

private:
    /// What a caption's end leads to, when it is the last of its group.
    using Step = void (PlotScene::*)();

    struct Caption {
        bool atBottom = false;
        std::string text;
    };

    void addPictures();
    void addSkipButton();
    void queue(bool atBottom, std::initializer_list<std::string_view> keys);

    void show();
    void genPlotStr(Step followUp);
    void cameraFocus();
    void plotPicA();
    void removePlotPicA();
    void plotPicB();
    void plotDialogue();
    void removePlotPicB();
    void startDialogueFlag();
    void jumpButtonHandler();
    void jumpScene();

    void sayLine(const PropertyList& entry);
    void popPicture(const PropertyList& entry);

    std::deque<Caption> captions_;
    Node* mapHolder_ = nullptr;
    Sprite* map_ = nullptr;
    Label* caption_ = nullptr;
    Sprite* pictureA_ = nullptr;
    Sprite* pictureB_ = nullptr;
    ColorLayer* white_ = nullptr;
    std::deque<PropertyList> dialogues_;
    Node* dialogueContainer_ = nullptr;
    bool dialogueFlag_ = false;
    bool started_ = false;
    bool leaving_ = false;
};

}  // namespace tarnox
