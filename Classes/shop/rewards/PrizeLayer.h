#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TextField.h"

namespace tarnox {

/// The dialog in which a gift code is redeemed. A tap outside closes it.
class PrizeLayer : public Layer, public TextFieldDelegate {
public:
    /// The caller adds the layer.
    static PrizeLayer* create();
    bool init();

    bool touchBegan(const Touch& touch) override;
    void onTextFieldAttachWithIME(TextField* field) override;
    void onTextFieldDetachWithIME(TextField* field) override;

private:
    void setUpViews();
    void confrimAction();
    void onCompletedCallback(Dictionary reply);

    Sprite* dialog_ = nullptr;
    Sprite* inputBox_ = nullptr;
    TextField* field_ = nullptr;
    ControlButton* confirmButton_ = nullptr;
};

}  // namespace tarnox
