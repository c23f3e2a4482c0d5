/*
 * Offers one donation as a selectable row and sends it when the donation button is pressed. `init`
 * stores the `grades` record on the row; a tap on the row sets or clears `selected_`, and
 * `buyBtnClicked` reads the price back from that row. The reply then rewrites the label with the
 * remaining times.
 */
#include "social/guild/GuildContributeLayer.h"

#include "widget/CUItem.h"
#include "widget/Kit.h"
#include "widget/RowList.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;

}  // namespace

Scene* GuildContributeLayer::scene(Dictionary data) {
    return Scene::create(create(data));
}

GuildContributeLayer* GuildContributeLayer::create(Dictionary data) {
    return make<GuildContributeLayer>(data);
}

bool GuildContributeLayer::init(Dictionary data) {
    data_ = data;
    addSubPageBackground(*this);
    CUTools::backButton(this, {this, [] { Director::shared().popScene(); }}, BACK_PRIORITY);
    place(*this, CUButton::create({this, &GuildContributeLayer::buyBtnClicked}, "Res/btn/common_btn_icon_donation.png"),
          {.at = onScreen(0.99, 0.98)});

    const Dictionary grades = data.getDictionary("grades");
    CUItem* row = CUItem::createMallItem("Res/mall/mall_bg3.png", "Res/mall/mall_bg3_selected.png",
                                         tr("Guild_Contribution_Price", grades.getInt("price")),
                                         tr("Guild_Contribution_Value", grades.getInt("value")), "", palette::WHITE);
    row->setDelegate(this);
    row->setUserData(grades);
    // The label is a child of the row, which `rows_` keeps alive, so the plain pointer stays
    // usable for the reply.
    remaining_ = addLabel(*row, tr("Guild_surplus_times", grades.getInt("times")), verdana(25),
                          {.at = row->at(0.9, 0.5), .anchor = anchors::RIGHT});
    rows_.emplace_back(row);

    list_ = place(*this, RowList::create({0, visibleSize().height}, {.order = FillOrder::BottomUp}), {.at = Point()});
    list_->setRows(rows_);
    // The list holds one row: only the row takes taps.
    list_->setTouchEnabled(false);
    return true;
}

void GuildContributeLayer::itemDidSelected(CUItem* row) {
    if (selected_ && selected_ != row) selected_->setSelected(false);
    // A second tap on the same row clears the selection, after which the donation button does
    // nothing until the row is tapped again.
    selected_ = selected_ == row ? nullptr : row;
}

void GuildContributeLayer::buyBtnClicked() {
    if (!selected_) return;
    NetConnect::requestLoading(
        this, &GuildContributeLayer::buyCompletedCallback,
        apiRequest("guild", "donate", {{"stone", selected_->getUserData<Dictionary>().getInt("price")}}));
}

void GuildContributeLayer::buyCompletedCallback(Dictionary reply) {
    CUWarning::create(tr("Guild_Donate_succeed"));
    // The count is taken from the reply and not reckoned here; the record on the row stays as
    // `init` stored it.
    remaining_->setString(tr("Guild_surplus_times", reply.getDictionary("grades").getInt("times")));
}

}  // namespace tarnox
