#pragma once

namespace tarnox {

/// What a screen that starts a revenge must answer: which battle report it serves, and that it has been avenged.
class RevengeOwner {
public:
    virtual ~RevengeOwner() = default;
    virtual int getAvengeMailId() = 0;
    virtual void updateClickAvengeBtnState() = 0;
};

}  // namespace tarnox
