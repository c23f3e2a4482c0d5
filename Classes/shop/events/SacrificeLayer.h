#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The sacrifice event: for a limited time, and a limited number of times, diamonds offered win a prize of diamonds
/// that the server draws.
class SacrificeLayer : public Layer {
public:
    /// `data` is that of sacrifice/index.
    static Scene* scene(Dictionary data);
    static SacrificeLayer* create(Dictionary data);
    bool init(Dictionary data);

private:
    void addBoard();
    void addButton();
    void showCountdown();
    Node* makePrize(int diamonds);

    void countDown();
    void sacrificeBtnCallBack();
    void effectCallBack();
    void onBack();

    void onCompletedCallback(const Dictionary& reply);

    Dictionary reply_;
    int secondsLeft_ = 0;
    int chancesLeft_ = 0;
    int cost_ = 0;
    Sprite* board_ = nullptr;
    Label* content_ = nullptr;
    Label* costLabel_ = nullptr;
    Label* countdown_ = nullptr;
    Node* button_ = nullptr;
};

}  // namespace tarnox
