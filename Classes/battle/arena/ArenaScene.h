#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Node.h"

namespace tarnox {

class BottomBar;
class CUItemButton;

/// The arena's hub: the way into live matches, and one entry for each arena, whose opponent page it lays over itself.
class ArenaScene : public Node {
public:
    /// `data` is that of arena/arena_main.
    static Scene* scene(Dictionary data);
    static ArenaScene* create(Dictionary data);
    static ArenaScene* getInstance();
    bool init(Dictionary data);

    BottomBar& bottomBar() const { return *bottomBar_; }

protected:
    void onEnter() override;

private:
    /// Something of the hub that takes taps, and whether it did before the opponent page covered it.
    struct Control {
        Node* node;
        bool enabled;
    };

    void setupBtnItem();
    CUItemButton* makeEntry(const Dictionary& arena);
    void addEntry(CUItemButton* entry, int row, int tag);

    void allEnable(bool enabled);
    void saveEnableStatus();
    void loadEnableStatus();

    void gotoOnlineBattle();
    void touchDownAction(Node* sender);
    void giftButtonCallBack();
    void ruleButtonCallBack();
    void onBack();

    void onTouchItemBtnCallback(Dictionary reply);

    Dictionary data_;
    std::vector<Control> entries_;
    std::vector<Node*> buttons_;
    BottomBar* bottomBar_ = nullptr;
    int arenaId_ = 0;
};

}  // namespace tarnox
