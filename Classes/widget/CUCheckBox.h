#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

class CUCheckBoxDelegate {
public:
    virtual ~CUCheckBoxDelegate() = default;

    /// A locked box was tapped; this is the moment to say why it is locked.
    virtual void checkBoxChange() {}
};

enum CheckBoxStatus { CHECKBOX_LOCKED, CHECKBOX_OFF, CHECKBOX_ON };

/// A check box that can be locked, with an optional label on its right. It is placed by its centre.
class CUCheckBox : public Node {
public:
    /// Takes the box and whether it is on now.
    using Toggled = Callback<Node*, bool>;

    /// The locked image and the label may be empty.
    static CUCheckBox* create(std::string_view offImage, std::string_view onImage, std::string_view lockedImage,
                              int status, Toggled toggled, std::string_view label);
    static CUCheckBox* create(std::string_view label, Toggled toggled = {});
    static CUCheckBox* create(Toggled toggled);
    bool init(std::string_view offImage, std::string_view onImage, std::string_view lockedImage, int status,
              Toggled toggled, std::string_view label);

    bool isChecked() const { return status_ == CHECKBOX_ON; }

    /// Neither of these calls back. Only the first can unlock a box.
    void setCheckBoxStatus(int status);
    void setCheckBoxChecked(bool on);

    void setDelegate(WeakRef<CUCheckBoxDelegate> delegate) { delegate_ = std::move(delegate); }

    bool touchBegan(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

private:
    Sprite* off_ = nullptr;
    Sprite* on_ = nullptr;
    Sprite* locked_ = nullptr;
    int status_ = CHECKBOX_OFF;
    Toggled toggled_;
    WeakRef<CUCheckBoxDelegate> delegate_;
};

}  // namespace tarnox
