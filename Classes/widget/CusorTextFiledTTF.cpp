/*
 * Claims touches on the field and opens the keyboard on release, while a touch elsewhere closes it
 * and passes on.
 */
#include "widget/CusorTextFiledTTF.h"

#include "engine/input/Touch.h"

namespace tarnox {
namespace {

constexpr int TOUCH_PRIORITY = -5;

}  // namespace

CusorTextFiledTTF* CusorTextFiledTTF::textFieldWithPlaceHolder(std::optional<std::string_view> placeholder, Size size,
                                                               Align align, std::string_view font, float fontSize,
                                                               bool opensOnTap) {
    auto* field = make<CusorTextFiledTTF>(placeholder.value_or(""), size, align, font, fontSize);
    // Without a placeholder a tap does nothing, and the owner has to attach the keyboard itself.
    field->opensOnTap_ = placeholder && opensOnTap;
    field->listenForTouches(TOUCH_PRIORITY, true);
    return field;
}

bool CusorTextFiledTTF::touchBegan(const Touch& touch) {
    if (containsWorldPoint(touch.getLocation())) return opensOnTap_;
    detachWithIME();
    return false;
}

void CusorTextFiledTTF::touchEnded(const Touch& touch) {
    // A finger that slides off the field before it lifts opens nothing.
    if (containsWorldPoint(touch.getLocation())) attachWithIME();
}

}  // namespace tarnox
