/*
 * Moves the actions of nodes on, frame by frame. `add` resets an action, puts it on its node and
 * lists the node once; `update` walks the list and passes each due action to `advance`, which
 * starts, seeks and finally stops it. Nodes are held weakly, so a destroyed one drops out, and an
 * action added during a pass waits for the next.
 */
#include "engine/action/ActionRunner.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr double TOLERANCE = 1e-5;

bool holds(const std::vector<Ref<Action>>& actions, const Action* action) {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

}  // namespace

void ActionRunner::add(Node& node, Action& action) {
    action.elapsed_ = 0;
    action.started_ = false;
    action.addedInPass_ = pass_;
    if (!holds(node.actions_, &action)) node.actions_.emplace_back(&action);
    if (!std::exchange(node.listedForActions_, true)) nodes_.emplace_back(&node);
}

void ActionRunner::update(float seconds) {
    ++pass_;
    // NOLINTNEXTLINE(modernize-loop-convert): by index, since actions started here add nodes to the list
    for (std::size_t index = 0; index < nodes_.size(); ++index) {
        const Ref<Node> node = nodes_[index].lock();
        if (!node || !node->isRunning()) continue;
        // Walks a copy, since a step may add or stop actions of this very node.
        for (const auto& action : std::vector(node->actions_)) {
            // An earlier action may have stopped this one, started it anew or taken the node off the stage.
            if (node->isRunning() && action->addedInPass_ != pass_ && holds(node->actions_, action)) {
                advance(*node, *action, seconds);
            }
        }
    }
    std::erase_if(nodes_, [](const WeakRef<Node>& node) {
        if (node) node->listedForActions_ = !node->actions_.empty();
        return !node || !node->listedForActions_;
    });
}

void ActionRunner::advance(Node& node, Action& action, float seconds) {
    currentNode_ = &node;
    currentAction_ = &action;
    if (!std::exchange(action.started_, true)) action.start(node);
    action.elapsed_ += seconds;
    const bool ends = action.elapsed_ + TOLERANCE >= action.getDuration();
    action.seek(node, ends ? action.getDuration() : action.elapsed_);
    // An action that its own step ran anew carries the present pass number, so it is kept for its
    // fresh run.
    if (ends && action.addedInPass_ != pass_) node.stopAction(&action);
    currentNode_ = nullptr;
    currentAction_ = nullptr;
}

bool ActionRunner::isCurrentStillRunning() const {
    return currentNode_ && holds(currentNode_->actions_, currentAction_);
}

}  // namespace engine
