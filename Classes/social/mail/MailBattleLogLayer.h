#pragma once

#include <array>
#include <map>

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"
#include "widget/CUItemDelegate.h"
#include "widget/CUTabDelegate.h"
#include "widget/RevengeOwner.h"

namespace tarnox {

class CUTab;
class RowList;

/// The mailbox: mails and battle reports. Opening one marks it read; the box deletes what was read or everything in
/// a tab, opens the composer, and answers a raid from a report with a revenge.
///
/// What was read, deleted and avenged is kept here while the box is open; the server's later lists are not read.
class MailBattleLogLayer : public Layer, public CUTabDelegate, public CUItemDelegate, public RevengeOwner {
public:
    enum Tab { TAB_MAIL = 0, TAB_REPORT = 1 };
    enum Status { UNREAD = 0, READ = 1, DELETED = 2 };
    enum Revenge { REVENGE_POSSIBLE = 1, REVENGE_DONE = 2 };
    enum ButtonTag { DELETE_READ = 0, DELETE_ALL = 1 };

    /// `data` is that of mail/mail_list.
    static Scene* scene(Dictionary data);
    static MailBattleLogLayer* create(Dictionary data);
    bool init(Dictionary data);

    /// The id of the report whose revenge was started last.
    int getAvengeMailId() override;
    /// That report has been avenged: its button turns grey.
    void updateClickAvengeBtnState() override;

    /// The reader has deleted this entry of the current tab.
    void entryDeleted(int id);

    void selectTab(int index) override;
    void itemDidSelected(CUItem* row) override;

private:
    struct Kind {
        const char* key;
        std::vector<Dictionary> entries;
        int total = 0;
        int shown = 0;
        int limit = 0;
        int unread = 0;
        std::vector<int> statuses;
        bool built = false;
    };

    void setPannelTitle();
    void showPannel(int tab);
    std::vector<CUItem*> parseDataToItems(int tab);
    void showEmptyNotice(int tab);
    void storeUnread(int tab);

    void deleteAlreadyRead();
    void allClear();
    void askAboutRevenge(int deleteType);
    void sendDelete(int deleteType);
    void avengeBtnCallBack(Node* sender);
    void avengeRequestCallback(const Dictionary& reply);

    void deleteAlreadyReadCallback();
    void allClearCallback();

    Dictionary data_;
    std::array<Kind, 2> kinds_{Kind{"mail"}, Kind{"report"}};
    int currentTab_ = TAB_MAIL;
    /// Report id -> `Revenge`.
    std::map<int, int> revenge_;
    int revengeIndex_ = -1;

    CUTab* tabs_ = nullptr;
    Ref<RowList> list_;
    Ref<Node> emptyNotice_;
};

}  // namespace tarnox
