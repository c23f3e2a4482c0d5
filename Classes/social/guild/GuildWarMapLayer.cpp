/*
 * Lays out one page of stage buttons over its picture and updates them from state replies.
 * createStage stores the stage's dictionary on the button, and both updateAllStageStar and
 * stageBtnClicked read the stage id back from there. The star row and the fighting marker are
 * children of the button, found by their tags.
 */
#include "social/guild/GuildWarMapLayer.h"

#include <algorithm>

#include "social/guild/GuildDefenderInfoLayer.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int STAGE_FRAME = 4;
constexpr int MOST_STARS = 3;
constexpr Color FIGHTING_RED{255, 0, 0};
constexpr Color FIGHTING_GREY{155, 155, 155};

}  // namespace

GuildWarMapLayer* GuildWarMapLayer::create(Dictionary stages, std::string_view pageName) {
    return make<GuildWarMapLayer>(stages, pageName);
}

bool GuildWarMapLayer::init(Dictionary stages, std::string_view pageName) {
    stages_ = stages;
    // A page that `map_img` does not name gets picture 1.
    const int picture = stages.getDictionary("map_img").getInt(pageName, 1);
    picture_ = addSprite(*this, format("Res/map/map-1/map-%i.png", picture), {.at = screenCenter()});
    const int count = std::min(stages.getArrayCount(pageName), MOST_STAGES);
    for (int stage = 0; stage < count; ++stage) {
        buttons_.emplace_back(createStage(stages.getArrayItem(pageName, stage)));
    }
    return true;
}

ControlButton* GuildWarMapLayer::createStage(const Dictionary& stage) {
    ControlButton* button =
        ControlButton::create(NineSliceSprite::create(format("Res/map/map_frame_type_%i.png", STAGE_FRAME)),
                              {this, &GuildWarMapLayer::stageBtnClicked}, Zoom::Off);
    addShadowedLabel(*button, stage.getString("stage_name"), verdana(20), {.at = button->at(0.5, 0.4)});
    button->setUserData(stage);
    // pos_x and pos_y are fractions of the picture and give the button's corner; half the button's
    // size leads from there to its centre. With pos_x 0.25, a picture 1000 wide and a button 100
    // wide, the corner is at 250 and the centre at 300.
    const Point corner(stage.getFloat("pos_x") * picture_->width(), stage.getFloat("pos_y") * picture_->height());
    place(*picture_, button, {.at = corner + button->at(0.5, 0.5)});

    Sprite* marker = addSprite(*button, "Res/guild/guild_fighting.png",
                               {.at = button->at(0.5, 0.77), .tag = FIGHTING_TAG, .visible = false});
    // The colour change is started once and runs on for good; setStageFighting only shows or hides
    // the marker.
    marker->runAction(act::repeatForever(
        act::sequence({act::easeIn(act::tintTo(1, FIGHTING_RED), 1.4f), act::tintTo(1, FIGHTING_GREY)})));
    return button;
}

void GuildWarMapLayer::updateAllStageStar(const Dictionary& states) {
    for (const Ref<ControlButton>& button : buttons_) {
        const std::string id = format("%i", button->getUserData<Dictionary>().getInt("stage_id"));
        const std::optional<Dictionary> state = states.findDictionary(id);
        // A stage that the reply leaves out keeps its last stars and stays as touchable as it was.
        // This also lets one reply for the whole map go to every page.
        if (!state) continue;
        setStageStar(state->getInt("gain_star"), *button);
        setStageFighting(state->getInt("attacking_cou") != 0, *button);
    }
}

void GuildWarMapLayer::setStageStar(int stars, Node& button) {
    // The old row has to go first, or each poll would leave another row under the same tag.
    button.removeChildByTag(STARS_TAG);
    Node* row = makeBox({});
    float width = 0;
    float height = 0;
    for (int index = 0; index < MOST_STARS; ++index) {
        // All three stars are added and those not won are hidden, so the row is as wide for one
        // star as for three. With stars 40 wide they stand at 0, 40 and 80 in a row of 120.
        Sprite* star = addSprite(*row, "Res/res/resource_map_star.png",
                                 {.anchor = anchors::BOTTOM_LEFT, .tag = index, .visible = index < stars});
        star->setPosition(index * star->width(), 0);
        width = (index + 1) * star->width();
        height = star->height();
    }
    row->setContentSize({width, height});
    place(button, row, {.at = Point(button.width() / 2, 0), .anchor = Point(0.5, 0), .tag = STARS_TAG});
}

void GuildWarMapLayer::setStageFighting(bool fighting, Node& button) {
    if (Node* marker = button.getChildByTag(FIGHTING_TAG)) marker->setVisible(fighting);
    // A stage under attack cannot be opened until a later state reports no attackers.
    button.setTouchEnabled(!fighting);
}

void GuildWarMapLayer::stageBtnClicked(Node* button) {
    const int stageId = button->getUserData<Dictionary>().getInt("stage_id");
    // `targetId` is the guild id that GuildWarMap put among the stages before it made the pages.
    NetConnect::requestLoading(
        this, [](Dictionary detail) { GuildDefenderInfoLayer::popup(detail, nullptr); },
        apiRequest("guild", "stage_detail", {{"attack_gid", stages_.getInt("targetId")}, {"stage_id", stageId}}));
}

}  // namespace tarnox
