#include "Helper/Seams.h"

namespace tarnox {
namespace {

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

}  // namespace tarnox
