#pragma once

#include "Helper/Prelude.h"
#include "engine/base/Notifications.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// Offers a player on a guest account to bind it, for a gift. The channel's SDK does the binding; once the host
/// reports it, the gift can be collected into the gift box.
class BindAccountLayer : public Layer {
public:
    /// The caller adds it.
    static BindAccountLayer* create();
    bool init();

    bool touchBegan(const Touch& touch) override;

protected:
    void onEnter() override;

private:
    void addButtons();

    void bindBtnClicked();
    void bindToLogin();
    void revGiftBtnClicked();

    void onCompletedCallback(const Dictionary& data);
    void onSendGiftCompletedCallback(const Dictionary& data);

    Sprite* shade_ = nullptr;
    Sprite* panel_ = nullptr;
    Sprite* closeIcon_ = nullptr;
    ControlButton* lockedReceiveButton_ = nullptr;
    ControlButton* receiveButton_ = nullptr;
    bool bound_ = false;
};

}  // namespace tarnox
