#pragma once

#include <map>

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Node.h"
#include "widget/CUTabDelegate.h"

namespace tarnox {

class CUItem;
class Information;
class MallBottomBar;
class RowList;

/// The mall: card summons, goods whose price rises with each one bought, and the secret shop, whose cards and pieces
/// are bought with essence and renewed on a timer. The currency store is one tap away.
class MallScene : public Node, public CUTabDelegate {
public:
    enum Tab { TAB_SUMMON, TAB_ITEMS, TAB_SECRET_SHOP };

    /// `reply` is the data of mall/mall_list; `tab` the one to open on.
    static Scene* scene(Dictionary reply, int tab);
    static MallScene* create(Dictionary reply, int tab);
    bool init(Dictionary reply, int tab);

    /// Reloads the offers without a spinner, and shows the current tab again.
    void refreshMall();
    /// Lets the tutorial go on over the mall.
    void guide(float seconds);

    void selectTab(int tab) override;
    void selectTab(int tab, bool force);

protected:
    void onEnter() override;

private:
    /// A running countdown may reach 0 or below while nobody looks; it is off only when it is stopped.
    struct Timer {
        float seconds = 0;
        bool running = false;
    };

    /// What a purchase was, as it was sent: a reload may replace the rows meanwhile.
    struct Purchase {
        Dictionary entry;
        int id = 0;
        int price = 0;
        int tab = TAB_SUMMON;
    };

    // ---- Building ----
    void addTabs();
    void addButtons();
    void addList();
    void addShopCountdownLabel();
    std::vector<CUItem*> makeSummonRows();
    CUItem* makeSummonRow(const Dictionary& offer);
    std::vector<CUItem*> makeItemRows();
    std::vector<CUItem*> makeShopRows();
    void showRows(const std::vector<CUItem*>& rows);
    CUItem* selectedRow() const;

    // ---- Handlers ----
    void rowTapped(int index);
    void buyBtnClicked();
    void buySummon(const Dictionary& offer);
    void buyItem(const Dictionary& item);
    void showPopupBox(int price, std::string_view name);
    void buyConfirm(bool confirmed);
    void buyDiamondConfirm(bool confirmed);
    void diamondStoreBtnClicked();
    void backBtnClicked();
    void countdown(float dt);
    void freeDrawTick(float dt);

    // ---- Replies ----
    void refreshMallCallback(Dictionary reply);
    void buyCompletedCallback(const Purchase& purchase, Dictionary reply);
    void summoned(const Purchase& purchase, Dictionary reply);

    // ---- The secret shop ----
    void showSecretShop();
    void refreshBtnClicked();
    void refreshBtnClicked(bool silent);
    void refreshConfirm(bool confirmed);
    void refreshShopCompletedCallback(Dictionary reply);
    void cardIconClicked(Node* button);
    bool takeIconTap(CUItem& row);
    void exchange(const CUItem& row);
    void exchanged();
    void liftShield();
    void shopTick(float dt);

    Dictionary mallReply_;
    int currentTab_ = -1;
    RowList* list_ = nullptr;
    std::vector<Ref<CUItem>> rows_;
    WeakRef<CUItem> selection_;
    MallBottomBar* bottomBar_ = nullptr;

    Timer freeDraw_;
    WeakRef<Label> freeDrawLabel_;

    /// By item id: bought since the screen was made, and since the offers were last loaded.
    std::map<int, int> bought_;
    std::map<int, int> boughtSinceLoad_;
    bool boughtFilled_ = false;

    int purchasePrice_ = 0;
    int purchaseForm_ = 0;

    Dictionary shopReply_;
    bool hasShopReply_ = false;
    Timer shop_;
    Label* shopCountdownLabel_ = nullptr;
    Node* refreshButton_ = nullptr;
    Information* refreshBadge_ = nullptr;
    Label* refreshPriceLabel_ = nullptr;
};

}  // namespace tarnox
