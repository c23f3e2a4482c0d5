/*
 * Turns one ranking reply into a finished list screen. init makes a row for each record of `list`,
 * with the name, member count and star record laid over a picture, and hands all rows to a RowList
 * together. The rows keep the order of the reply, as nothing is sorted here.
 */
#include "social/guild/GuildRankingLayer.h"

#include "social/guild/GuildActionLayer.h"
#include "widget/Kit.h"
#include "widget/RowList.h"

namespace tarnox {
namespace {

constexpr float ROW_GAP = 15;

}  // namespace

Scene* GuildRankingLayer::scene(Dictionary data) {
    return Scene::create(create(data));
}

GuildRankingLayer* GuildRankingLayer::create(Dictionary data) {
    return make<GuildRankingLayer>(data);
}

bool GuildRankingLayer::init(Dictionary data) {
    GuildActionLayer::addWarPageFrame(*this, "Res/title/title_guild_ranking.png");
    // One limit from the top of the reply serves all rows: with `num` 12 and a limit of 30, a row
    // ends in 12/30.
    const int limit = data.getInt("max_member_num");
    std::vector<Node*> rows;
    for (const Dictionary& guild : data.getRecords("list")) {
        Sprite* picture = Sprite::create("Res/common/common_list_item_noIcon.png");
        addLabel(*picture, guild.getString("name"), verdana(30),
                 {.at = picture->at(0.05, 0.8), .anchor = anchors::LEFT});
        addLabel(*picture, format("%s%i/%i", tr("Member_Count"), guild.getInt("num"), limit),
                 verdana(22, palette::LIGHT_BLUE), {.at = picture->at(0.4, 0.8), .anchor = anchors::LEFT});
        addLabel(*picture, tr("Guild_ranking_record", guild.getInt("gain_star")), verdana(25, palette::LIGHT_BLUE),
                 {.at = picture->at(0.05, 0.4), .anchor = anchors::LEFT});
        // A clear margin parts the rows.
        Node* row = makeBox({picture->width(), picture->height() + ROW_GAP});
        // The box is ROW_GAP taller than the picture, which sits at its bottom, so the free 15
        // units lie above it.
        place(*row, picture, {.at = Point(0, 0), .anchor = anchors::BOTTOM_LEFT});
        rows.push_back(row);
    }
    RowList* list = place(*this, RowList::create({0, visibleSize().height}), {.at = onScreen(0.12, 0)});
    list->setRows(rows);
    return true;
}

}  // namespace tarnox
