/*
 * Lays out the profile page from one dictionary, without sending any request itself. The data goes
 * from scene through create to init, which stores it in data_ before addProfile reads it.
 * Positions form a chain: the panel places the avatar, the avatar the name, the name the level,
 * the level the experience bar. A node must therefore be in place before the next one reads its
 * position or size.
 */
#include "shell/system/MyInfoLayer.h"

#include <algorithm>

#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
constexpr TextStyle LINE = verdana(24);
constexpr std::string_view BAR = "Res/info/info_process.png";
constexpr std::string_view DEFAULT_AVATAR = "Res/common/common_default_avatar.png";

Label* addLine(Node& page, std::string_view text, Point at) {
    return addLabel(page, text, LINE, {.at = at, .anchor = anchors::LEFT});
}

/// A name made only of digits may come as a number.
std::string nicknameOf(const Dictionary& data) {
    const Value nickname = data.get("nickname");
    if (nickname.isText()) return nickname.asString();
    // Whole numbers are printed in full before the general case is tried, because %g keeps six
    // significant digits: 12345678 would read 1.23457e+07.
    if (nickname.type() == Value::Type::Int) return format("%lld", static_cast<long long>(nickname.asInt64()));
    if (nickname.isNumber()) return format("%g", nickname.asDouble());
    return {};
}

/// A player who has no king yet has no face either.
Sprite* avatarOf(const Dictionary& data) {
    const std::string icon = data.getString("icon");
    return icon.empty() ? Sprite::create(DEFAULT_AVATAR) : CUTools::GetIcon(icon, data.getInt("color"), 0);
}

/// A share outside 0 to 1 would cut a rectangle outside the image.
double shareOfLevel(const Dictionary& data) {
    return std::clamp(data.getDouble("exp_percent"), 0.0, 1.0);
}

}  // namespace

Scene* MyInfoLayer::scene(Dictionary data) {
    return Scene::create(create(data));
}

MyInfoLayer* MyInfoLayer::create(Dictionary data) {
    return make<MyInfoLayer>(std::move(data));
}

bool MyInfoLayer::init(Dictionary data) {
    data_ = data;
    addSubPageFrame(*this, "Res/title/title_info.png");
    CUTools::backButton(this, {this, &MyInfoLayer::onBack}, BACK_PRIORITY);
    addProfile();
    return true;
}

void MyInfoLayer::addProfile() {
    Sprite* panel = addSprite(*this, "Res/mail/common_panel_bg_b.png", {.at = onScreen(0.48, 0.5)});
    const Point p = panel->getPosition();
    const Size size = panel->getContentSize();

    Sprite* camp = Sprite::create(format("Res/user/user_camp_range_icon_big_type%d.png", data_.getInt("camp", 1)));
    place(*this, camp, {.at = p + Point(0.4 * camp->width(), -0.3 * camp->height())});

    Sprite* avatar = avatarOf(data_);
    place(*this, avatar,
          {.at = Point(p.x - size.width / 2 + 0.35 * avatar->width(), p.y + size.height / 2 - 0.73 * avatar->height()),
           .anchor = anchors::LEFT});
    // The avatar is anchored at its left edge, so this is the middle of that edge. Going 1.2
    // avatar widths to the right leaves a gap of a fifth of the avatar before the name.
    const Point corner = avatar->getPosition();

    Label* nickname = addLine(*this, nicknameOf(data_), corner + Point(1.2 * avatar->width(), 0.35 * avatar->height()));
    Label* level = addLine(*this, tr("System_level", data_.getInt("level", -1)),
                           nickname->getPosition() - Point(0, 1.3 * nickname->height()));
    addLine(*this, tr("System_remain_exp", data_.getInt("level_exp", -1)), Point(p.x, level->getPositionY()));

    Sprite* slot = addSprite(*this, "Res/info/info_process_slot.png",
                             {.at = level->getPosition() - Point(0, 1.3 * level->height()), .anchor = anchors::LEFT});
    // The uncut image is measured first, as the share applies to its full width: at 200 wide and a
    // share of 0.25 the left 50 are shown. The left anchor keeps the start of the bar on the start
    // of the slot.
    const Size bar = Sprite::create(BAR)->getContentSize();
    addSprite(*this, BAR, {.at = slot->getPosition(), .anchor = anchors::LEFT})
        ->setTextureRect({0, 0, bar.width * shareOfLevel(data_), bar.height});

    // Placed at the panel's lower edge first and then raised by 3.1 times its own height, which is
    // known once the label exists.
    Label* campCaption = addLine(*this, tr("System_compain"), Point(corner.x, p.y - size.height / 2));
    campCaption->setPositionY(p.y - size.height / 2 + 3.1 * campCaption->height());
    addLine(*this, data_.getString("camp_name"), Point(slot->getPositionX(), campCaption->getPositionY()));

    Label* serverCaption =
        addLine(*this, tr("System_server"), campCaption->getPosition() - Point(0, 1.6 * campCaption->height()));
    addLine(*this, data_.getString("server_name"), Point(slot->getPositionX(), serverCaption->getPositionY()));
}

// ---- Handlers ----

void MyInfoLayer::onBack() {
    Director::shared().popScene();
}

}  // namespace tarnox
