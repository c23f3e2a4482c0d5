#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Node.h"

namespace tarnox {

class PiecesLayer;

/// The detail of one relic over the list: its nine pieces, its skills, the compose and snatch buttons and the time
/// until it can be composed again.
class SnatchLayer : public Node {
public:
    static constexpr int PIECES_TAG = 101;
    enum ButtonTag { COMPOSE = 200, SNATCH = 201 };

    /// `record` is one entry of the list's "artifact".
    static SnatchLayer* create(Dictionary record);
    bool init(Dictionary record);

    void buttonAction(Node* sender);
    /// Looks for opponents who hold the selected piece.
    void snatchBtnAction();
    void addBottomBar();
    /// Fetches the list again and shows this relic as it is now.
    void updateUI();
    void onBack();

    bool isCooling() const { return cooling_; }

protected:
    void onExit() override;

private:
    void show();
    void setupButtons();
    void setupCoolTime();
    void startCountdown();
    void cutDownTime();
    void setupDetailPanel();
    void setupSkills(Node& panel);
    void setupPieces();
    void composeArtifact();
    Dictionary artifactRequest(std::string_view action, Dictionary parameters) const;

    void onMergeCallBack(const Dictionary& reply);
    void onSnatchCallBack(const Dictionary& reply);
    void updateUICallBack(const Dictionary& reply);

    Dictionary record_;
    Sprite* board_ = nullptr;
    Node* panel_ = nullptr;
    Label* timeLabel_ = nullptr;
    Ref<Node> bottomBar_;
    int secondsLeft_ = 0;
    bool cooling_ = false;
};

}  // namespace tarnox
