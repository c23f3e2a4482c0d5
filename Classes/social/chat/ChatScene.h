#pragma once

#include "engine/base/Notifications.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TextField.h"
#include "widget/CUChatItem.h"

namespace tarnox {

class ChatInput;

/// The chat panel that slides in from the left edge of the home hub and of the guild hall: the lines of the world or
/// the guild channel, a field to type in, and links on senders' names and shared cards.
///
/// There is one for the whole run, which each host moves into itself. Closed, only its pull handle shows.
class ChatScene : public Layer,
                  public TableViewDataSource,
                  public TableViewDelegate,
                  public CUChatItemDelegate,
                  public TextFieldDelegate {
public:
    enum Channel { NO_CHANNEL = 0, WORLD = 1, GUILD = 2 };

    /// Tags of the panel's children; the panel itself is `TAG_PANEL` in the layer.
    enum Tag {
        TAG_WORLD = 0,
        TAG_WORLD_UNSELECTED = 1,
        TAG_GUILD = 2,
        TAG_GUILD_UNSELECTED = 3,
        TAG_GOTO_GUILD = 4,
        TAG_SEND = 5,
        TAG_HANDLE = 6,
        TAG_PANEL = 11,
        TAG_INPUT = 1111,
        TAG_INPUT_BOX = 1130,
        TAG_DIM = 1234,
    };

    /// A message may hold this many bytes.
    static constexpr std::size_t MAX_BYTES = 179;
    /// Seconds that must pass after a message before the next.
    static constexpr int SEND_INTERVAL = 10;

    static ChatScene* instance();
    bool init();

    /// Moves the panel into `node`, closed, ahead of everything in it.
    void attachToLayer(Node* node);
    /// 1 world (the home hub), 2 guild (the guild hall). The tabs follow at once.
    void SetChatOrGuild(int channel);
    int getChannel() const { return channel_; }
    bool isOpen() const { return open_; }

    virtual const std::vector<Ref<CUChatItem>>& getViewDataArray() const { return rows_; }
    virtual void setViewDataArray(std::vector<Ref<CUChatItem>> rows) { rows_ = std::move(rows); }

    void IClick(const std::string& payload) override;
    void popup(const std::string& answer);
    void touchAction(Node* sender);
    void bgmove(const Payload& list);
    void chatmove(std::string_view data);

    int numberOfCells(TableView* table) override;
    Size cellSizeAtIndex(TableView* table, int index) override;
    TableViewCell* cellAtIndex(TableView* table, int index) override;
    void tableCellTouched(TableView*, TableViewCell*) override {}

    void onTextFieldAttachWithIME(TextField* field) override;
    void onTextFieldDetachWithIME(TextField* field) override;

    bool touchBegan(const Touch& touch) override;

protected:
    void onEnter() override;
    void onExit() override;

private:
    void buildPanel();
    void addTabs();
    void addInput();
    void addTable();

    void showTabs(int channel);
    void clearRows();
    void reloadToTop();
    void switchChannel(int channel);
    void openPanel();
    void closePanel();
    void endClose();
    void sendLine();
    void loggedOut();

    int channel_ = NO_CHANNEL;
    bool popupUp_ = false;
    bool keyboardUp_ = false;
    long lastSendTime_ = 0;
    bool open_ = false;
    std::vector<Ref<CUChatItem>> rows_;

    Sprite* panel_ = nullptr;
    Sprite* dim_ = nullptr;
    ChatInput* input_ = nullptr;
    Node* inputBox_ = nullptr;
    Node* handle_ = nullptr;
    TableView* table_ = nullptr;
};

}  // namespace tarnox
