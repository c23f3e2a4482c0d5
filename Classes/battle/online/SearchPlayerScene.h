#pragma once

#include <ctime>
#include <optional>

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

class BottomBar;

/// What a live match costs, in power.
constexpr int FIGHT_POINT = 6;
/// How long a search waits for an opponent, in seconds.
constexpr int SEARCH_IDLE_MAX_TIME = 30;

/// The lobby of live matches: the player's record, the ranking, rewards and rules, and the search for an opponent,
/// which ends in the live battle.
class SearchPlayerScene : public Layer {
public:
    static Scene* scene();
    static SearchPlayerScene* create();
    bool init();
    ~SearchPlayerScene() override;

protected:
    void onEnter() override;

private:
    void addRecordLabels(Sprite& background);
    void addSearchPanel();

    void update();
    bool isOverIdleTime() const;

    // ---- Buttons ----
    void search();
    void btnBack();
    void rankBtnCallBack();
    void giftBtnCallBack();
    void ruleBtnCallBack();
    void popConfirm(bool) {}

    // ---- The search display ----
    void searching();
    void loopSlip();
    void searchNodeDisable();
    /// Keeps every way out of the lobby shut, from the search until the battle or the time-out.
    void blockButtons(bool blocked);
    void showMatchPlayer();
    void showSearchPanelLight();
    void fadeTip();
    void enterBattle();

    // ---- Replies ----
    void showScore(Dictionary data);
    void rankReqCallBack(Dictionary data);
    void giftReqCallBack(Dictionary data);

    std::time_t searchStart_ = 0;
    std::optional<Dictionary> matchMessage_;
    Label* winsLabel_ = nullptr;
    Label* countLabel_ = nullptr;
    Label* rateLabel_ = nullptr;
    BottomBar* bottomBar_ = nullptr;
    Node* dimLayer_ = nullptr;
    ControlButton* searchButton_ = nullptr;
    Sprite* searchPanel_ = nullptr;
    Sprite* searchingCaption_ = nullptr;
    Sprite* moveLight_ = nullptr;
    Sprite* whitePanel_ = nullptr;
    Sprite* lightPanel_ = nullptr;
    Label* tipLabel_ = nullptr;
    Label* rankLabel_ = nullptr;
    std::vector<Node*> sideButtons_;
    Dictionary record_;
    bool recordReceived_ = false;
};

}  // namespace tarnox
