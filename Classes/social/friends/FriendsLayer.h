#pragma once

#include <map>

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"
#include "widget/CUItemDelegate.h"
#include "widget/CUTabDelegate.h"

namespace tarnox {

class CUTab;
class CUItem;
class RowList;

/// The friends screen: the player's friends, the requests that others sent, and the power and essence that friends
/// sent. From here the player marks close friends, removes friends, answers requests, collects gifts, sends power
/// once a day to each friend and goes to find new friends.
class FriendsLayer : public Layer, public CUTabDelegate, public CUItemDelegate {
public:
    enum Tab { TAB_FRIENDS = 0, TAB_APPLICATIONS = 1, TAB_REWARDS = 2 };
    enum ButtonTag {
        NO_BUTTON = -1,
        BUTTON_ADD = 100,
        BUTTON_CHUM = 101,
        BUTTON_DELETE = 102,
        BUTTON_AGREE = 103,
        BUTTON_REFUSE = 104,
        BUTTON_COLLECT = 105,
        BUTTON_COLLECT_ALL = 106,
        BUTTON_SEND_POWER = 107,
    };

    /// `data` is that of friend/list_friend.
    static Scene* scene(Dictionary data);
    static FriendsLayer* create(Dictionary data);
    /// The screen on the stack, or null.
    static FriendsLayer* getInstance();
    bool init(Dictionary data);
    ~FriendsLayer() override;

    /// Fetches the lists again and shows the current tab anew.
    void refreshUI();

    void selectTab(int index) override;
    void itemDidSelected(CUItem* row) override;

protected:
    void onEnter() override;

private:
    void showPannel(int tab);
    void addButtons(int tab);
    std::vector<CUItem*> parseDataToItems(int tab);
    CUItem* makeFriendRow(const Dictionary& entry, int index);
    void showList(const std::vector<CUItem*>& rows, int tab);
    void showEmptyNotice(int tab);
    std::string friendsTitle() const;
    const char* listKey(int tab) const;
    std::optional<Dictionary> selectedEntry() const;
    void showChumButton(int chum);

    void buttonClick(Node* sender);
    void sendPowerCallBack(Node* sender);
    void showTips();

    void onCompletedCallback(const Dictionary& entry, const Dictionary& reply);
    void showRewardPopup(const Dictionary& entry);
    void refreshUICallBack(const Dictionary& data);

    Dictionary data_;
    int currentTab_ = -1;
    int previousTab_ = -1;
    int lastButton_ = NO_BUTTON;
    WeakRef<CUItem> selectedRow_;
    /// Friend's id -> 1 once power was sent.
    std::map<int, int> powerSent_;
    bool reloadPowerTable_ = true;

    CUTab* tabs_ = nullptr;
    std::vector<Ref<Node>> buttons_;
    Ref<Node> list_;
    Ref<Node> emptyNotice_;
};

}  // namespace tarnox
