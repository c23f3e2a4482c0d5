#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// Somebody speaking: a large picture behind a text box along the bottom of the screen, with a name plate.
class SpeechBox : public Node {
public:
    enum class Side { Nowhere, Left, Right };

    /// `hint` tells the player how to go on.
    static SpeechBox* create(float fontSize, std::string_view hint);
    SpeechBox(float fontSize, std::string_view hint);

    /// At the right the picture is mirrored, so that the speaker faces the middle.
    void setSpeaker(std::string_view picture, Side side);
    void setBoxImage(std::string_view image);
    void say(std::string_view name, std::string_view line);

private:
    Sprite* speaker_;
    Sprite* box_;
    Label* line_;
    Label* name_;
};

}  // namespace tarnox
