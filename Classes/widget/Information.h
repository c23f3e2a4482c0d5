#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// The counters of `NativeCache` that a badge can follow.
enum NOTIFY_TYPE {
    NOTIFY_NONE = -1,
    NOTIFY_MAIL = 0,
    NOTIFY_REPORT = 2,
    NOTIFY_ACHIEVE = 3,
    NOTIFY_MAIL_REPORT = 4,
    NOTIFY_CARDNEST = 5,
    NOTIFY_DRAWCARD = 6,
    NOTIFY_NEWCARD = 7,
    NOTIFY_LEVELGIFT = 8,
    NOTIFY_VIPGIFT = 9,
    NOTIFY_LOGINGIFT = 10,
    NOTIFY_ACTYGIFT = 11,
    NOTIFY_STRENGTHEN = 12,
    NOTIFY_ACTIVITY_SUM = 13,
    NOTIFY_ACTIVITY_ONE = 14,
    NOTIFY_ACTIVITY_TWO = 15,
    NOTIFY_BAGDEBRIS = 16,
    NOTIFY_FRIENDAPPLY = 17,
    NOTIFY_FRIENDREWARD = 18,
    NOTIFY_FRIENDALLBUBBLE = 19,
    NOTIFY_SYSTEMBUBBLE = 20,
    NOTIFY_SACRIFICE = 21,
};

/// The small count badge on the corner of a button or a tab, placed by its centre.
class Information : public Node {
public:
    /// A badge that follows a counter, and hides while there is nothing to count.
    static Information* create(NOTIFY_TYPE type);
    /// A badge with a fixed text, always shown.
    static Information* create(std::string_view text);
    bool init(NOTIFY_TYPE type);
    bool init(std::string_view text);

    /// Replaces the text, and leaves the badge shown or hidden as it is.
    void setNumber(int number);

private:
    void setNumberLabel();
    void setup(std::string_view text);

    NOTIFY_TYPE type_ = NOTIFY_NONE;
};

}  // namespace tarnox
