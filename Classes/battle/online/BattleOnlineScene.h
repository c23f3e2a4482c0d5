#pragma once

#include <array>
#include <ctime>
#include <optional>

#include "battle/BattleScene.h"
#include "battle/rules/BattleOnline.h"

namespace tarnox {

/// The battle screen of a live match. Both clients play the whole battle from the same match message and send each
/// other only their placements. The player's move has a countdown; the opponent's placements are awaited, and when
/// the opponent falls silent the computer takes its side.
class BattleOnlineScene : public BattleScene {
public:
    /// The opponent may be silent this many seconds before the computer plays for it.
    static constexpr int OTHER_IDLE_MAX_TIME = 40;

    /// The match message is the set-up of the battle, with the rival's particulars and the match id.
    static Scene* scene(BattleSetup match);
    static BattleOnlineScene* create(BattleSetup match);
    static BattleOnlineScene* getInstance();
    bool init(Dictionary match) override;
    ~BattleOnlineScene() override;

    /// Reports the outcome to the match server and opens the report; on failure a popup tries again.
    void sendBattleResult();
    void end() override;
    void capitulateConfirm(bool confirmed) override;

    const BattleOnline& getOnlineModel() const { return static_cast<const BattleOnline&>(*battleModel_); }

protected:
    void onEnter() override;
    void onExit() override;
    void initMyHandCard() override;
    void pullMyHandCard() override;
    void battleStart() override;
    void startAction() override;
    void pushMyHandCardToFight() override;
    void fight(bool playerMoves) override;
    void asyncFire() override;

private:
    BattleOnline& model() { return static_cast<BattleOnline&>(*battleModel_); }
    bool offline() const { return getOnlineModel().opponentOffline(); }

    void addTurnBanner();
    void addPhrasePanel();
    void addMessagePanels();
    void addCountdown();

    // ---- The clocks and the messages, every frame ----
    void update();
    int idleTime() const;
    void idleCountDown(int seconds);
    bool otherIdleTime() const;
    void serverDataProcess();
    void stopClocks();

    void fightDataToServer();
    /// Puts the opponent's legal placements into the model and plays its half-turn.
    void fightDataCb(const std::vector<Value>& fight);
    void opponentGaveUp();
    void fallBackToLocalPlay();
    /// The match is lost to time: nothing more is sent or played.
    void overTimeBreak();
    /// The connection broke and its popup is up: the match ends here, unreported.
    void lostConnection();

    void myRoundProcess(Callback<> then);
    void parentInitMyHandCard();

    // ---- Phrases ----
    void showSayBtn();
    void say(Node* option);
    void showSayMsg(const std::string& text, bool mine);
    void hideSayPanel(Node* panel);
    void giveupWarning();

    Sprite* myTurnBanner_ = nullptr;
    ControlButton* sayButton_ = nullptr;
    std::array<ControlButton*, 4> sayOptions_{};
    Sprite* myMsgPanel_ = nullptr;
    Sprite* otherMsgPanel_ = nullptr;
    Label* myMsgLabel_ = nullptr;
    Label* otherMsgLabel_ = nullptr;
    Sprite* countDownPanel_ = nullptr;
    Sprite* clockIdle_ = nullptr;
    Sprite* clockRunning_ = nullptr;
    Label* countDownLabel_ = nullptr;

    std::time_t myMoveStart_ = 0;
    std::time_t otherMoveStart_ = 0;
    bool otherMoveDone_ = true;
    bool otherSilent_ = false;
    /// Between the start of the player's half-turn and the moment its move goes: a move is committed once.
    bool moveOpen_ = false;
    /// The rival may send one move when it moves first, and one in answer to each of the player's; any other is
    /// dropped, or the two clients would play different battles.
    bool rivalMoveDue_ = false;
    std::optional<std::vector<Value>> pendingFight_;
    std::array<std::string, 16> sayTexts_;
};

}  // namespace tarnox
