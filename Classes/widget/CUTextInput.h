#pragma once

#include "engine/scene/Layer.h"
#include "widget/CusorTextFiledTTF.h"

namespace tarnox {

enum CUTEXTINPUTTYPE { TEXTINPUT_PRIZECODE, TEXTINPUT_NICKNAME, TEXTINPUT_LEVEL };

/// A modal panel that asks for one text. Its creator adds it to the screen; it answers once and removes itself.
class CUTextInput : public Layer, public TextFieldDelegate {
public:
    /// The answer when the player cancels or taps beside the panel.
    static constexpr std::string_view CANCELLED = "cancel";

    using Answer = Callback<const std::string&>;

    static CUTextInput* create(CUTEXTINPUTTYPE type, Answer answer);
    bool init(CUTEXTINPUTTYPE type, Answer answer);

    Sprite* getPanel() const { return panel_; }
    CusorTextFiledTTF* getTextField() const { return field_; }

    bool touchBegan(const Touch& touch) override;
    void onTextFieldAttachWithIME(TextField* field) override;
    void onTextFieldDetachWithIME(TextField* field) override;

private:
    void setUpViews(CUTEXTINPUTTYPE type);
    void addButton(std::string_view image, float panelWidthsFromCenter, void (CUTextInput::*action)());
    void raiseTo(float y);
    void confrimAction();
    void cancelAction();

    Answer answer_;
    Sprite* backdrop_ = nullptr;
    Sprite* panel_ = nullptr;
    Sprite* inputBox_ = nullptr;
    CusorTextFiledTTF* field_ = nullptr;
};

}  // namespace tarnox
