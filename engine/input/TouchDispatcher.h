#pragma once

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Forward.h"
#include "engine/base/Object.h"
#include "engine/input/Touch.h"

namespace engine {

/// Hands the host's touches to the nodes that listen for them, lowest priority first.
///
/// Nodes that start or stop listening during an event do so after it, and every node is kept alive for the event.
class TouchDispatcher {
public:
    void began(int id, Point location);
    void moved(int id, Point location);
    void ended(int id, Point location);
    void cancelled(int id);
    void cancelAll();

    /// Takes a touch away from every other node that claimed it: they get `touchCancelled` and nothing more.
    void steal(const Touch& touch, const Node& thief);

    /// While switched off, no new touch begins.
    void setEnabled(bool enabled) { enabled_ = enabled; }

private:
    friend class Node;

    struct Tracked {
        Touch touch;
        std::vector<WeakRef<Node>> claimers;
    };

    void add(Node& node);
    void remove(Node& node);

    Tracked* find(int id);
    bool hasClaim(int id, const Node& node);
    void deliver(int id, void (Node::*handler)(const Touch&));
    void forget(int id);
    void applyRemovals();
    void closeGaps();

    /// In the order of registration, with gaps where nodes left, so that leaving costs no search; the gaps are closed
    /// once they are half of it.
    std::vector<WeakRef<Node>> listeners_;
    std::unordered_map<const Node*, std::size_t> slots_;
    std::size_t gaps_ = 0;
    /// Those that left during an event, whose claims go after it.
    std::unordered_set<const Node*> removed_;
    std::vector<Tracked> touches_;
    int depth_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
