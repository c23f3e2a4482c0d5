#pragma once

#include <array>

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Sprite.h"

namespace tarnox {

class SweepLayer;

/// The tower: its floors are fought one by one with the help of up to two friends, swept when already beaten, and
/// reset a few times. It refreshes itself when it comes back from a battle.
class UnFightScene : public Node {
public:
    enum ButtonTag { FIGHT = 101, SWEEP, SHOP, RANKING };
    static constexpr int SWEEP_Z = 10;

    /// `data` is that of team/team_main.
    static Scene* scene(Dictionary data);
    static UnFightScene* create(Dictionary data);
    bool init(Dictionary data);
    ~UnFightScene() override;

    /// Null once it is gone.
    static UnFightScene* getInstance();

    // ---- For the sweep and the friend choice ----

    const Dictionary& getReply() const { return reply_; }
    void setSweepInfo(const Dictionary& sweepInfo) { reply_.set("sweep_info", sweepInfo); }
    Node& getMainPanel() const { return *mainPanel_; }
    bool isSweeping() const { return sweeping_; }
    void setSweeping(bool sweeping) { sweeping_ = sweeping; }
    /// The sweep whose countdown is shown, so that a return to the tower does not start a second one.
    void setRunningSweep(SweepLayer* sweep);
    SweepLayer* getRunningSweep() const;

    void updateTitle(int floor);
    /// The fight and sweep buttons.
    void lockBtns();
    void unLockBtns();
    void refresh();
    void autoChangeFir(const Dictionary& reply);

    void onBack();

protected:
    void onEnter() override;

private:
    void initFace();
    void setupGains();
    void setupMainPanel();
    void updateFace(const Dictionary& reply);
    void showFriends();
    std::vector<int> friendIds() const;

    void buttonAction(Node* sender);
    void fight();
    void sweep();
    void reset();
    void choiceFri();
    void changeFri();
    bool mayAskFriends() const;
    void showReward();
    void sweepAward();

    void fightCall(const Dictionary& setup);
    void sweepCall(const Dictionary& reply);
    void choiceFriCall(const Dictionary& reply);
    void rankingCall(const Dictionary& reply);
    void shopCall();

    Dictionary reply_;
    Dictionary friendInfo_;
    bool sweeping_ = false;
    bool refreshOnReturn_ = true;
    WeakRef<SweepLayer> runningSweep_;

    Sprite* mainPanel_ = nullptr;
    Label* title_ = nullptr;
    Label* inviteCount_ = nullptr;
    ControlButton* resetButton_ = nullptr;
    Label* resetTitle_ = nullptr;
    std::array<Node*, 2> chooseButtons_{};
    std::array<Label*, 2> friendNames_{};
    Ref<Sprite> stamp_;
};

}  // namespace tarnox
