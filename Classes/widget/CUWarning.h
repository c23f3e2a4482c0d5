#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// The toast: a short message over the running screen that takes no touches and fades by itself.
///
/// The same text again stacks a line higher, up to three lines; another text replaces what is showing.
class CUWarning : public Node {
public:
    static void create(std::string_view text);
    /// A null text is ignored.
    static void create(const char* text);

    /// The toast of the running scene, made if there is none. Null before the first scene.
    static CUWarning* getInstance();

    /// The messages that have not begun to fade, oldest first.
    const std::vector<Ref<Label>>& getContainers() const { return containers_; }

protected:
    void onExit() override;

private:
    void show(std::string_view text);
    void startFading();
    void fadeNewest();
    void clear();

    std::vector<Ref<Label>> containers_;
};

}  // namespace tarnox
