#pragma once

#include <set>

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TextField.h"

namespace tarnox {

class CusorTextFiledTTF;
class RowList;

/// Finding friends: a search by nickname or by player number, and recommended players with an add button each.
class FriendAddLayer : public Layer, public TextFieldDelegate {
public:
    enum SearchTag { SEARCH_BY_NAME = 1, SEARCH_BY_ID = 2 };

    /// `data` is that of friend/add_friend_main.
    static Scene* scene(Dictionary data);
    static FriendAddLayer* create(Dictionary data);
    bool init(Dictionary data);

    bool touchBegan(const Touch& touch) override;

protected:
    void onEnter() override;
    void onExit() override;

private:
    void addSearch();
    void getRecFriendList();
    void setSearchButtonsEnabled(bool enabled);

    void searchAction(Node* sender);
    void addFriendBtnCallBack(Node* sender);

    void addFriendReqCallBack();

    Dictionary data_;
    /// Players asked from this screen; they leave the recommendations.
    std::set<int> applied_;
    Sprite* panel_ = nullptr;
    CusorTextFiledTTF* nameField_ = nullptr;
    CusorTextFiledTTF* idField_ = nullptr;
    std::vector<ControlButton*> searchButtons_;
    Ref<RowList> list_;
};

}  // namespace tarnox
