/*
 * Builds a chat row from a server entry, wraps its text into labels and reports taps on them. The
 * factories go through initChat, which turns the entry into styled elements and fixes the row's
 * size from an estimate, before any label exists. On entering the scene, formatText cuts the
 * elements into lines of pieces and then places those as children. The pieces stay in lines_,
 * since a tap is resolved against them and passes on the payload of the one it hits. Adding an
 * element sets needsLayout_, and a layout clears it.
 */
#include "widget/CUChatItem.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Dictionary.h"
#include "engine/input/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "widget/Utf8.h"

namespace tarnox {
namespace {

constexpr std::string_view SEPARATOR = "  :";
constexpr double FONT_SIZE_PER_HEIGHT = 0.032;
constexpr float LINE_WIDTH_SHARE = 0.628f;
constexpr float UNDERLINE_HEIGHT = 3;
constexpr int UNDERLINE_Z = 0;
constexpr int TEXT_Z = 1;
constexpr int TAGS_PER_LINE = 10;
constexpr float TAP_LIMIT = 10;
/// Far more than anyone can type. Wrapping measures what is left of a text on each line, so a longer name or message
/// from the server would take minutes to lay out, for a row taller than any screen.
constexpr int MOST_SHOWN_CHARACTERS = 1000;

// The part of the screen's height in which the chat list shows.
constexpr float BAND_BOTTOM = 0.21f;
constexpr float BAND_TOP = 0.80f;

constexpr std::pair<char, Color> CARD_COLORS[] = {
    {'1', {103, 205, 83}},
    {'2', {83, 204, 206}},
    {'3', {187, 76, 200}},
    {'4', {232, 107, 21}},
};

std::string quoted(const std::string& text) {
    std::string json = Value(text).compact();
    json.pop_back();
    return json;
}

/// Written by hand, because a dictionary would put "cid" before "fid".
std::string linkPayload(int sender, const std::string& key, const std::string& value) {
    // Sender 7 with the key cid and the value 12 gives {"fid":"7","cid":"12"}: the number becomes
    // a text too, and quoted() escapes what a name may contain.
    return "{\"fid\":" + quoted(std::to_string(sender)) + "," + quoted(key) + ":" + quoted(value) + "}";
}

}  // namespace

CUChatItem* CUChatItem::createChat(int type, const Node* widthNode, std::string_view name, std::string_view message,
                                   std::string_view entry) {
    return createChat(type, widthNode, name, message, Dictionary::parse(entry));
}

CUChatItem* CUChatItem::createChat(int type, const Node* widthNode, std::string_view name, std::string_view message,
                                   const Dictionary& entry) {
    auto* row = make<CUChatItem>();
    row->initChat(type, LINE_WIDTH_SHARE * widthNode->width(), name, message, entry);
    return row;
}

Color CUChatItem::getcolor(std::string_view level) {
    // The digit may stand anywhere in the level, and the table's order decides between several:
    // "42" gets the colour of '2'. A level without a listed digit, or an empty one, is white.
    for (const auto& [digit, color] : CARD_COLORS) {
        if (level.find(digit) != std::string_view::npos) return color;
    }
    return colors::WHITE;
}

void CUChatItem::initChat(int type, float lineWidth, std::string_view name, std::string_view message,
                          const Dictionary& entry) {
    const int sender = entry.getInt("uid");
    const std::string font = "Helvetica";
    const auto fontSize = static_cast<float>(FONT_SIZE_PER_HEIGHT * visibleSize().height);
    std::string wholeText;
    const auto add = [&](RichTag tag, Color color, std::string_view text, std::string payload = {}) {
        // Both the element and wholeText get the shortened text, so that the measurement below
        // matches what is shown. The payload is built from the full name, so a tap on a shortened
        // one still reports all of it.
        std::string shown = utf8Substr(text, 0, MOST_SHOWN_CHARACTERS);
        wholeText += shown;
        pushBackElement({tag, color, 255, std::move(shown), font, fontSize, std::move(payload)});
    };

    add(RichTag::NameLink, colors::YELLOW, name, linkPayload(sender, "name", std::string(name)));
    add(RichTag::Plain, colors::YELLOW, SEPARATOR);
    if (type == TYPE_CARD) {
        // The content is itself JSON held in a text field, so it needs a parse of its own. The
        // message is not used for this type.
        const Dictionary card = Dictionary::parse(entry.getString("content"));
        add(RichTag::CardLink, getcolor(card.getString("color")), "[" + card.getString("name") + "]",
            linkPayload(sender, "cid", card.getString("cid")));
    } else {
        add(RichTag::Plain, colors::YELLOW, message);
    }

    // One line more than the text needs: the gap to the next row, and room for a wrap that comes early.
    const Size measured = TextLayout{wholeText, font, fontSize}.measure();
    // A text 900 wide on lines of 400 gives 2 + 1 = 3 lines, and so a row four text heights tall.
    // The lower bound of 1 keeps a zero width from becoming a divisor.
    const float lines = std::trunc(std::trunc(measured.width) / std::max(lineWidth, 1.0f)) + 1;
    setContentSize({lineWidth, measured.height * (lines + 1)});
    listenForTouches(0, false);
}

void CUChatItem::pushBackElement(RichElementText element) {
    insertElement(std::move(element), static_cast<int>(elements_.size()));
}

void CUChatItem::insertElement(RichElementText element, int index) {
    // An index below zero inserts at the front, one past the end appends. A running row is laid
    // out at once; otherwise the work waits for onEnter, so filling a row with several elements
    // costs one layout.
    elements_.insert(elements_.begin() + std::clamp(index, 0, static_cast<int>(elements_.size())), std::move(element));
    needsLayout_ = true;
    if (isRunning()) formatText();
}

void CUChatItem::onEnter() {
    if (needsLayout_) formatText();
}

void CUChatItem::formatText() {
    removeAllChildren();
    lines_.clear();
    // The first line has to exist before the elements are handled, since they write to
    // lines_.back().
    addNewLine();
    for (const RichElementText& element : elements_) handleTextRenderer(element);
    formarRenderers();
    needsLayout_ = false;
}

void CUChatItem::addNewLine() {
    lines_.emplace_back();
    leftSpace_ = width();
}

void CUChatItem::handleTextRenderer(const RichElementText& element) {
    // leftSpace_ carries over from the previous element, so name, separator and message can share
    // a line. With 150 left, 20 characters measuring 200 overstep by 50 / 200 = 0.25, so 15 stay
    // and 5 go round again on a new line. The cut assumes characters of equal width, hence a line
    // may end a little early or late.
    for (std::string text = element.text; !text.empty(); addNewLine()) {
        const float textWidth = TextLayout{text, element.fontName, element.fontSize}.measure().width;
        leftSpace_ -= textWidth;
        if (leftSpace_ >= 0) return pushToContainer(element, text);

        const int count = utf8CharCount(text);
        const float overstep = -leftSpace_ / textWidth;
        // An empty line takes one character whatever its width, or the wrapping would never end.
        const int keep =
            std::max(static_cast<int>(static_cast<float>(count) * (1 - overstep)), lines_.back().empty() ? 1 : 0);
        if (keep > 0) pushToContainer(element, utf8Substr(text, 0, keep));
        text = utf8Substr(text, keep, count - keep);
    }
}

void CUChatItem::pushToContainer(const RichElementText& element, std::string_view text) {
    // The label has no parent yet; the piece's reference holds it until formarRenderers adds it.
    // Each piece of a wrapped link carries the whole payload, so either part can be tapped.
    Label* label = Label::create(text, element.fontName, element.fontSize);
    label->setColor(element.color);
    label->setOpacity(element.opacity);
    lines_.back().push_back({label, element.tag != RichTag::Plain, element.linkUrl});
}

void CUChatItem::formarRenderers() {
    // Lines are stacked downwards from the top edge, each as tall as its tallest label, so a line
    // left empty by the wrapping takes no height.
    float y = height();
    int firstTag = 0;
    for (const std::vector<Piece>& line : lines_) {
        float lineHeight = 0;
        for (const Piece& piece : line) lineHeight = std::max(lineHeight, piece.label->height());
        y -= lineHeight;

        float x = 0;
        int tag = firstTag;
        for (const auto& [label, underlined, payload] : line) {
            label->setAnchorPoint(anchors::BOTTOM_LEFT);
            addChild(label, TEXT_Z, tag++)->setPosition(x, y);
            if (underlined) {
                const auto [r, g, b] = label->getColor();
                addChild(ColorLayer::create({r, g, b}, {label->width(), UNDERLINE_HEIGHT}), UNDERLINE_Z)
                    ->setPosition(x, y - 1);
            }
            x += label->width();
        }
        firstTag += TAGS_PER_LINE;
    }
}

bool CUChatItem::touchBegan(const Touch&) {
    moved_ = false;
    return true;
}

void CUChatItem::touchMoved(const Touch& touch) {
    const Point way = touch.getLocation() - touch.getStartLocation();
    // A drag of 10.9 is truncated to 10 and still counts as a tap; 11 does not. moved_ then holds
    // until the next touchBegan, so dragging away and back is no tap.
    if (std::trunc(std::max(std::abs(way.x), std::abs(way.y))) > TAP_LIMIT) moved_ = true;
}

void CUChatItem::touchEnded(const Touch& touch) {
    const Point point = touch.getLocation();
    const Size screen = visibleSize();
    const Rect band{screen.at(0, BAND_BOTTOM), {screen.width, (BAND_TOP - BAND_BOTTOM) * screen.height}};
    // touchBegan accepts a touch wherever it lands, so the place is checked here: on a screen 1000
    // high, the point must lie between about 210 and 800.
    if (moved_ || !band.contains(point) || isClippedAt(point)) return;

    const Piece* piece = pieceAt(point);
    // The payload is copied because a layout during IClick would clear the piece it belongs to.
    if (const auto delegate = delegate_.lock(); delegate && piece) delegate->IClick(std::string(piece->payload));
}

const CUChatItem::Piece* CUChatItem::pieceAt(Point world) const {
    for (const std::vector<Piece>& line : lines_) {
        for (const Piece& piece : line) {
            if (piece.label->containsWorldPoint(world)) return &piece;
        }
    }
    return nullptr;
}

}  // namespace tarnox
