#pragma once

#include "Helper/Prelude.h"
#include "engine/ui/ControlButton.h"

namespace tarnox {

/// The row-shaped button that leads from a hub into a feature, centred on its position. It does not swallow, so a list
/// of them scrolls, and it acts only while the client is not busy. The disabled variants start with their taps off.
class CUItemButton : public Node {
public:
    using Text = std::string_view;

    static CUItemButton* createStreng(ControlAction action, Text iconImage, Text title, Text subtitle);
    static CUItemButton* createStreng(ControlAction action, Text backgroundImage, Text iconImage, Text title,
                                      Text subtitle);

    static CUItemButton* createArenaNormal(ControlAction action, Text iconImage, Text title, Text subtitle);
    static CUItemButton* createArenaHighlighted(ControlAction action, Text iconImage, Text title, Text subtitle,
                                                Text rightText);
    static CUItemButton* createArenaDisabled(ControlAction action, Text iconImage, Text title, Text subtitle,
                                             Text rightText);

    static CUItemButton* createSnatchHighlighted(ControlAction action, Text iconImage, Text title, Text skillText,
                                                 int missingPieces);
    static CUItemButton* createSnatchDisabled(ControlAction action, Text iconImage, Text title, Text skillText,
                                              Text lockText);

    /// A tile with its icon and no texts.
    CUItemButton(ControlAction action, Text backgroundImage, Text iconImage);

    bool getTouchEnabled() const { return isTouchEnabled(); }

    /// What a tap does.
    void touchDownAction(Node* sender, int event);

    bool touchBegan(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

private:
    Label* addLine(Text text, float fontSize, Color color, double heightFraction);
    /// Returns the title.
    Label* addTitles(Text title, Text subtitle, Color color);
    void addNote(Text text, Color color, double heightFraction);
    void addSkill(Text skillText, double captionFraction, double textFraction);
    bool isTap(const Touch& touch) const;

    ControlAction action_;
    Sprite* background_;
    float textLeft_ = 0;
};

}  // namespace tarnox
