/*
 * Lists the applications to a guild and sends the decision on the selected one to the server. Each
 * reply brings the remaining list, from which updateItemArray rebuilds the rows and drops the
 * selection; init uses the same method for the first data.
 */
#include "social/guild/GuildMemberAuditLayer.h"

#include "widget/CUItem.h"
#include "widget/Kit.h"
#include "widget/RowList.h"
#include "widget/SideButtons.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
constexpr int AGREE = 1;
constexpr int REJECT = 0;
constexpr int NO_INTIMACY = -1;

}  // namespace

Scene* GuildMemberAuditLayer::scene(Dictionary data) {
    return Scene::create(create(data));
}

GuildMemberAuditLayer* GuildMemberAuditLayer::create(Dictionary data) {
    return make<GuildMemberAuditLayer>(data);
}

bool GuildMemberAuditLayer::init(Dictionary data) {
    data_ = data;
    addSubPageBackground(*this);
    CUTools::backButton(this, {this, [] { Director::shared().popScene(); }}, BACK_PRIORITY);
    const std::vector<Node*> buttons = addSideButtons(
        *this, {{"Res/btn/common_btn_icon_agree.png", {this, &GuildMemberAuditLayer::agreeOrRejectBtnClicked}},
                {"Res/btn/common_btn_icon_reject.png", {this, &GuildMemberAuditLayer::agreeOrRejectBtnClicked}}});
    // The tag is what the server is told.
    buttons[0]->setTag(AGREE);
    buttons[1]->setTag(REJECT);
    // Runs before the list exists, which is why updateItemArray tests `list_` and the rows are
    // handed over separately below.
    updateItemArray(data);
    list_ = place(*this, RowList::create({0, visibleSize().height}, {.order = FillOrder::BottomUp}), {.at = Point()});
    list_->setRows(rows_);
    return true;
}

void GuildMemberAuditLayer::updateItemArray(Dictionary reply) {
    // A reply without `apply_list` empties the list.
    data_.set("apply_list", reply.has("apply_list") ? reply.get("apply_list") : Value::array());
    rows_.clear();
    for (const Dictionary& application : data_.getRecords("apply_list")) {
        CUItem* row = CUItem::createFriendsItem(application.getString("icon"), 0, 0, application.getString("nickname"),
                                                "", tr("System_level", application.getInt("level")), NO_INTIMACY);
        row->setDelegate(this);
        row->setUserData(application);
        rows_.emplace_back(row);
    }
    // The reference would keep a removed row alive, and the buttons would then act on an
    // application that is no longer shown.
    selected_ = nullptr;
    if (list_) list_->setRows(rows_);
}

void GuildMemberAuditLayer::itemDidSelected(CUItem* row) {
    if (selected_ && selected_ != row) selected_->setSelected(false);
    // A second tap on the same row ends the selection. Tapping A, then B, then B again selects A,
    // then B with A unmarked, then nothing.
    selected_ = selected_ == row ? nullptr : row;
}

void GuildMemberAuditLayer::agreeOrRejectBtnClicked(Node* button) {
    if (!selected_) return CUWarning::create(tr("string_pleaseSelect"));
    // No row is removed here; the list changes when the reply does, so a failed request leaves it
    // as it was.
    NetConnect::requestLoading(
        this, &GuildMemberAuditLayer::updateItemArray,
        apiRequest("guild", "handle_apply",
                   {{"type", button->getTag()}, {"apply_id", selected_->getUserData<Dictionary>().getInt("id")}}));
}

}  // namespace tarnox
