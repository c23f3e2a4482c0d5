/*
 * Forwards calls to function pointers kept in one shared table, so that callers need not include
 * the classes that do the work. Each method looks up its hook at the moment of the call, so a hook
 * may be set or replaced at run time. A null hook is skipped, and the method then returns the
 * empty value of its result type.
 */
#include "Helper/Seams.h"

#include <utility>

#include "engine/data/Dictionary.h"

namespace tarnox {
namespace {

// `Result()` is false for a bool, null for a pointer and a valid no-op for void. The hook and the
// arguments must give the same `Args`.
template <class Result, class... Args>
Result callIfSet(Result (*hook)(Args...), Args... args) {
    return hook ? hook(args...) : Result();
}

}  // namespace

Seams::Hooks& Seams::hooks() {
    static Hooks instance;
    return instance;
}

bool Seams::isGuide() {
    return callIfSet(hooks().isGuide);
}

void Seams::executeGuide(Node* node) {
    callIfSet(hooks().executeGuide, node);
}

void Seams::executeGuide(Node* node, int guide) {
    callIfSet(hooks().executeFeatureGuide, node, guide);
}

void Seams::resumeGuide(Node* node) {
    callIfSet(hooks().resumeGuide, node);
}

void Seams::endGuide() {
    callIfSet(hooks().endGuide);
}

bool Seams::hubExists() {
    return callIfSet(hooks().hubExists);
}

Scene* Seams::systemScene() {
    return callIfSet(hooks().systemScene);
}

Scene* Seams::introScene() {
    return callIfSet(hooks().introScene);
}

void Seams::attachChat(Node* hub) {
    callIfSet(hooks().attachChat, hub);
}

void Seams::attachGuildChat(Node* home) {
    callIfSet(hooks().attachGuildChat, home);
}

void Seams::shareCard(int cardId) {
    callIfSet(hooks().shareCard, cardId);
}

Layer* Seams::cardDetail(Dictionary card) {
    return callIfSet(hooks().cardDetail, card);
}

Layer* Seams::showCard(Dictionary card) {
    return callIfSet(hooks().showCard, card);
}

Layer* Seams::showCardOver(Dictionary card, int priority, int z) {
    return callIfSet(hooks().showCardOver, card, priority, z);
}

// Tests the hook itself: `callIfSet` would deduce a reference from the hook but a plain
// `Dictionary` from the argument, which does not compile.
void Seams::announce(const Dictionary& reply) {
    if (hooks().announce) hooks().announce(reply);
}

// The direct call moves `delegate` into the hook, where `callIfSet` would copy it from its own
// parameter.
Node* Seams::tellStory(int story, WeakRef<DialogueDelegate> delegate) {
    return hooks().tellStory ? hooks().tellStory(story, std::move(delegate)) : nullptr;
}

Node* Seams::dialogue(const PropertyList& entries, WeakRef<DialogueDelegate> delegate) {
    return hooks().dialogue ? hooks().dialogue(entries, std::move(delegate)) : nullptr;
}

Scene* Seams::deckScene(Dictionary deck, bool forGuildWar) {
    return callIfSet(hooks().deckScene, deck, forGuildWar);
}

Scene* Seams::bossBattleScene(Dictionary reply) {
    return callIfSet(hooks().bossBattleScene, reply);
}

void Seams::watchStageBattle() {
    callIfSet(hooks().watchStageBattle);
}

Scene* Seams::revengeScene(Dictionary reply, Node* owner) {
    return callIfSet(hooks().revengeScene, reply, owner);
}

}  // namespace tarnox
