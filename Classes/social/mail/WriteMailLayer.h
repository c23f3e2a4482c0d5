/*
 * Declares a page that is the delegate of its own text fields: its touch handler picks the field,
 * and the field's keyboard events move the page.
 */
#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TextField.h"

namespace tarnox {

class CusorTextFiledTTF;

/// The mail composer: a friend to write to, a title and a text.
class WriteMailLayer : public Layer, public TextFieldDelegate {
public:
    static Scene* scene();
    static WriteMailLayer* create();
    bool init();

    // The two must belong together: the mail goes to the uid, while the name is what the player
    // sees and what is checked before sending.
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

    // Filled while init builds the page; the earlier pieces serve as measures for placing the
    // later ones.
    Label* sendToLabel_ = nullptr;
    Sprite* receiverBox_ = nullptr;
    Label* receiver_ = nullptr;
    Sprite* titleInput_ = nullptr;
    Sprite* textInput_ = nullptr;
    CusorTextFiledTTF* titleField_ = nullptr;
    CusorTextFiledTTF* textField_ = nullptr;
};

}  // namespace tarnox
