/*
 * Builds the parts of a speaking figure once and afterwards only swaps their pictures, position
 * and text, so that one box can serve a whole conversation. The picture starts hidden until
 * setSpeaker gives it a side, while say fills the name plate and the line.
 */
#include "shell/guide/SpeechBox.h"

#include "widget/Kit.h"

namespace tarnox {

SpeechBox* SpeechBox::create(float fontSize, std::string_view hint) {
    return make<SpeechBox>(fontSize, hint);
}

SpeechBox::SpeechBox(float fontSize, std::string_view hint) {
    speaker_ = addSprite(*this, "Res/card/big/c1001-1.png", {.anchor = anchors::BOTTOM_LEFT, .visible = false});

    box_ = addSprite(*this, "Res/common/common_tip_bg.png");
    box_->setPosition(visibleSize().width / 2, 0.6 * box_->height());
    const Size area(0.7 * box_->width(), 0.8 * box_->height());
    line_ = addLabel(*box_, "", verdana(fontSize).boxed(area, Align::Left, VAlign::Center), {.at = box_->center()});
    addLabel(*box_, hint, verdana(24), {.at = box_->at(0.9, 0.2)});

    // Read after the box has its position, because the plate is a child of the layer and stands on
    // the box's top left corner.
    const Rect box = box_->boundingBox();
    Sprite* plate = addSprite(*this, "Res/guide/common_sayer_bg.png",
                              {.at = Point(box.minX(), box.maxY()), .anchor = anchors::BOTTOM_LEFT});
    name_ = addLabel(*plate, "", verdana(24), {.at = plate->at(0.2, 0.5), .anchor = anchors::LEFT});
}

void SpeechBox::setSpeaker(std::string_view picture, Side side) {
    speaker_->setVisible(side != Side::Nowhere);
    if (side == Side::Nowhere) return;
    speaker_->setImage(picture);
    speaker_->setFlipX(side == Side::Right);
    // Needs the new picture's width, so it follows setImage: 300 wide on a 960 wide screen starts
    // at 660.
    speaker_->setPositionX(side == Side::Right ? visibleSize().width - speaker_->width() : 0);
}

void SpeechBox::setBoxImage(std::string_view image) {
    box_->setImage(image);
}

void SpeechBox::say(std::string_view name, std::string_view line) {
    name_->setString(name);
    line_->setString(line);
}

}  // namespace tarnox
