#pragma once

#include <optional>

#include "Helper/Prelude.h"
#include "Helper/Routes.h"
#include "engine/base/Notifications.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Node.h"

namespace tarnox {

class BottomBar;
class CUButton;
class Information;

/// The home hub: the player's panel, the feature buttons with their badges and locks, the gifts, events and bonuses
/// on offer, the bottom bar and the chat. It follows the player's state, refreshes it from the server whenever the
/// player comes back to it, and then may offer one reminder.
class MainScene : public Node {
public:
    /// `data` is a reply's data that holds "user_info".
    static Scene* scene(Dictionary data);
    static MainScene* create(Dictionary data);
    /// The live hub, or null.
    static MainScene* getInstance();
    bool init(Dictionary data);

    bool touchBegan(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

protected:
    void onEnter() override;

private:
    void setup();
    void setupPanel();
    void setupCorner();
    void setupButton();
    void addShareButton();
    void addRechargeButton();
    void addSacrificeBtn();
    void addLoginGiftBtn();
    void fillLoginGiftBtn();
    void addDayTaskBtn();
    Point dayTaskPlace() const;
    void addSignInCalendar();
    /// Whether the hub was made with the month's sign-in calendar, which is then all that it offers.
    bool showsCalendar() const;

    void syncData();
    void updateData();
    void updateAvatar();
    void updateGifts();
    void updateSacrifice();
    void updateLoginGift();
    void updateDayTask();
    void bind();
    void buttonUnlock(const Dictionary& userInfo);

    void popupJudge();
    /// Offers one reminder unless the player has turned it off or has seen it within the hour.
    bool popupBox(std::string_view ignoreKey, std::string_view timeKey, std::string_view text);
    void popupBoxCallBack(bool confirmed);

    Callback<Node*, int> routeTo(TARGETSCENES route);
    void featureTapped(Node* sender);
    void guildTapped();
    void noticeTapped();
    void bindTapped();
    void shareTapped();
    void nextScene();
    void toGiftBox();
    void rebind();

    bool isFirstEntry_ = true;
    Dictionary userInfo_;
    int reminderTarget_ = 0;

    CUButton* featureButtons_[5] = {};
    Node* guildButton_ = nullptr;
    Node* sacrificeButton_ = nullptr;
    Node* presentButton_ = nullptr;
    Node* boxParticle_ = nullptr;
    Node* loginGiftButton_ = nullptr;
    Node* dayTaskButton_ = nullptr;

    Sprite* panel_ = nullptr;
    AtlasLabel* levelDigits_ = nullptr;
    AtlasLabel* vipDigits_ = nullptr;
    Label* nickname_ = nullptr;
    Label* gold_ = nullptr;
    Label* diamond_ = nullptr;
    ProgressTimer* expBar_ = nullptr;
    Node* avatarArea_ = nullptr;
    BottomBar* bottomBar_ = nullptr;
    Node* levelPackage_ = nullptr;
    Information* levelGiftBadge_ = nullptr;
};

}  // namespace tarnox
