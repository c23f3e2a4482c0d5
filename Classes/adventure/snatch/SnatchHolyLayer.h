#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Node.h"
#include "widget/CUItemDelegate.h"
#include "widget/RevengeOwner.h"

namespace engine {
struct Payload;
}

namespace tarnox {

class RowList;

/// The players from whom one piece of a relic can be snatched, and the fight against the chosen one: played, or
/// decided by the server. In revenge mode it serves one battle report, whose screen is its owner.
class SnatchHolyLayer : public Node, public CUItemDelegate {
public:
    enum Mode { NORMAL = 0, REVENGE = 1 };
    enum ButtonTag { FIGHT = 200, AUTO_FIGHT = 201, REFRESH = 202 };

    /// Normal mode, for the relic's detail. `reply` is that of artifact/matching_user_list.
    static SnatchHolyLayer* create(Dictionary reply);
    /// A new screen. In revenge mode `owner` is a `RevengeOwner`, and `reply` that of artifact/user_revenge.
    static Scene* scene(Dictionary reply, int mode, Node* owner);
    bool init(Dictionary reply);

    void displayCntent(int mode);
    Mode getMode() const { return mode_; }

    void buttonAction(Node* sender);
    void itemDidSelected(CUItem* row) override;
    void onBack();
    void popConfirmAvengeCallBack(bool confirmed);

protected:
    void onEnter() override;
    void onExit() override;

private:
    void show();
    void setupItem();
    void fightBtnAction(bool automatic);
    bool hasEnoughPower() const;
    Dictionary fightRequest(bool automatic, bool confirmed) const;
    bool popConfirmAvenge(const Dictionary& reply, bool automatic);
    void sendRevengeConfirm();
    void backToDetail();
    void leaveWhenOnTop();

    void onSnatchCallBack(Dictionary reply);
    void onAutoSnatchCallBack(Dictionary reply);
    void onResetCallBack(const Dictionary& reply);
    void pieceHolyBattleNotification(const Payload& result);

    Dictionary reply_;
    Mode mode_ = NORMAL;
    WeakRef<Node> owner_;
    Ref<CUItem> selected_;
    Ref<RowList> list_;
    Node* bottomBar_ = nullptr;
    Label* caption_ = nullptr;
    Label* cost_ = nullptr;
    Node* rule_ = nullptr;
    bool tipsWereAutomatic_ = false;
    /// A won revenge leaves once this screen is on top again and no new level is being shown.
    bool leaving_ = false;
};

}  // namespace tarnox
