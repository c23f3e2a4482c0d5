/*
 * Shows one mail or report and lets the player delete it. addContent builds the scrolling text
 * once, from the entry handed over. Deleting goes from deleteMail, with a question first if a
 * revenge is open, through confirmDelete to the request. Only onCompletedCallback then tells the
 * owning mailbox and leaves the screen.
 */
#include "social/mail/ReadMailLayer.h"

#include "engine/ui/ScrollView.h"
#include "social/mail/MailBattleLogLayer.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
constexpr float FONT_SIZE = 24;
constexpr int SENT_BY_PLAYER = 1;
constexpr int SENT_BY_SYSTEM = 0;
constexpr int SENT_BY_OPPONENT = 2;

}  // namespace

Scene* ReadMailLayer::scene(Dictionary entry, MailBattleLogLayer* owner) {
    return Scene::create(create(entry, owner));
}

ReadMailLayer* ReadMailLayer::create(Dictionary entry, MailBattleLogLayer* owner) {
    return make<ReadMailLayer>(entry, owner);
}

std::string ReadMailLayer::senderLine(const Dictionary& entry) {
    std::string name = entry.getString("fname");
    switch (entry.getInt("type", -1)) {
        case SENT_BY_SYSTEM:
        case SENT_BY_PLAYER: return tr("System_send_mail_name", name);
        case SENT_BY_OPPONENT: return tr("System_opponent", name);
        // An unknown or missing type shows the bare name without a caption.
        default: return name;
    }
}

bool ReadMailLayer::init(Dictionary entry, MailBattleLogLayer* owner) {
    entry_ = entry;
    owner_ = owner;
    addSubPageFrame(*this, "Res/title/title_readmail.png");
    CUTools::backButton(this, {this, [] { Director::shared().popScene(); }}, BACK_PRIORITY);
    place(*this, CUButton::create({this, &ReadMailLayer::deleteMail}, "Res/btn/common_btn_icon_delete_mail.png"),
          {.at = onScreen(0.99, 0.98)});
    addContent(*addSprite(*this, "Res/user/common_panel_bg_a.png", {.at = screenCenter()}));
    return true;
}

void ReadMailLayer::addContent(const Sprite& panel) {
    const TextStyle style = verdana(FONT_SIZE);
    // Never placed: it serves as a measure for the line height and for the indent of the content,
    // 0.8 of the time caption's width.
    Label* spacer = makeLabel(tr("System_mail_time", ""), style);
    const float line = spacer->height();
    Node* container = Node::create();
    const auto stack = [&](Label* label, float x, float y) {
        return place(*container, label, {.at = Point(x, y), .anchor = anchors::BOTTOM_LEFT});
    };
    // The labels are stacked from the bottom up, as y grows upwards. The content may wrap to any
    // height, so it goes first, at 0, and the others are placed from its top.
    Label* content = stack(makeLabel(entry_.getString("content"), style.wrapped(0.8 * panel.width(), Align::Left)),
                           0.8f * spacer->width(), 0);
    Label* time =
        stack(makeLabel(tr("System_mail_time", entry_.getString("create_time")), style), 0, content->height() + line);
    // With lines of 30 and a content 100 high, the time stands at 130, the sender at 190 and the
    // title at 250, and the container is 280 high.
    Label* sender = stack(makeLabel(senderLine(entry_), style), 0, time->getPositionY() + time->height() + line);
    Label* title =
        stack(makeLabel(entry_.getString("title"), style), 0, sender->getPositionY() + sender->height() + line);
    container->setContentSize({panel.width(), title->getPositionY() + sender->height()});

    const Size view(0.9 * panel.width(), 0.9 * panel.height());
    ScrollView* scroll = ScrollView::create(view, container);
    // Half the view is taken off because the position is that of its lower left corner.
    place(*this, scroll, {.at = screenCenter() - Point(view.width / 2, view.height / 2)});
    // The title lies at the upper end of the container, so a long mail has to start there.
    scroll->scrollToTop();
}

void ReadMailLayer::deleteMail() {
    // 1 is the value that the mailbox calls REVENGE_POSSIBLE. It is read from the copy made when
    // the entry was opened.
    if (entry_.getInt("is_battle") == 1) {
        CUPopupLayer::create(tr("Widget_tips"), tr("System_delete_have_avenge"), {this, &ReadMailLayer::confirmDelete});
        return;
    }
    confirmDelete(true);
}

void ReadMailLayer::confirmDelete(bool confirmed) {
    if (!confirmed) return;
    NetConnect::requestLoading(this, &ReadMailLayer::onCompletedCallback,
                               apiRequest("mail", "delete_mail", {{"user_mail_id", entry_.getInt("id", -1)}}));
}

void ReadMailLayer::onCompletedCallback() {
    // With no owner the screen just closes. The fallback of -1 is the same one that entryDeleted
    // uses, so both sides agree on an entry without an id.
    if (MailBattleLogLayer* owner = owner_.get()) owner->entryDeleted(entry_.getInt("id", -1));
    Director::shared().popScene();
}

}  // namespace tarnox
