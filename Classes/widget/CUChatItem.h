#pragma once

#include "engine/ui/TableViewCell.h"
#include "widget/RichElementText.h"

namespace tarnox {

class CUChatItemDelegate {
public:
    virtual ~CUChatItemDelegate() = default;

    /// A piece of a row was tapped. The payload is {"fid", "name"} for the sender, {"fid", "cid"} for a shared card,
    /// both as JSON with texts for values, and empty for plain text.
    virtual void IClick(const std::string& /*payload*/) {}
};

/// One row of the chat: the sender's name and the message as wrapping rich text. It never swallows a touch.
class CUChatItem : public TableViewCell {
public:
    /// The entry type whose "content" is a shared card.
    static constexpr int TYPE_CARD = 2;

    /// The line width follows that of `widthNode`. `entry` is the JSON text of the chat server's entry.
    static CUChatItem* createChat(int type, const Node* widthNode, std::string_view name, std::string_view message,
                                  std::string_view entry);
    /// As above, with the entry already read, so that a list is parsed once.
    static CUChatItem* createChat(int type, const Node* widthNode, std::string_view name, std::string_view message,
                                  const Dictionary& entry);

    /// The colour of a shared card's name, by the text of its colour level.
    static Color getcolor(std::string_view level);

    void pushBackElement(RichElementText element);
    void insertElement(RichElementText element, int index);
    void setDelegate(WeakRef<CUChatItemDelegate> delegate) { delegate_ = std::move(delegate); }

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

protected:
    /// The text is laid out only now, since most rows of a chat list are never scrolled to.
    void onEnter() override;

private:
    struct Piece {
        Ref<Label> label;
        bool underlined;
        std::string payload;
    };

    void initChat(int type, float lineWidth, std::string_view name, std::string_view message, const Dictionary& entry);
    void formatText();
    void addNewLine();
    void handleTextRenderer(const RichElementText& element);
    void pushToContainer(const RichElementText& element, std::string_view text);
    void formarRenderers();
    const Piece* pieceAt(Point world) const;

    std::vector<RichElementText> elements_;
    std::vector<std::vector<Piece>> lines_;
    WeakRef<CUChatItemDelegate> delegate_;
    float leftSpace_ = 0;
    bool needsLayout_ = true;
    bool moved_ = false;
};

}  // namespace tarnox
