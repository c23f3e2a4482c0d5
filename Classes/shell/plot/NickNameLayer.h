#pragma once

#include "Helper/Prelude.h"
#include "engine/data/PropertyList.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextField.h"

namespace tarnox {

class CusorTextFiledTTF;

/// The new player's choice of a name, typed or drawn from Configure/nickName.plist. Its OK sends the name with the
/// camp chosen before, which starts the tutorial on the story map.
class NickNameLayer : public Node, public TextFieldDelegate {
public:
    static Scene* scene(int camp);
    static NickNameLayer* create(int camp);
    bool init(int camp);

    bool touchBegan(const Touch& touch) override;
    void onTextFieldDetachWithIME(TextField* field) override;

    void popKeyBord();
    void randHandler();
    void submit();

private:
    void setup();
    /// A first name followed by a last name, each drawn at random; empty when either list is.
    std::string getName() const;
    void success(Dictionary data);

    int camp_ = 0;
    std::vector<std::string> firstNames_;
    std::vector<std::string> lastNames_;
    PropertyList names_;
    CusorTextFiledTTF* field_ = nullptr;
    Sprite* inputFrame_ = nullptr;
    Sprite* title_ = nullptr;
    ControlButton* inputButton_ = nullptr;
    ControlButton* okButton_ = nullptr;
    ControlButton* randomButton_ = nullptr;
};

}  // namespace tarnox
