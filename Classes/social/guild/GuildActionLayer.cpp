/*
 * Lists guild members with the stars they gained and lost, and leads on to the war ranking. init
 * builds the frame, one row for each record and the ranking button from the data it is given; the
 * ranking itself is fetched only when that button is pressed, and its reply goes straight to
 * GuildRankingLayer.
 */
#include "social/guild/GuildActionLayer.h"

#include "social/guild/GuildHallLayer.h"
#include "social/guild/GuildRankingLayer.h"
#include "widget/CUItem.h"
#include "widget/Kit.h"
#include "widget/RowList.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
constexpr int RANKING_TAG = 1;
constexpr int NO_INTIMACY = -1;

}  // namespace

Scene* GuildActionLayer::scene(Dictionary data) {
    return Scene::create(create(data));
}

GuildActionLayer* GuildActionLayer::create(Dictionary data) {
    return make<GuildActionLayer>(data);
}

// Works on the page it is given and binds the back button to that page, so it can frame other
// screens too.
void GuildActionLayer::addWarPageFrame(Node& page, std::string_view titleImage) {
    addSubPageBackground(page);
    Sprite* windmill = addSprite(page, "Res/common/common_title_windmill.png", {.at = onScreen(0, 1)});
    // Each 4-second turn covers 359 degrees and then repeats, so the windmill spins for as long as
    // the page runs it.
    windmill->runAction(act::repeatForever(act::rotateBy(4, 359)));
    Sprite* strip = Sprite::create("Res/title/common_title_bg.png");
    place(page, strip, {.at = Point(strip->width() / 2, visibleSize().height - strip->height() / 2)});
    addSprite(page, titleImage, {.at = onScreen(0, 0.89), .anchor = Point(-0.5, 1)});
    CUTools::backButton(&page, {&page, [] { Director::shared().popScene(); }}, BACK_PRIORITY);
}

bool GuildActionLayer::init(Dictionary data) {
    addWarPageFrame(*this, "Res/title/title_guild_action.png");
    std::vector<Node*> rows;
    for (const Dictionary& member : data.getRecords("list")) {
        // Colour is passed as 0 and the login text is empty, as this list shows stars and a rank
        // label instead.
        CUItem* row = CUItem::createFriendsItem(
            member.getString("icon"), 0, 0, member.getString("name"), "",
            tr("Guild_action_item", member.getInt("gain_star"), member.getInt("lost_star")), NO_INTIMACY);
        row->setUserData(member);
        // The rows are only for reading, so they take no taps.
        row->setTouchEnabel(false);
        addLabel(*row, GuildHallLayer::getLevelNameWithMemberType(member.getInt("type")), verdana(20),
                 {.at = row->at(0.5, 0.55)});
        rows.push_back(row);
    }
    RowList* list = place(*this, RowList::create({0, visibleSize().height}), {.at = onScreen(0.1, 0)});
    list->setRows(rows);
    place(*this,
          CUButton::create({this, &GuildActionLayer::rankingClicked}, "Res/btn/common_btn_icon_guild_ranking.png"),
          {.at = onScreen(0.99, 0.98), .tag = RANKING_TAG});
    return true;
}

void GuildActionLayer::rankingClicked() {
    NetConnect::requestLoading(
        this, [](Dictionary ranking) { Director::shared().pushScene(GuildRankingLayer::scene(ranking)); },
        apiRequest("guild", "guild_war_ranking"));
}

}  // namespace tarnox
