/*
 * Builds the star rows, icons, back button and frame animations that screens place in their own
 * node trees, and works out level-ups. The icon methods stack on one another: the card and piece
 * icons end in `GenIcon`, the resource icons in `GetResIcon`, and `GetResIconForDic` chooses
 * between them from a reward's type. The back button relies on three `EventDelegate` tags, by
 * which `enableBackButton` finds it again. Building pictures leaves the player's state alone;
 * `Level` changes it.
 */
#include <cmath>

#include "Helper/CUTools.h"
#include "Helper/NativeCache.h"
#include "Helper/SdkReport.h"
#include "engine/action/Animation.h"
#include "engine/base/Numbers.h"
#include "engine/data/PropertyList.h"
#include "engine/data/Settings.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/UILayer.h"
#include "widget/EventDelegate.h"
#include "widget/Layout.h"
#include "widget/LevelLayer.h"

namespace tarnox {
namespace {

constexpr int STARS_IN_A_ROW = 5;
constexpr float STAR_SCALE = 0.65f;
constexpr int LAST_PLAIN_RANK = 3;
constexpr int BACK_BUTTON_Z = 2;
constexpr int FIRST_FRAME_NUMBER = 1000;

struct GainImage {
    GainType type;
    std::string_view image;
};

constexpr GainImage GAIN_IMAGES[] = {
    {GAIN_GOLD, "Res/res/resource_coin.png"},
    {GAIN_EXP, "Res/res/resource_exp.png"},
    {GAIN_GODDESS, "Res/res/resource_tear.png"},
    {GAIN_DIAMOND, "Res/res/resource_diamond.png"},
    {GAIN_BONUS_POINT, "Res/res/bonus_point.png"},
    {GAIN_TK, "Res/res/resource_tk.png"},
    {GAIN_PRICK, "Res/res/resource_ss.png"},
    {GAIN_WIN_POINT, "Res/res/bonus_winpt.png"},
    {GAIN_RANK_UP, "Res/res/icon_rankup.png"},
    {GAIN_RANK_STOP, "Res/res/icon_rankstop.png"},
    {GAIN_ANGEL, "Res/intruder/emergency_reward_icon_type_a.png"},
    {GAIN_DAMAGE, "Res/res/icon_damage.png"},
    {GAIN_DIRECT_AP, "Res/res/icon_direct_get_ap.png"},
    {GAIN_POWER_POINT, "Res/res/icon_power_one_point.png"},
    {GAIN_ESSENCE, "Res/res/resource_jh.png"},
    {GAIN_SNATCH, "Res/res/snatch.png"},
    {GAIN_RANDOM_BOX, "Res/res/icon_random_box.png"},
    {GAIN_GUILD_ENERGY_STONE, "Res/res/guild_energy_stone.png"},
    {GAIN_GUILD_BADGE, "Res/res/guild_badge.png"},
};

/// Empty for a reward that has no image.
std::string gainImage(int type, std::string_view name) {
    // A type in the table takes its image from there and ignores `name`; only the types below it
    // need one.
    for (const GainImage& gain : GAIN_IMAGES) {
        if (gain.type == type) return std::string(gain.image);
    }
    if (name.empty()) return {};
    if (type == GAIN_PIECES) return format("Res/pieces/%s.png", name);
    if (type == GAIN_ITEM || type == GAIN_AP || type == GAIN_BP) return format("Res/res/%s.png", name);
    return {};
}

constexpr float COUNT_FONT_SIZE = 24;
/// A count ends near the right rim; a long one takes a smaller face, so that it leaves the left rim as clear.
constexpr float COUNT_FIELD = 0.8f;

// The count is measured at full size first and shrunk only if too wide. In a box 100 wide the
// field is 80; a label 120 wide gets size 24 * 80 / 120 = 16. Rounding down keeps the face from
// coming out larger than the field allows.
void addCount(Node& box, int count) {
    Label* label = addLabel(box, std::to_string(count), verdana(COUNT_FONT_SIZE, palette::LIGHT_BLUE),
                            {.at = Point(0.95 * box.width(), 2), .anchor = anchors::BOTTOM_RIGHT});
    const float field = COUNT_FIELD * box.width();
    if (label->width() > field) label->setFont("Verdana", std::floor(COUNT_FONT_SIZE * field / label->width()));
}

// The layer is created while the player's state still holds the old level; the new one is stored
// after that.
void reachLevel(int level, const Dictionary& gains) {
    LevelLayer::create(gains);
    playerState().setLevel(level);
}

}  // namespace

// ---- Stars and colours ----

Node* CUTools::GetStars(int count, std::string_view image) {
    // The box is three scaled stars wide, but five are laid out 0.7 of a width apart. With an
    // image 40 wide a star is 26, the box 78, and the fifth star starts at 72.8 and ends at 98.8,
    // outside the box. The row's width is therefore no measure of what is drawn.
    const Size star = TextureCache::get(image)->getSize() * STAR_SCALE;
    Node* row = makeBox({3 * star.width, star.height});
    // All five sprites are made and the surplus hidden, so a count above 5 shows five stars and
    // one of 0 or less shows none.
    for (int i = 0; i < STARS_IN_A_ROW; ++i) {
        addSprite(*row, image,
                  {.at = Point(i * 0.7 * star.width, 0),
                   .anchor = anchors::BOTTOM_LEFT,
                   .scale = STAR_SCALE,
                   .visible = i < count});
    }
    return row;
}

Node* CUTools::GetBigStars(int count) {
    return GetStars(count, "Res/res/resource_card_star.png");
}

Node* CUTools::GetStars(int slots, int earned) {
    Node* row = GetStars(slots, "Res/res/resource_honor_star_a.png");
    // Both rows start at the bottom left with spacing taken from their own image, so a star covers
    // its slot exactly only while the two images have the same size.
    place(*row, GetStars(earned, "Res/res/resource_honor_star_b.png"), {.anchor = anchors::BOTTOM_LEFT});
    return row;
}

Color CUTools::GetCardColor3B(int code) {
    switch (code) {
        case 1: return {103, 205, 83};
        case 2: return {83, 204, 206};
        case 3: return {187, 76, 200};
        case 4: return {232, 107, 21};
        default: return palette::WHITE;
    }
}

// ---- Icons ----

Sprite* CUTools::GenIcon(std::string_view image, int rank, int stars, int number) {
    // The frame is a child of the icon, centred on it, and the count is a child of the frame, so
    // the count's place and size follow the frame's width, not the image's.
    Sprite* icon = Sprite::create(image);
    Sprite* frame = addSprite(*icon, format("Res/icon_frame/avatar_evo_rank_%i.png", rank), {.at = icon->center()});
    if (stars > 0) {
        Node* row = GetStars(stars);
        place(*icon, row, {.at = row->at(0.6, 0.6)});
    }
    if (number != 0) addCount(*frame, number);
    return icon;
}

Sprite* CUTools::GetIcon(std::string_view name, int rank, int stars, int number) {
    // Rank 3 still gives "name-1.png"; rank 4 gives "name-2.png".
    return GenIcon(format("Res/icon/%s-%i.png", name, rank > LAST_PLAIN_RANK ? 2 : 1), rank, stars, number);
}

Sprite* CUTools::GetPiecesIcon(std::string_view name, int rank, int stars, int number) {
    Sprite* icon = GetIcon(name, rank, stars, number);
    addSprite(*icon, "Res/common/pieces_icon.png", {.at = icon->center()});
    return icon;
}

// A reward without an image leaves the box bare, but a count above 0 is still written on it.
Sprite* CUTools::GetResIcon(int type, int count, std::string_view imageName) {
    Sprite* box = Sprite::create("Res/common/common_resource_box.png");
    const std::string image = gainImage(type, imageName);
    if (!image.empty()) addSprite(*box, image, {.at = box->center()});
    if (count > 0) addCount(*box, count);
    return box;
}

// What "v" means depends on the type: for cards and both kinds of pieces it is the number of
// stars, otherwise the count. Cards and card pieces carry their count in "s".
Sprite* CUTools::GetResIconForDic(const GainItem& gain) {
    const int type = gain.getInt("t");
    const int value = gain.getInt("v");
    const std::string name = gain.getString("i");
    // This runs on every call, so building the same icon twice while the setting is on sends two
    // reports.
    if (Settings::getBool("m_is_pop")) SdkReport(SdkReport::REWARD).diamonds(type, value).send();

    switch (type) {
        case GAIN_CARD: return GetIcon(name, 0, value, gain.getInt("s"));
        case GAIN_PIECES: return GenIcon(format("Res/pieces/%s.png", name), 0, value, 0);
        case GAIN_CARD_PIECES: return GetPiecesIcon(name, 0, value, gain.getInt("s"));
        // The count is passed as 0 to keep it off the box, whatever "v" holds.
        case GAIN_RANDOM_BOX: return GetResIcon(type, 0);
        default: return GetResIcon(type, value, name);
    }
}

// ---- Back button ----

UILayer* CUTools::backButton(Node* screen, Callback<Node*> action, int priority) {
    // The relay is added to the screen as a child because the button's press handler points at it;
    // it has to be there as long as the button can be pressed.
    EventDelegate* relay = screen->addChild(EventDelegate::create(std::move(action)));
    UILayer* layer = screen->addChild(UILayer::create(priority), BACK_BUTTON_Z, EventDelegate::LAYER_TAG);

    UIWidget* panel = UIWidget::createImage("Res/common/common_panel_right_bottom_type_1.png");
    place(*layer, panel, {.at = onScreen(1, 0) + panel->at(-0.5, 0.5), .tag = EventDelegate::PANEL_TAG});

    UIWidget* button =
        UIWidget::createButton("Res/btn/main_btn_right_bottom_type_a.png", "Res/btn/main_btn_right_bottom_type_b.png");
    button->addChild(UIWidget::createImage("Res/btn/main_btn_back.png"));
    button->onPress({relay, &EventDelegate::backButtonAction});
    // The button must stay a direct child of the panel, and the panel of the layer, each with its
    // tag: `enableBackButton` looks exactly one level down at each step.
    place(*panel, button, {.at = panel->at(0, -0.17), .tag = EventDelegate::BUTTON_TAG});

    addParticles(*layer, "effect/particle/effect_crystal_2.plist", {.at = layer->at(0.97, 0.04)});
    return layer;
}

void CUTools::enableBackButton(Node* screen) {
    // All children are visited rather than the first with the tag, since the first match may be a
    // panel without a back button. A missing panel or button is passed over.
    for (const auto& layer : screen->getChildren()) {
        // Some screens give the layer's tag to a panel of their own as well.
        Node* panel =
            layer->getTag() == EventDelegate::LAYER_TAG ? layer->getChildByTag(EventDelegate::PANEL_TAG) : nullptr;
        if (Node* button = panel ? panel->getChildByTag(EventDelegate::BUTTON_TAG) : nullptr)
            button->setTouchEnabled(true);
    }
}

// ---- Animations and levels ----

Animation* CUTools::Animation(std::string_view prefix, int frames, float delay) {
    // `frames` must not be negative: `reserve` would take it as a huge size and throw. With 3
    // frames the numbers run from 1000 to 1002.
    std::vector<Ref<Texture>> textures;
    textures.reserve(frames);
    for (int i = 0; i < frames; ++i) {
        textures.emplace_back(TextureCache::get(format("%s%i.png", prefix, FIRST_FRAME_NUMBER + i)));
    }
    // The namespace is needed here, because inside this class `Animation` alone names the method.
    return engine::Animation::create(std::move(textures), delay);
}

// Searches from the highest level down, so experience that covers several levels is settled in one
// step with one layer. At level 3 with 500 experience and thresholds of 100, 300 and 500 for
// levels 4 to 6, the player reaches level 5: the threshold must be exceeded, not just met.
int CUTools::Level() {
    const PropertyList table = PropertyList::load("Configure/LevelUpSettings.plist");
    const int oldLevel = playerState().getLevel();
    const PropertyList before = table[std::to_string(oldLevel)];

    // The table's size serves as its highest level, so its keys must be numbered from 1 without
    // gaps; an entry missing below that is skipped.
    for (int level = table.size(); level > oldLevel && level > 0; --level) {
        const PropertyList after = table[std::to_string(level)];
        if (after.empty() || after.getInt("user_exp") >= playerState().getExp()) continue;
        // The gains are differences between the old level's entry and the new one's, so they
        // include those of the levels jumped over.
        const int slots = subtractSaturating(after.getInt("card_group_num"), before.getInt("card_group_num"));
        reachLevel(level, {{"level", level},
                           {"hp", subtractSaturating(after.getInt("king_blood"), before.getInt("king_blood"))},
                           {"card_group_num", slots},
                           {"card_slot_up", slots > 0}});
        return 1;
    }
    // A player without a level yet, whose experience exceeds no threshold, still becomes level 1.
    if (oldLevel > 0) return 0;
    reachLevel(1, {{"card_slot_up", false}});
    return 1;
}

}  // namespace tarnox
