/*
 * Gives tests a stage, a clock and a diary. Stage hands each Probe a reference to its journal_,
 * the probes append to it as the scene and the touch dispatcher call them, and journal() returns
 * the text and empties it. The Director is shared, so each test starts by putting on a scene of
 * its own.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

/// A node that writes down what happens to it.
class Probe : public Node {
public:
    Probe(std::string name, std::string& journal) : name_(std::move(name)), journal_(journal) {}

    std::function<void()> whenEntering, whenExiting, whenTouched;
    bool claims = true;

    bool touchBegan(const Touch&) override {
        note("began", whenTouched);
        return claims;
    }
    void touchMoved(const Touch&) override { note("moved"); }
    void touchEnded(const Touch&) override { note("ended"); }
    void touchCancelled(const Touch&) override { note("cancelled"); }
    void tick() { note("tick"); }

private:
    void onEnter() override { note("enter", whenEntering); }
    void onEnterTransitionDidFinish() override { note("shown"); }
    void onExit() override { note("exit", whenExiting); }

    // Writes the entry before running the hook, so whatever the hook sets off is noted after its
    // cause.
    void note(const char* event, const std::function<void()>& then = {}) {
        journal_ += (journal_.empty() ? "" : " ") + name_ + "." + event;
        if (then) then();
    }

    std::string name_;
    std::string& journal_;
};

/// An empty scene on the stage, and a clock to step.
class Stage : public ::testing::Test {
protected:
    Stage() {
        director.runWithScene(Scene::create());
        // A scene shows only at the next frame; without this step runningScene() would not yet
        // return the new one.
        step();
        scene = runningScene();
    }

    Probe* probe(std::string name) { return make<Probe>(std::move(name), journal_); }

    void step(int frames = 1) {
        while (frames-- > 0) director.step(1.0f / 60);
    }

    /// What the probes have written since the last call.
    std::string journal() { return std::exchange(journal_, {}); }

    Director& director = Director::shared();
    TouchDispatcher& touches = director.getTouchDispatcher();
    Scene* scene = nullptr;

private:
    std::string journal_;
};

}  // namespace engine
