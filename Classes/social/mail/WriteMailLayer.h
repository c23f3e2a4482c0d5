#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TextField.h"

namespace tarnox {

class CusorTextFiledTTF;

/// The mail composer: a friend to write to, a title and a text.
class WriteMailLayer : public Layer, public TextFieldDelegate {
public:
    static Scene* scene();
    static WriteMailLayer* create();
    bool init();

    void setSendName(int uid, std::string_view name);

    bool touchBegan(const Touch& touch) override;
    void onTextFieldAttachWithIME(TextField* field) override;
    void onTextFieldDetachWithIME(TextField* field) override;

protected:
    void onEnter() override;
    void onExit() override;

private:
    void addReceiver(const Sprite& panel);
    void addTitle();
    void addText(const Sprite& panel);

    void chooseFriend();
    void sendMail();

    void getFriendListCompletedCallback(const Dictionary& data);
    void sendCompletedCallback();

    Label* sendToLabel_ = nullptr;
    Sprite* receiverBox_ = nullptr;
    Label* receiver_ = nullptr;
    Sprite* titleInput_ = nullptr;
    Sprite* textInput_ = nullptr;
    CusorTextFiledTTF* titleField_ = nullptr;
    CusorTextFiledTTF* textField_ = nullptr;
};

/// The list of friends that a mail can go to, laid over the composer until one is chosen.
class MailReceivePicker : public Layer, public TableViewDataSource, public TableViewDelegate {
public:
    /// A list shows this many friends at most.
    static constexpr int MAX_FRIENDS = 500;

    /// `data` is that of mail/choose_friend.
    static MailReceivePicker* create(Dictionary data);
    bool init(Dictionary data);

    int numberOfCells(TableView* table) override;
    Size cellSizeAtIndex(TableView* table, int index) override;
    TableViewCell* cellAtIndex(TableView* table, int index) override;
    void tableCellTouched(TableView* table, TableViewCell* cell) override;

    bool touchBegan(const Touch&) override { return true; }

private:
    struct Friend {
        int uid;
        std::string name;
    };

    Dictionary data_;
    std::vector<Friend> friends_;
    Size cellSize_;
};

}  // namespace tarnox
