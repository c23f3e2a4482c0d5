#pragma once

#include <ctime>
#include <map>

#include "Helper/Prelude.h"
#include "Helper/Routes.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"
#include "widget/CUItemDelegate.h"
#include "widget/CUTabDelegate.h"
#include "widget/Information.h"

namespace tarnox {

class CUButton;
class CUItem;
class CUTab;

/// The events screen: up to two tabs of event packs or routine tasks from the server, and a web page of today's
/// events; with a clock of the server's time.
class ActivitiesLayer : public Layer, public CUTabDelegate, public CUItemDelegate {
public:
    /// The server's time until it has told its own.
    static constexpr std::time_t DEFAULT_SERVER_TIME = 1408413451;

    /// `data` is that of activity/index.
    static Scene* scene(Dictionary data);
    static ActivitiesLayer* create(Dictionary data);
    bool init(Dictionary data);

    void onEnter() override;
    void onExit() override;

    void selectTab(int index) override;
    void itemDidSelected(CUItem* row) override;

    int getSelectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index) { selectedIndex_ = index; }
    const std::vector<std::string>& getIgnoreArray() const { return ignored_; }
    void setIgnoreArray(std::vector<std::string> ids) { ignored_ = std::move(ids); }

    std::time_t getServerTime() const { return serverTime_; }

private:
    void addTabs();
    void addClock();
    void addButtons();
    void countBadges();
    void selectTab(int index, bool force);
    void switchBtn(int tag);
    bool isPackTab() const;
    std::string selectedKey() const;
    Dictionary header() const;

    Node* getContainer(int index);
    Node* makePackContent(const std::vector<Dictionary>& entries);
    void addHeaderValue(Sprite& header, const Dictionary& head);
    Node* makeRoutineContent(const std::vector<Dictionary>& entries);
    Node* getObjectsListView(const Dictionary& row);

    void backBtnClicked();
    void diamondStoreBtnClicked();
    void lookBtnClikced();
    void receiveBtnClicked();
    void buyBtnClicked();
    void buyConfirm(bool confirmed);
    void taskGoBtnClick(Node* sender);
    void cardIconClick(const Dictionary& card);
    void refreshActivitiesData();
    void updateTimer();
    void misBackground();
    void misForeground();

    void serverTime(const Dictionary& reply);
    void receiveCompletedCallback(const Dictionary& reply);
    void buyCompletedCallback(const Dictionary& reply);
    void refreshCompletedCallback(Dictionary reply);

    Dictionary reply_;
    std::time_t serverTime_ = DEFAULT_SERVER_TIME;
    std::vector<std::string> tabKeys_;
    std::vector<NOTIFY_TYPE> tabBadges_;
    int selectedIndex_ = 0;
    WeakRef<CUItem> selectedRow_;
    /// Pack rows claimed on this screen, by id; they stay hidden after a refresh.
    std::vector<std::string> ignored_;
    /// Routine id -> its claim state; 2 is claimed.
    std::map<int, int> claims_;
    /// Set by each refresh reply, so that the next routine list takes the claims it brought.
    bool copyAwards_ = true;
    bool firstEntry_ = true;
    std::map<int, TARGETSCENES> links_;

    CUTab* tabs_ = nullptr;
    ScrollView* content_ = nullptr;
    Label* clock_ = nullptr;
    CUButton* previewButton_ = nullptr;
    CUButton* receiveButton_ = nullptr;
};

}  // namespace tarnox
