#pragma once

#include "Helper/Prelude.h"
#include "engine/data/PropertyList.h"
#include "engine/scene/Node.h"
#include "widget/DialogueDelegate.h"

namespace tarnox {

class SpeechBox;

/// A conversation of the story or the tutorial. It takes every touch, and each one shows the next line; after the last
/// it removes itself, posts "DIALOGUEEND" and tells its delegate. An entry is one speaker's turn:
///
/// - "role": a picture in Res/card/big/, or empty for the player's own;
/// - "role_direction": 0 for no picture, 1 for the left, anything else for the right;
/// - "dialog_bg": the box's picture in Res/common/;
/// - "description": the lines, in which the first "{}" stands for the name of the player's king;
/// - "titles": who speaks each line; "camp" stands for that name too.
class Dialogue : public Node {
public:
    /// Tells this story of Configure/story.plist over the dimmed running scene, to which it adds itself.
    static Dialogue* create(int story);
    /// Without dimming. The caller adds it.
    static Dialogue* create(const PropertyList& entries);
    static Dialogue* create(std::vector<PropertyList> entries);
    Dialogue(std::vector<PropertyList> entries, bool dim);

    void setDelegate(WeakRef<DialogueDelegate> delegate) { delegate_ = std::move(delegate); }

    bool touchBegan(const Touch& touch) override;

protected:
    void onEnter() override;
    void onExit() override;

private:
    bool hasEntry() const { return entryIndex_ < entries_.size(); }
    const PropertyList& entry() const { return entries_[entryIndex_]; }

    void next();
    /// Shows the entry's next line; false when it has none left.
    bool dialog();
    void finish();

    std::string getRoleFile() const;
    void rolePositionHandler();
    static std::string replaceHandler(std::string text, std::string_view token);

    /// Only those that have lines.
    std::vector<PropertyList> entries_;
    std::size_t entryIndex_ = 0;
    int lineIndex_ = 0;
    WeakRef<DialogueDelegate> delegate_;
    SpeechBox* box_;
};

}  // namespace tarnox
