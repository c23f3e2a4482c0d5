/*
 * Builds a scrollable page of VIP levels from the "vip_desc" array of the mall reply. The page's
 * init makes the frame and panel, then has makeContent turn each level's lines into a block, and
 * wraps the stacked blocks in a scroll view centred on the panel. Heights flow upward: wrapped
 * labels decide the row heights, rows the block height, and blocks the height of the content.
 */
#include "shop/store/VIPPrivilegeLayer.h"

#include "engine/scene/AtlasLabel.h"
#include "engine/ui/ScrollView.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
constexpr float CONTENT_WIDTH = 0.95f;
constexpr float VIEW_HEIGHT = 0.94f;
constexpr float HEADER_GAP = 15;
constexpr float LINES_GAP = 5;
constexpr float BLOCK_SPACING = 1.1f;
constexpr double NUMBER_OFFSET = 1.2;
constexpr double EVEN_COLUMN = 0.10;
constexpr double ODD_COLUMN = 0.60;
constexpr double HEADER_X = 0.08;
constexpr Color LINE_GOLD{249, 228, 124};
constexpr Point SHADOW_OFFSET{3, -2};

// The shadow is a child of the line, at z -1 behind it, so it follows when makeLevelBlock later
// moves the line. The returned label's wrapped height decides the height of its row.
Label* addLine(Node& block, std::string_view text, Point at, float columnWidth) {
    const TextStyle style = verdana(20, LINE_GOLD).wrapped(columnWidth, Align::Left);
    Label* line = addLabel(block, text, style, {.at = at, .anchor = anchors::TOP_LEFT});
    TextStyle shadow = style;
    shadow.color = palette::BLACK;
    addLabel(*line, text, shadow, {.at = SHADOW_OFFSET, .anchor = anchors::BOTTOM_LEFT, .z = -1});
    return line;
}

}  // namespace

AtlasLabel* makeVipNumber(int level) {
    return AtlasLabel::create(format("%i", level), "Res/mall/store/store_number_VIP.png", {39, 58}, '0');
}

Scene* VIPPrivilegeLayer::scene(Dictionary reply) {
    VIPPrivilegeLayer* layer = create(reply);
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

VIPPrivilegeLayer* VIPPrivilegeLayer::create(Dictionary reply) {
    return make<VIPPrivilegeLayer>(reply);
}

bool VIPPrivilegeLayer::init(Dictionary reply) {
    addSubPageFrame(*this, "Res/title/title_VIP_privilege.png");
    CUTools::backButton(this, {this, [] { Director::shared().popScene(); }}, BACK_PRIORITY);
    Sprite* panel = addSprite(*this, "Res/user/common_panel_bg_a.png", {.at = screenCenter()});

    const Value levels = reply.getDictionary("mall").getDictionary("vip").get("vip_desc");
    // Without an array of levels the page still opens, with its frame, empty panel and back
    // button.
    if (!levels.isArray()) return true;
    Node* content = makeContent(levels.asArray(), CONTENT_WIDTH * panel->width());
    ScrollView* view = ScrollView::create({content->width(), VIEW_HEIGHT * panel->height()}, content);
    view->scrollToTop();
    place(*panel, view, {.at = panel->center() - Point(view->width() / 2, view->height() / 2)});
    return true;
}

Node* VIPPrivilegeLayer::makeContent(const std::vector<Value>& levels, float width) const {
    Node* content = Node::create();
    std::vector<Node*> blocks;
    // Runs from the highest level down because the blocks are stacked upward from y 0. Level
    // numbers start at 1 and array indexes at 0, so level 3 reads entry 2.
    for (int level = static_cast<int>(levels.size()); level >= 1; --level) {
        std::vector<std::string> lines;
        for (const Value& line : levels[static_cast<std::size_t>(level - 1)].asArray())
            lines.push_back(line.asString());
        blocks.push_back(makeLevelBlock(level, lines, width));
    }
    // Stacked from the bottom in the order made, so that level 1 is at the top.
    float height = 0;
    for (Node* block : blocks) {
        place(*content, block, {.at = Point(0, height)});
        height += block->height();
    }
    content->setContentSize({width, height});
    return content;
}

Node* VIPPrivilegeLayer::makeLevelBlock(int level, const std::vector<std::string>& lines, float width) const {
    Sprite* header = Sprite::create("Res/mall/store/store_bg_vip_level.png");
    Sprite* icon =
        addSprite(*header, "Res/mall/store/store_icon_vip.png", {.at = header->at(0, 0.5), .anchor = anchors::LEFT});
    AtlasLabel* number = place(*header, makeVipNumber(level),
                               {.at = Point(icon->getPositionX() + NUMBER_OFFSET * icon->width(), header->height() / 2),
                                .anchor = anchors::LEFT});
    const float headerHeight = std::max(icon->height(), number->height()) + HEADER_GAP;

    // Lines go in two columns, a pair to a row; a row is as tall as its second line, or its first when that is last.
    Node* block = Node::create();
    // The last 10 units are a gutter. At width 800 the even column gets 0.5 * 800 - 10 = 390 and
    // the odd one 0.4 * 800 - 10 = 310.
    const auto columnWidth = [width](double from, double to) { return static_cast<float>((to - from) * width) - 10; };
    float rowsHeight = 0;
    // The block's height is unknown until its labels are wrapped, so y counts down from a
    // provisional top edge at 0.
    float top = -(headerHeight + LINES_GAP);
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        Label* even = addLine(*block, lines[i], Point(EVEN_COLUMN * width, top), columnWidth(EVEN_COLUMN, ODD_COLUMN));
        Label* odd = i + 1 < lines.size()
                         ? addLine(*block, lines[i + 1], Point(ODD_COLUMN * width, top), columnWidth(ODD_COLUMN, 1))
                         : nullptr;
        // The taller of the pair sets the row: heights 24 and 48 give 48. With an odd number of
        // lines the last row has no second label, which counts as 0.
        const float rowHeight = std::max(even->height(), odd ? odd->height() : 0.0f);
        top -= rowHeight;
        rowsHeight += rowHeight;
    }
    // The extra tenth separates blocks. With a header of 75 and rows of 100 the block is 192.5
    // high.
    const float blockHeight = (headerHeight + rowsHeight) * BLOCK_SPACING;
    block->setContentSize({width, blockHeight});
    // The lines were placed from the top down; the block is placed from its lower-left corner.
    for (const auto& child : block->getChildren()) child->setPositionY(child->getPositionY() + blockHeight);
    // Added only after the shift above, which moves every child; the header's position is already
    // final and would otherwise be lifted twice.
    place(*block, header, {.at = Point(HEADER_X * width, blockHeight - headerHeight), .anchor = anchors::BOTTOM_LEFT});
    return block;
}

}  // namespace tarnox
