/*
 * Runs the mailbox from the one reply that init reads, and tracks later changes itself. Each tab
 * has a Kind whose entries stay in place, while statuses, parallel to them by index, records what
 * was read or deleted. Handlers change that state and then call showPannel, which builds the tab's
 * rows anew, with setPannelTitle when the count changed. Rows and revenge buttons carry the
 * entry's index as their tag, so a tap finds its entry even when deleted ones are skipped.
 */
#include "social/mail/MailBattleLogLayer.h"

#include <algorithm>

#include "Helper/Seams.h"
#include "engine/base/Numbers.h"
#include "social/mail/ReadMailLayer.h"
#include "social/mail/WriteMailLayer.h"
#include "widget/CUItem.h"
#include "widget/CUTab.h"
#include "widget/Kit.h"
#include "widget/RowList.h"
#include "widget/SideButtons.h"

namespace tarnox {
namespace {

constexpr int SCREEN_Z = 1;
constexpr int SCREEN_TAG = 1;
constexpr int BACK_PRIORITY = -1;
constexpr int REVENGE_PRIORITY = -15;
constexpr float ROW_PITCH = 1.1f;
constexpr int STILL_LIST_ENTRIES = 2;
constexpr float EMPTY_FONT_SIZE = 24;
constexpr const char* REVENGE_IMAGE = "Res/mail/btn_snatch_avenge_h.png";
constexpr const char* REVENGE_DONE_IMAGE = "Res/mail/btn_snatch_avenge_l.png";

// The numbers go to the server as `delete_type`, so they are part of the request and cannot be
// reordered freely.
enum DeleteType { READ_MAILS = 1, ALL_MAILS = 2, READ_REPORTS = 3, ALL_REPORTS = 4 };

// Both tables are indexed by Tab and must keep its order.
const char* const TITLES[] = {"System_mail", "System_battle_log"};
const char* const EMPTY_TEXTS[] = {"System_no_mail", "System_no_battle_log"};

int iconOf(const Dictionary& entry, int tab) {
    const int icon = entry.getInt("icon", 1);
    // Icon 0 becomes 1 for mails alone; a report with 0 uses mail_icon_0.png. A missing icon
    // counts as 1 in both tabs.
    return tab == MailBattleLogLayer::TAB_MAIL && icon == 0 ? 1 : icon;
}

}  // namespace

Scene* MailBattleLogLayer::scene(Dictionary data) {
    Scene* scene = Scene::create();
    scene->addChild(create(data), SCREEN_Z, SCREEN_TAG);
    return scene;
}

MailBattleLogLayer* MailBattleLogLayer::create(Dictionary data) {
    return make<MailBattleLogLayer>(data);
}

bool MailBattleLogLayer::init(Dictionary data) {
    data_ = data;
    addSubPageBackground(*this);
    CUTools::backButton(this, {this, [] { Director::shared().popScene(); }}, BACK_PRIORITY);
    for (Kind& kind : kinds_) {
        const Dictionary box = data_.getDictionary(kind.key);
        kind.entries = box.getRecords("info");
        // Both start at the server's count, but only shown goes down afterwards: from 12, two
        // deletions leave shown at 10 and total at 12.
        kind.total = kind.shown = box.getInt("count");
        kind.limit = box.getInt("max");
        kind.unread = box.getInt("unread");
        // Sized by the list itself: the count that comes with it may say otherwise.
        kind.statuses.assign(kind.entries.size(), UNREAD);
    }
    tabs_ = CUTab::createMessage({"", ""});
    place(*this, tabs_, {.at = onScreen(0.02, 0.97), .anchor = anchors::TOP_LEFT})->setDelegate(this);
    setPannelTitle();

    const std::vector<Node*> buttons = addSideButtons(
        *this, {{"Res/btn/common_btn_icon_new_mail.png",
                 {this, [] { Director::shared().pushScene(WriteMailLayer::scene()); }}},
                {"Res/btn/common_btn_icon_delete_readed_mail.png", {this, &MailBattleLogLayer::deleteAlreadyRead}},
                {"Res/btn/common_btn_icon_delete_all_mail.png", {this, &MailBattleLogLayer::allClear}}});
    for (const int tag : {DELETE_READ, DELETE_ALL}) {
        // The compose button comes first, hence the shift by one: DELETE_READ (0) is buttons[1]
        // and DELETE_ALL (1) is buttons[2].
        buttons[tag + 1]->setTag(tag);
        buttons[tag + 1]->setZOrder(1);
    }
    // Needs tabs_ in place, because the list takes its height and position from it.
    showPannel(TAB_MAIL);
    return true;
}

void MailBattleLogLayer::setPannelTitle() {
    for (int tab = TAB_MAIL; tab <= TAB_REPORT; ++tab) {
        tabs_->retitle(format("%s（%d/%d）", tr(TITLES[tab]), kinds_[tab].shown, kinds_[tab].limit), tab);
    }
}

// ---- Tabs ----

void MailBattleLogLayer::selectTab(int index) {
    // Other indexes are ignored, as kinds_ and the text tables have just two elements.
    if (index == TAB_MAIL || index == TAB_REPORT) showPannel(index);
}

void MailBattleLogLayer::showPannel(int tab) {
    currentTab_ = tab;
    // Both are removed and cleared because a tab shows either the notice or the list, and the last
    // build may have made the other one.
    if (emptyNotice_) emptyNotice_->removeFromParent();
    if (list_) list_->removeFromParent();
    emptyNotice_ = nullptr;
    list_ = nullptr;
    std::vector<CUItem*> rows = parseDataToItems(tab);
    // The count comes from the server apart from the list, so either one may run out first; in
    // both cases the notice appears.
    if (kinds_[tab].shown < 1 || rows.empty()) {
        showEmptyNotice(tab);
        return;
    }
    const Size view(0, visibleSize().height - 1.1 * tabs_->height());
    list_ = RowList::create(view, {.pitch = ROW_PITCH});
    place(*this, list_.get(), {.at = Point(tabs_->getPositionX() + 10, 20)});
    list_->setRows(rows);
    // Goes by total, not shown: a list that began with 5 entries can still be dragged once it is
    // down to 2.
    if (kinds_[tab].total <= STILL_LIST_ENTRIES) list_->setTouchEnabled(false);
}

std::vector<CUItem*> MailBattleLogLayer::parseDataToItems(int tab) {
    Kind& kind = kinds_[tab];
    // The exchange returns the old flag and sets it, so the reply's statuses are taken over on the
    // tab's first build only. Reading them again would bring deleted entries back and undo the
    // read marks.
    const bool firstBuild = !std::exchange(kind.built, true);
    std::vector<CUItem*> rows;
    // Walks from the last entry to the first and inserts each row at the front, so entries 0, 1, 2
    // end up as rows in that same order.
    for (int index = static_cast<int>(kind.entries.size()) - 1; index >= 0; --index) {
        const Dictionary& entry = kind.entries[index];
        if (firstBuild) {
            kind.statuses[index] = entry.getInt("status", UNREAD);
            // revenge_ is therefore empty until the report tab is first shown. The checks that
            // depend on it run with that tab current, so it is filled by then.
            if (tab == TAB_REPORT) revenge_[entry.getInt("id", -1)] = entry.getInt("is_battle");
        }
        // A deleted entry is skipped rather than erased; erasing it would shift the indexes that
        // statuses, the tags and revengeIndex_ rely on.
        if (kind.statuses[index] == DELETED) continue;
        CUItem* row =
            CUItem::createMailItem(format("Res/mail/mail_icon_%d.png", iconOf(entry, tab)), entry.getString("title"),
                                   entry.getString("fname"), entry.getString("create_time"));
        if (kind.statuses[index] == READ) row->mask();
        if (tab == TAB_REPORT) {
            // The state comes from revenge_, not from the entry, so a revenge taken since the box
            // was opened shows as done. Any value other than the two named states gives the row no
            // button at all.
            const int state = revenge_[entry.getInt("id", -1)];
            const Placement placement{.at = row->at(0.91, 0.32)};
            if (state == REVENGE_POSSIBLE) {
                ControlButton* button = addImageButton(
                    *row, REVENGE_IMAGE, {this, &MailBattleLogLayer::avengeBtnCallBack}, REVENGE_PRIORITY, placement);
                button->setBackground(ControlState::Disabled, REVENGE_DONE_IMAGE);
                button->setTag(index);
            } else if (state == REVENGE_DONE) {
                addSprite(*row, REVENGE_DONE_IMAGE, placement);
            }
        }
        row->setTag(index);
        row->setDelegate(this);
        rows.insert(rows.begin(), row);
    }
    return rows;
}

void MailBattleLogLayer::showEmptyNotice(int tab) {
    Sprite* notice = addSprite(*this, "Res/common/common_emply_list.png", {.at = screenCenter()});
    addLabel(*notice, tr(EMPTY_TEXTS[tab]), verdana(EMPTY_FONT_SIZE),
             {.at = notice->at(0.35, 0.5), .anchor = anchors::LEFT});
    emptyNotice_ = notice;
}

void MailBattleLogLayer::storeUnread(int tab) {
    if (tab == TAB_MAIL) {
        playerState().setMailCount(kinds_[tab].unread);
    } else {
        playerState().setReportCount(kinds_[tab].unread);
    }
}

// ---- Opening ----

void MailBattleLogLayer::itemDidSelected(CUItem* row) {
    Kind& kind = kinds_[currentTab_];
    const int index = row->getTag();
    if (index < 0 || index >= std::ssize(kind.entries)) return;
    const Dictionary& entry = kind.entries[index];
    if (kind.statuses[index] == UNREAD) {
        kind.statuses[index] = READ;
        // No callback is given: the entry counts as read here without waiting for an answer.
        NetConnect::requestHttp(apiRequest("mail", "read_mail", {{"user_mail_id", entry.getInt("id", -1)}}));
        // The server's unread count may be lower than the number of unread entries, so it is held
        // at 0.
        kind.unread = std::max(subtractSaturating(kind.unread, 1), 0);
        storeUnread(currentTab_);
    }
    row->mask();
    // The reader gets a copy of the entry, and this layer as the owner that it calls back through
    // entryDeleted.
    Director::shared().pushScene(ReadMailLayer::scene(entry.clone(), this));
}

void MailBattleLogLayer::entryDeleted(int id) {
    Kind& kind = kinds_[currentTab_];
    for (int index = static_cast<int>(kind.entries.size()) - 1; index >= 0; --index) {
        // Entries already deleted are passed over, so if two share an id, each call removes one of
        // them, the later first. The unread count needs no change, because opening the entry has
        // already lowered it.
        if (kind.entries[index].getInt("id", -1) != id || kind.statuses[index] == DELETED) continue;
        kind.statuses[index] = DELETED;
        kind.shown = subtractSaturating(kind.shown, 1);
        break;
    }
    setPannelTitle();
    showPannel(currentTab_);
}

// ---- Deleting ----

void MailBattleLogLayer::deleteAlreadyRead() {
    if (currentTab_ == TAB_MAIL) {
        sendDelete(READ_MAILS);
        return;
    }
    const Kind& reports = kinds_[TAB_REPORT];
    bool avengeable = false;
    // This button deletes read reports only, so an unread one that can be avenged raises no
    // question.
    for (std::size_t index = 0; index < reports.entries.size(); ++index) {
        avengeable = avengeable || (reports.statuses[index] == READ && reports.entries[index].getInt("is_battle") == 1);
    }
    if (avengeable) {
        askAboutRevenge(READ_REPORTS);
    } else {
        sendDelete(READ_REPORTS);
    }
}

void MailBattleLogLayer::allClear() {
    if (currentTab_ == TAB_MAIL) {
        sendDelete(ALL_MAILS);
        return;
    }
    // Here unread reports matter too, since everything goes. A report that
    // updateClickAvengeBtnState has marked as done no longer counts.
    const bool avengeable =
        std::ranges::any_of(revenge_, [](const auto& report) { return report.second == REVENGE_POSSIBLE; });
    if (avengeable) {
        askAboutRevenge(ALL_REPORTS);
    } else {
        sendDelete(ALL_REPORTS);
    }
}

void MailBattleLogLayer::askAboutRevenge(int deleteType) {
    // Nothing is sent unless the player confirms.
    CUPopupLayer::create(tr("Widget_tips"), tr("System_delete_have_avenge"), {this, [this, deleteType](bool confirmed) {
                                                                                  if (confirmed) sendDelete(deleteType);
                                                                              }});
}

void MailBattleLogLayer::sendDelete(int deleteType) {
    const bool all = deleteType == ALL_MAILS || deleteType == ALL_REPORTS;
    // One request serves all four types; the type picks the handler that brings the local state
    // into line once the reply arrives.
    const auto replied = all ? &MailBattleLogLayer::allClearCallback : &MailBattleLogLayer::deleteAlreadyReadCallback;
    NetConnect::requestLoading(this, replied, apiRequest("mail", "delete_all_mail", {{"delete_type", deleteType}}));
}

void MailBattleLogLayer::deleteAlreadyReadCallback() {
    Kind& kind = kinds_[currentTab_];
    for (int& status : kind.statuses) {
        // Unread entries stay, and so does the unread count.
        if (status != READ) continue;
        status = DELETED;
        kind.shown = subtractSaturating(kind.shown, 1);
    }
    setPannelTitle();
    showPannel(currentTab_);
}

void MailBattleLogLayer::allClearCallback() {
    Kind& kind = kinds_[currentTab_];
    for (int& status : kind.statuses) {
        // Entries deleted earlier have already left the count. With 5 entries of which 2 are gone,
        // shown falls from 3 to 0 and not below.
        if (status == DELETED) continue;
        status = DELETED;
        kind.shown = subtractSaturating(kind.shown, 1);
    }
    // No unread entry is left, so the player's stored count for this tab is cleared as well.
    kind.unread = 0;
    storeUnread(currentTab_);
    setPannelTitle();
    showPannel(currentTab_);
}

// ---- Revenge ----

void MailBattleLogLayer::avengeBtnCallBack(Node* sender) {
    const std::vector<Dictionary>& reports = kinds_[TAB_REPORT].entries;
    const int index = sender->getTag();
    if (index < 0 || index >= std::ssize(reports)) return;
    // Remembered because the revenge ends on another screen, which knows this layer as its
    // RevengeOwner and names no report when it calls back.
    revengeIndex_ = index;
    const Dictionary& report = reports[index];
    NetConnect::requestLoading(this, &MailBattleLogLayer::avengeRequestCallback,
                               apiRequest("artifact", "user_revenge",
                                          {{"enemy_uid", report.getInt("fuid")},
                                           {"card_id", report.getInt("card_id")},
                                           {"card_sort", report.getInt("card_sort")}}));
}

void MailBattleLogLayer::avengeRequestCallback(const Dictionary& reply) {
    Director::shared().pushScene(Seams::revengeScene(reply, this));
}

int MailBattleLogLayer::getAvengeMailId() {
    const std::vector<Dictionary>& reports = kinds_[TAB_REPORT].entries;
    // -1 means that no revenge was started or that the report has no id; updateClickAvengeBtnState
    // then does nothing.
    if (revengeIndex_ < 0 || revengeIndex_ >= std::ssize(reports)) return -1;
    return reports[revengeIndex_].getInt("id", -1);
}

void MailBattleLogLayer::updateClickAvengeBtnState() {
    const int id = getAvengeMailId();
    if (id == -1) return;
    // The report's tab has been built by now, so the rebuild below does not overwrite this with
    // the reply's value.
    revenge_[id] = REVENGE_DONE;
    showPannel(currentTab_);
}

}  // namespace tarnox
