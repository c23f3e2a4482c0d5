#pragma once

#include <optional>

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Node.h"
#include "widget/CUItemDelegate.h"

namespace tarnox {

/// The currency store: diamond packs bought through the host's SDK, under the player's VIP progress. A purchase asks
/// the server for an order, hands it to the SDK, and waits for the SDK's answer.
class DiamondStoreScene : public Node, public CUItemDelegate {
public:
    /// `reply` is the data of mall/mall_list.
    static Scene* scene(Dictionary reply);
    static DiamondStoreScene* create(Dictionary reply);
    bool init(Dictionary reply);

    void itemDidSelected(CUItem* row) override;

private:
    /// The tag of the row that asks the channel for its own offers.
    static constexpr int MORE_OFFERS = -1;

    // ---- Building ----
    Node* getContainLayer();
    Sprite* makeVipPanel();
    void addRewardIcons(Sprite& panel);
    void setVipLevel(const Dictionary& vip);
    void setProgress(const Dictionary& vip);
    void setRechargeHint(const Dictionary& vip);
    void setReceiveButton(const Dictionary& vip);
    std::vector<CUItem*> makeRows();

    // ---- Handlers ----
    void buyPressed();
    void moreOffers();
    void startPurchase();
    void createOrder();
    void cardIconClicked(Node* button);
    void openVipPrivileges();
    void onBack();

    // ---- Answers ----
    void createOrderCallback(Dictionary reply);
    void orderEnded();
    void SDKBuySuccess();
    void nextFrame();
    void SDKBuyFailure();
    void backToIdle();
    void updateVipInfo(const std::optional<Dictionary>& record);

    Dictionary mallReply_;
    std::vector<Dictionary> packs_;
    WeakRef<CUItem> selection_;
    bool busy_ = false;
    /// The pack whose order the SDK has, until it answers.
    std::optional<int> openOrder_;
    std::optional<Dictionary> vipRecord_;

    ScrollView* scrollView_ = nullptr;
    Sprite* vipPanel_ = nullptr;
    WeakRef<Node> levelNumber_;
    WeakRef<Node> levelFrame_;
    ProgressTimer* progressBar_ = nullptr;
    Label* progressLabel_ = nullptr;
    WeakRef<Label> rechargeHint_;
    WeakRef<Label> nextLevelLabel_;
    WeakRef<Node> receiveButton_;
};

}  // namespace tarnox
