#pragma once

#include <deque>

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// The broadcast ticker: a bar along the top of the screen, across which the server's messages scroll one at a time.
///
/// There is one for the whole run. While it is on the stage it polls for messages and reports those it has shown.
class PigLayer : public Node {
public:
    static PigLayer* sharedPigLayer();
    /// Moves the ticker into `node`.
    static void addPigLayer(Node* node);
    /// Queues the "pig_data" of a reply ahead of everything that waits.
    static void announce(const Dictionary& reply);

    /// Empty pieces remain, except for the last.
    static std::vector<std::string> splitEx(std::string_view text, std::string_view separator);

    bool init();

    /// Queues the messages under "pig_info", and takes over "pig_speed" and "pig_interval" if they are there.
    void addPigTaskExt(const Dictionary& dict, bool urgent);
    void addPigTask(const Dictionary& dict) { addPigTaskExt(dict, false); }

protected:
    void onEnter() override;

private:
    struct Waiting {
        Dictionary message;
        int times;
    };

    void step();
    void scrollCurrent();
    void showNext();
    void firstPoll();
    void requestTask();

    float speed_ = 1;
    ColorLayer* bar_ = nullptr;
    std::deque<Waiting> queue_;
    WeakRef<Node> current_;
    int currentId_ = 0;
    std::vector<int> finishedIds_;
    bool hasPolled_ = false;
};

}  // namespace tarnox
