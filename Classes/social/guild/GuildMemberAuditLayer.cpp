#include "social/guild/GuildMemberAuditLayer.h"

#include "widget/CUItem.h"
#include "widget/Kit.h"
#include "widget/RowList.h"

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
    Point at = onScreen(0.99, 0.98);
    for (const int tag : {AGREE, REJECT}) {
        const char* icon = tag == AGREE ? "Res/btn/common_btn_icon_agree.png" : "Res/btn/common_btn_icon_reject.png";
        Node* button = place(*this, CUButton::create({this, &GuildMemberAuditLayer::agreeOrRejectBtnClicked}, icon),
                             {.at = at, .tag = tag});
        at = at - button->at(0, 1.2);
    }
    updateItemArray(data);
    list_ = place(*this, RowList::create({0, visibleSize().height}, {.order = FillOrder::BottomUp}), {.at = Point()});
    list_->setRows(rows_);
    return true;
}

void GuildMemberAuditLayer::updateItemArray(Dictionary reply) {
    data_.set("apply_list", reply.has("apply_list") ? reply.get("apply_list") : Value::array());
    rows_.clear();
    for (const Dictionary& application : data_.getRecords("apply_list")) {
        CUItem* row = CUItem::createFriendsItem(application.getString("icon"), 0, 0, application.getString("nickname"),
                                                "", tr("System_level", application.getInt("level")), NO_INTIMACY);
        row->setDelegate(this);
        row->setUserData(application);
        rows_.emplace_back(row);
    }
    selected_ = nullptr;
    if (list_) list_->setRows(rows_);
}

void GuildMemberAuditLayer::itemDidSelected(CUItem* row) {
    if (selected_ && selected_ != row) selected_->setSelected(false);
    selected_ = selected_ == row ? nullptr : row;
}

void GuildMemberAuditLayer::agreeOrRejectBtnClicked(Node* button) {
    if (!selected_) return CUWarning::create(tr("string_pleaseSelect"));
    NetConnect::requestLoading(
        this, &GuildMemberAuditLayer::updateItemArray,
        apiRequest("guild", "handle_apply",
                   {{"type", button->getTag()}, {"apply_id", selected_->getUserData<Dictionary>().getInt("id")}}));
}

}  // namespace tarnox
