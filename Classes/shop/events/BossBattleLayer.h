#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The event boss, whom every player fights for a limited time: its art, hit points and damage ranking, a ticker of
/// the latest hits, the time left, the player's own rank and damage, and the fight, prizes and rules buttons.
///
/// While it is up it, and not the story map, hears how a battle ended; leaving gives the map its ear back.
class BossBattleLayer : public Layer {
public:
    /// `data` is that of boss/index, with "boss_stage_id" added by the map.
    static Scene* scene(Dictionary data);
    static BossBattleLayer* create(Dictionary data);
    bool init(Dictionary data);

private:
    void initSetupView();
    void updateUI();
    void drawBoss(const Dictionary& boss);
    void drawRanking(const std::vector<Dictionary>& ranking);
    void startNotices(const std::vector<Dictionary>& notices);
    void showNotice();
    Point onPanel(double x, double y) const;
    double panelBottom() const;

    void cutDownTime();
    void scrollNotice();
    void battleButtonCallback();
    void checkPrizes();
    void showRules();
    void onBack();
    void battleCallBack();

    void onBattleCompletedCallback(Dictionary reply);
    void onCheckPrizeCompletedCallback(Dictionary reply);
    void updateBossInfoUI(Dictionary reply);

    Dictionary reply_;
    int bossId_ = 0;
    int secondsLeft_ = 0;
    std::vector<std::string> notices_;
    int noticeIndex_ = 0;
    float noticeOffset_ = 0;

    Sprite* panel_ = nullptr;
    Label* nameLabel_ = nullptr;
    Label* costLabel_ = nullptr;
    Label* timeLabel_ = nullptr;
    Label* rankLabel_ = nullptr;
    Label* damageLabel_ = nullptr;
    Node* noticeWindow_ = nullptr;
    Label* noticeLabel_ = nullptr;
    /// Made anew by each update.
    std::vector<Node*> bossNodes_;
};

}  // namespace tarnox
