#pragma once

#include <optional>

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TextField.h"
#include "widget/CUItemDelegate.h"
#include "widget/CUTabDelegate.h"

namespace tarnox {

class CUItem;
class CUScrollLabelTTF;
class CusorTextFiledTTF;
class Information;
class RowList;

/// The home of the player's own guild: its picture with the notice, the log and the entries to the boss, the war and
/// donations; the members with the officers' tools; and the guild shop. It refreshes itself every 10 seconds while
/// it is the running screen.
class GuildHallLayer : public Layer, public CUTabDelegate, public CUItemDelegate, public TextFieldDelegate {
public:
    enum Tab { HOME_TAB = 0, MEMBER_TAB = 1, SHOP_TAB = 2 };

    /// `data` is that of guild/index for a member: `guild`, `members` and `logs`.
    static Scene* scene(Dictionary data);
    static GuildHallLayer* create(Dictionary data);
    bool init(Dictionary data);

    /// The name of a rank: 1 the leader, 2 an officer, 3 a member; empty for any other.
    static std::string getLevelNameWithMemberType(int rank);

    /// Takes whatever of `guild`, `members` and `logs` the reply holds.
    void updateGuildLayer(Dictionary reply);
    void updatePrivilegeBtn(int rank);
    void memberChangePrompts(Dictionary reply);

    void selectTab(int index) override;
    void itemDidSelected(CUItem* row) override;
    void onTextFieldDetachWithIME(TextField* field) override;

    Tab getTab() const { return tab_; }

protected:
    void onEnter() override;
    void onExit() override;

private:
    // ---- Building ----
    void addHome();
    void addHomePicture(Node& home);
    void addMembers();
    void addShop();
    void addList();

    // ---- Handlers ----
    void updateLoop();
    void updateRequest();
    void applicationsClicked();
    void donationClicked();
    void warClicked();
    void bossClicked();
    void otherGuildsClicked();
    void quitClicked();
    void quitConfirmed(bool confirmed);
    void kickBtnClicked();
    void memberUpgradeBtnClicked();
    void memberDowngradeBtnClicked();
    void editNoticeClicked();
    void logClicked();
    void applyFriendBtnClicked(Node* button);

    /// The newest record of the selected member: none when nothing is selected, or when that member has gone.
    std::optional<Dictionary> selectedMember() const;
    enum class MemberAction { Kick, Promote, Demote };
    /// Whether the player's rank lets them do this to the member as the record has it now.
    bool allows(MemberAction action, const Dictionary& member) const;
    /// Asks first, then acts on the member who is selected when the player confirms, if the rules still let them.
    void confirmForSelected(std::string_view textKey, MemberAction action);
    void sendForMember(const Dictionary& member, MemberAction action);
    CUItem* makeMemberRow(const Dictionary& member);
    void forgetSelection();
    void showRows();

    // ---- The shop tab ----
    void requestShop();
    void refreshCompletedCallback(Dictionary reply);
    void refreshBtnClicked();
    void refreshConfirm(bool confirmed);
    void buyBtnClicked();
    void buyCompletedCallback(int entryId, Dictionary reply);
    void cardIconClicked(Node* button);
    void showContribution(int devote);
    CUItem* makeShopRow(const Dictionary& entry);

    Dictionary guildData_;
    int rank_ = 0;
    Tab tab_ = HOME_TAB;
    std::vector<Ref<CUItem>> memberRows_;
    std::vector<Ref<CUItem>> shopRows_;
    /// Holds the row it stands for, not a place in the list, so that it survives a rebuild of the rows.
    Ref<CUItem> selected_;
    Dictionary shopUser_;
    bool returnRefresh_ = false;
    bool pollPending_ = false;
    bool noticeEditing_ = false;
    bool cardIconTapped_ = false;

    Layer* home_ = nullptr;
    Layer* members_ = nullptr;
    Layer* shop_ = nullptr;
    RowList* list_ = nullptr;
    Node* buyButton_ = nullptr;
    Label* memberCount_ = nullptr;
    Label* homeDevote_ = nullptr;
    Label* shopDevote_ = nullptr;
    CusorTextFiledTTF* notice_ = nullptr;
    CUScrollLabelTTF* log_ = nullptr;
    Node* editButton_ = nullptr;
    Node* applications_ = nullptr;
    Information* applicationBadge_ = nullptr;
    Node* kick_ = nullptr;
    Node* promote_ = nullptr;
    Node* demote_ = nullptr;
    Information* refreshBadge_ = nullptr;
};

}  // namespace tarnox
