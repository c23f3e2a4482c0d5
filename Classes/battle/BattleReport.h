#pragma once

#include "battle/GainCardSprite.h"
#include "engine/data/Dictionary.h"

namespace tarnox {

/// How a battle ended and what it earned: computed by the battle screen, or the reply of a battle that the server
/// decided alone.
using BattleResult = Dictionary;

/// The overlay that shows how a battle ended and what it brought.
///
/// Closing it adds the experience to the player's state, pops the running scene unless the result has "onlyPopSelf",
/// and posts "BATTLE_CALLBACK" with "iswin" and, for a stage, "ispass".
class BattleReport : public Node, public CGainCardDelegate {
public:
    /// Puts the report of a `BattleResult` on the running scene.
    static BattleReport* create(BattleResult result);
    bool init(Dictionary result);

    bool touchBegan(const Touch& touch) override;
    void OnAniEnd(int number) override;

private:
    enum class ChestState { Waiting, Turning, Done };

    // BattleReportLayouts.cpp
    void setupUnusual();
    void setupStage();
    void setupStageVerdict();
    void setupStageAdvice();
    void setupVersus();
    void setupRoutes();
    void setupChests();
    void setupShowCard();
    std::string getBackgroundFile(std::string_view name, bool passed) const;
    void setupPanel(std::string_view name, bool passed, Point position);
    void addConfetti(double y);
    void allowClosing();
    void animation();

    // BattleReport.cpp
    void openChest(Point touch);
    void turnChest(Node& chest, std::size_t gainIndex, int number);
    void gotoScene(int tag);
    void proceed();
    void close();
    void levelCallback();
    void leave();

    Dictionary result_;
    bool won_ = false;
    std::vector<Dictionary> gains_;
    std::vector<Dictionary> pvpGains_;
    std::vector<Dictionary> wonCards_;
    std::size_t gainIndex_ = 0;
    int expSum_ = 0;

    Sprite* background_ = nullptr;
    /// The chests that have not begun to turn, and the lights behind all of them.
    std::vector<Ref<Node>> chests_;
    std::vector<Ref<Node>> chestLights_;
    ChestState chestState_ = ChestState::Done;
    std::vector<Node*> routeButtons_;
    /// Empty until the page of won cards is shown.
    std::vector<Node*> cardPictures_;
    bool closed_ = false;
};

}  // namespace tarnox
