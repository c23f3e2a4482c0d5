/*
 * Keeps the listening nodes and the touches that are down, and passes each touch event to nodes.
 * `began` asks the listeners and notes the claimers of the new touch; `moved`, `ended` and
 * `cancelled` go through `deliver` to those claimers alone. Each round works on a sorted copy of
 * strong references, so a handler may add, remove or steal meanwhile. `depth_` counts the rounds
 * in progress, and the claims of nodes removed during one are dropped when the outermost ends.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {
namespace {

/// The living nodes in the order in which they are asked. Equals keep the order of the list.
std::vector<Ref<Node>> inAskingOrder(auto first, auto last) {
    std::vector<Ref<Node>> nodes;
    for (; first != last; ++first) {
        // Gaps and dead nodes both read as null and are left out here.
        if (*first) nodes.push_back(first->lock());
    }
    // The mode decides first, the priority only within a mode: priorities 0, -1, 0 in one mode
    // come out as -1, then the two zeros in list order.
    std::stable_sort(nodes.begin(), nodes.end(), [](const Ref<Node>& one, const Ref<Node>& other) {
        return std::pair(one->getTouchMode(), one->getTouchPriority()) <
               std::pair(other->getTouchMode(), other->getTouchPriority());
    });
    return nodes;
}

}  // namespace

void TouchDispatcher::add(Node& node) {
    // A node that leaves and comes back within one event keeps its claims.
    removed_.erase(&node);
    // A node that is there already, or a dead one at the same address, gives up its place.
    if (const auto slot = slots_.find(&node); slot != slots_.end()) {
        listeners_[slot->second] = nullptr;
        ++gaps_;
    }
    slots_[&node] = listeners_.size();
    listeners_.emplace_back(&node);
}

void TouchDispatcher::remove(Node& node) {
    if (const auto slot = slots_.find(&node); slot != slots_.end()) {
        listeners_[slot->second] = nullptr;
        slots_.erase(slot);
        // With four entries the second gap leaves the list alone (4 > 4 is false) and the third
        // closes it (6 > 4), so the cost of closing is spread over many removals.
        if (++gaps_ * 2 > listeners_.size()) closeGaps();
    }
    // The running event has its own copy of the listeners; only the claims must wait for its end.
    if (depth_ > 0) {
        removed_.insert(&node);
        return;
    }
    for (Tracked& tracked : touches_) {
        std::erase_if(tracked.claimers, [&node](const WeakRef<Node>& listed) { return !listed || listed == &node; });
    }
}

void TouchDispatcher::closeGaps() {
    // Closing moves the later entries forward, so every stored slot is stale and the map is built
    // anew.
    std::erase_if(listeners_, [](const WeakRef<Node>& listed) { return !listed; });
    slots_.clear();
    for (std::size_t slot = 0; slot < listeners_.size(); ++slot) slots_[listeners_[slot].get()] = slot;
    gaps_ = 0;
}

void TouchDispatcher::applyRemovals() {
    // A nested event leaves the removals to the outer one, which may still check claims.
    if (depth_ > 0 || removed_.empty()) return;
    for (Tracked& tracked : touches_) {
        std::erase_if(tracked.claimers,
                      [this](const WeakRef<Node>& listed) { return !listed || removed_.contains(listed.get()); });
    }
    removed_.clear();
}

TouchDispatcher::Tracked* TouchDispatcher::find(int id) {
    for (Tracked& tracked : touches_) {
        if (tracked.touch.getId() == id) return &tracked;
    }
    return nullptr;
}

bool TouchDispatcher::hasClaim(int id, const Node& node) {
    const Tracked* tracked = find(id);
    return tracked && std::find(tracked->claimers.begin(), tracked->claimers.end(), &node) != tracked->claimers.end();
}

void TouchDispatcher::forget(int id) {
    std::erase_if(touches_, [id](const Tracked& tracked) { return tracked.touch.getId() == id; });
}

void TouchDispatcher::began(int id, Point location) {
    // A host that lost the end of a touch must not leave its claimers waiting.
    cancelled(id);
    if (!enabled_) return;
    const Touch touch(id, location);
    // The touch is listed before anybody is asked, so a handler can already steal or cancel it.
    touches_.push_back({touch, {}});

    ++depth_;
    // Walking backwards puts the latest registered first among equals.
    for (const auto& node : inAskingOrder(listeners_.rbegin(), listeners_.rend())) {
        const bool targeted = node->getTouchMode() == TouchMode::Targeted;
        // A targeted node claims by answering true; a node of another mode claims whatever it
        // answers.
        if (!node->touchBegan(touch) && targeted) continue;
        // Looked up afresh for each node, since a handler may have ended this touch or made the
        // vector reallocate.
        if (Tracked* tracked = find(id)) tracked->claimers.emplace_back(node);
        if (targeted && node->swallowsTouches()) break;
    }
    --depth_;
    applyRemovals();
}

// The id must be tracked. The touch and the claimers are copied before the first handler runs,
// because `tracked` may dangle after it.
void TouchDispatcher::deliver(int id, void (Node::*handler)(const Touch&)) {
    const Tracked* tracked = find(id);
    const Touch touch = tracked->touch;
    ++depth_;
    for (const auto& node : inAskingOrder(tracked->claimers.begin(), tracked->claimers.end())) {
        // An earlier claimer may have stolen the touch.
        if (hasClaim(id, *node)) (node.get()->*handler)(touch);
    }
    --depth_;
    applyRemovals();
}

void TouchDispatcher::moved(int id, Point location) {
    Tracked* tracked = find(id);
    if (!tracked) return;
    tracked->touch.moveTo(location);
    deliver(id, &Node::touchMoved);
}

void TouchDispatcher::ended(int id, Point location) {
    Tracked* tracked = find(id);
    if (!tracked) return;
    tracked->touch.moveTo(location);
    deliver(id, &Node::touchEnded);
    // Forgotten only after delivery, as `deliver` checks the claims in the list; by id, as
    // handlers may have shifted the entries.
    forget(id);
}

void TouchDispatcher::cancelled(int id) {
    if (!find(id)) return;
    deliver(id, &Node::touchCancelled);
    forget(id);
}

// Reads the front anew in each round, so touches that handlers begin or end meanwhile are dealt
// with too.
void TouchDispatcher::cancelAll() {
    while (!touches_.empty()) cancelled(touches_.front().touch.getId());
}

void TouchDispatcher::steal(const Touch& touch, const Node& thief) {
    Tracked* tracked = find(touch.getId());
    if (!tracked) return;
    const auto claimers = inAskingOrder(tracked->claimers.begin(), tracked->claimers.end());
    // The claims go before any handler runs, so a `deliver` in progress skips the losers and they
    // hear nothing after the cancellation.
    std::erase_if(tracked->claimers, [&](const WeakRef<Node>& node) { return node != &thief; });
    for (const auto& node : claimers) {
        if (node != &thief) node->touchCancelled(touch);
    }
}

}  // namespace engine
