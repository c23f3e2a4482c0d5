/*
 * Shows the servers in two blocks, recommended above normal, and hands the tapped one to the login
 * scene. Each block is built from the list's records under its key; each record becomes a button,
 * and entries_ remembers which record the button stands for. A tap finds its record through that
 * map, passes it on and removes the layer. The login scene is held weakly, so the list neither
 * keeps it alive nor relies on it still being there.
 */
#include "shell/login/ServerListLayer.h"

#include <cmath>

#include "shell/login/LoginScene.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int PRIORITY = -1;
constexpr int BUTTON_PRIORITY = -2;
constexpr int PER_ROW = 3;
/// A server whose "type" is this is new, whatever its load.
constexpr int NEW_SERVER_TYPE = 1;

// A status that is absent or outside 0 to 3 yields an empty text, so the title built in serverBtn
// then ends in "()".
std::string statusText(const Dictionary& entry) {
    if (entry.getInt("type") == NEW_SERVER_TYPE) return tr("Boot_serverStatus5");
    switch (entry.getInt("status", -1)) {
        case 0: return tr("Boot_serverStatus1");
        case 1: return tr("Boot_serverStatus2");
        case 2: return tr("Boot_serverStatus3");
        case 3: return tr("Boot_serverStatus4");
        default: return {};
    }
}

}  // namespace

ServerListLayer* ServerListLayer::create(const Dictionary& list, LoginScene* login) {
    return make<ServerListLayer>(list, login);
}

bool ServerListLayer::init(const Dictionary& list, LoginScene* login) {
    list_ = list;
    login_ = login;
    const Size screen = visibleSize();
    addNineSlice(*this, "Res/login/server_bg_scaled9sprite.png", screen, {.at = screenCenter()});
    CUTools::backButton(this, {this, &ServerListLayer::onBack}, BUTTON_PRIORITY);

    Node* recommended = serverList("recommend_server");
    recommended->setPosition(0, screen.height - 1.2 * recommended->height());
    Node* normal = serverList("normal_server");
    normal->setPosition(0, screen.height - 1.4 * recommended->height() - normal->height());

    // Modal: the buttons, one step ahead, are served first.
    listenForTouches(PRIORITY, true);
    return true;
}

Node* ServerListLayer::serverList(std::string_view key) {
    const std::vector<Dictionary> entries = list_.getRecords(key);
    // Rounds up, so a part-filled row counts: 7 entries give (7 + 2) / 3 = 3 rows. No entries give
    // 0 rows, which leaves a block with height for its header alone.
    const int rows = (static_cast<int>(entries.size()) + PER_ROW - 1) / PER_ROW;
    const Size button = Sprite::create("Res/login/server_btn_green.png")->getContentSize();
    const bool isRecommended = key == "recommend_server";
    Sprite* header = Sprite::create(isRecommended ? "Res/login/server_header_1.png" : "Res/login/server_header_2.png");

    const Size screen = visibleSize();
    const double height = std::floor(std::floor(2 * header->height()) + 1.5 * button.height * rows);
    Node* block = ColorLayer::create({100, 200, 100, 0}, Size(screen.width, height));
    addChild(block);
    place(*block, header, {.at = Point(0.4 * screen.width, height - 0.7 * header->height())});

    // Rows count down because y grows upwards. With 7 entries the first three get row 3 and the
    // seventh gets row 1, which stands 1.5 - 0.5 = 1 button height above the block's bottom.
    int row = rows;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0 && i % PER_ROW == 0) --row;
        const double column = static_cast<double>(i % PER_ROW);
        place(*block, serverBtn(entries[i]),
              {.at = Point(0.18 * screen.width + 1.3 * button.width * column,
                           1.5 * button.height * row - 0.5 * button.height)});
    }
    return block;
}

ControlButton* ServerListLayer::serverBtn(const Dictionary& entry) {
    const int id = entry.getInt("id");
    const std::string title = tr("Boot_bigArea", id) + entry.getString("name") + "(" + statusText(entry) + ")";
    auto* background = NineSliceSprite::create(format("Res/login/server_btn_%s.png", entry.getString("color")));
    ControlButton* button = ControlButton::create(background, {this, &ServerListLayer::selectServerAction}, Zoom::Off);
    button->setTitle(title, "Verdana", 26);
    button->setTouchPriority(BUTTON_PRIORITY);
    button->setTag(id);
    entries_[button] = entry;
    return button;
}

bool ServerListLayer::touchBegan(const Touch&) {
    return true;
}

void ServerListLayer::selectServerAction(Node* sender) {
    // Has to precede the removal, which can destroy this layer and entries_ with it.
    if (LoginScene* login = login_.get()) login->setServerURL(entries_[sender]);
    removeFromParent();
}

void ServerListLayer::onBack() {
    removeFromParent();
}

}  // namespace tarnox
