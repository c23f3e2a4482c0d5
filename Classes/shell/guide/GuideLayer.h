#pragma once

#include <functional>
#include <map>

#include "Helper/Prelude.h"
#include "engine/data/PropertyList.h"
#include "engine/scene/Node.h"
#include "widget/DialogueDelegate.h"

namespace engine {
struct Payload;
}

namespace tarnox {

class Dialogue;

/// The tutorial that runs over the screens, scripted in Configure/guide.plist: guides of steps of actions. An action
/// dims the screen or cuts a lit hole in a dark veil, points a finger, shows a tip or a speaker, and waits for a tap in
/// its box, a drag that the screen confirms with "NEXT_GUIDE", or a filling picture. Some actions leave the screen:
/// the guide then waits, detached, for the next screen to take it in.
///
/// At most two guides exist: the new player's (guide 0), which resumes at the saved step, and one of a feature (1 to
/// 6), which always starts at its beginning. Each time a guide comes on the stage it moves on by one action.
class GuideLayer : public Node, public DialogueDelegate {
public:
    static constexpr int TAG = 8827;
    static constexpr int Z = 1000;
    static constexpr int TOUCH_PRIORITY = -128;
    static constexpr const char* SCRIPT = "Configure/guide.plist";

    /// Whether a guide exists, on a screen or waiting for one.
    static bool isGuide();
    /// The new player's guide if it is waiting for a screen, or a new one if the tutorial is unfinished.
    static GuideLayer* getInstance();
    /// The feature guide if it is waiting for a screen, or a new one of `guide` if the player has come that far.
    static GuideLayer* getInstance(int guide);
    /// Puts the new player's guide on `node`, or else a waiting feature guide.
    static void Execute(Node* node);
    /// Puts the guide of a feature on `node`, unless the new player's guide runs.
    static void Execute(Node* node, int guide);
    /// Puts a waiting guide on `node`, the feature's first; never starts one.
    static void Guide(Node* node);
    static void destroyInstance();

    static GuideLayer* create(int guide, int step);
    bool init(int guide, int step);
    ~GuideLayer() override;

    int getGuide() const { return guide_; }
    void setGuide(int guide) { guide_ = guide; }
    int getStep() const { return step_; }
    void setStep(int step) { step_ = step; }
    /// The tutorial battle whose aid cards "showHelpCard" brings in.
    Node* getTarget() const { return target_.get(); }
    void setTarget(Node* target) { target_ = target; }

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void dialogueDidEnd() override;

protected:
    void onEnter() override;
    void onExit() override;

private:
    using Operation = void (GuideLayer::*)();

    /// Held by a screen, shown or covered, or by one that is being built.
    static bool isAttached(const Ref<GuideLayer>& guide);
    static void attach(GuideLayer* guide, Node* node);

    void addViews();
    void clipping();
    void next();
    void mutualHandler();
    void end();
    void detach();

    // ---- Actions ----
    void click();
    void drag();
    void instruct();
    void empty();
    void battle();
    void nickName();
    void openHub();
    void save();
    void showHelpCard();

    void guideTips();
    void slideAction();
    void drawPolygon();
    void circle();
    void rectangular();
    void putFingerAndBox();
    void update(float);
    void instructFinished(float);
    void nextNotif(const Payload&);
    void mainCallback(Dictionary data);

    Point getPoint(int index) const;
    Size getSize(int index) const;
    std::string fingerImage(std::string_view frame) const;
    bool isRemoved() const { return action_.getBool("isRemoved"); }

    int guide_ = 0;
    int step_ = 0;
    WeakRef<Node> target_;
    /// The line of the current action, while it is up.
    WeakRef<Dialogue> dialogue_;

    PropertyList steps_;
    PropertyList actions_;
    PropertyList action_;
    int guideCount_ = 0;
    int stepCount_ = 0;
    int actionCount_ = 0;
    int actionIndex_ = -1;

    float instructIncrement_ = 0;
    bool clickMode_ = false;
    bool dragMode_ = false;
    bool touchBeganInside_ = false;
    bool instructDone_ = false;
    bool ended_ = false;
    /// It has left the stage since it was last put on a screen.
    bool leftStage_ = false;

    std::map<std::string, Operation, std::less<>> operations_;

    ColorLayer* dark_ = nullptr;
    ClippingNode* clip_ = nullptr;
    DrawNode* hole_ = nullptr;
    ColorLayer* hitBox_ = nullptr;
    Sprite* finger_ = nullptr;
    Sprite* tips_ = nullptr;
    Label* tipLabel_ = nullptr;
};

}  // namespace tarnox
