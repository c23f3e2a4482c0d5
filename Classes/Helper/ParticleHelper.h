#pragma once

#include "Helper/Prelude.h"

namespace tarnox {

/// Builds an effect as one node, which the caller places and adds.
///
/// The effect `name` with `count` members is the particle files "name_0.plist", "name_1.plist" and so on. `done` is
/// called when all of them have removed themselves, so never without auto-removal. The forms that end in 2 and 3
/// differ only in which effects they play as armatures.
class ParticleHelper {
public:
    enum ArmatureMode { ARMATURE_HIDDEN = 1, ARMATURE_SHOWN = 2 };

    /// One system from the file as it is named.
    static Node* create(std::string_view file, Callback<> done);

    /// These remove their systems unless told not to.
    static Node* create(std::string_view name, int count, Callback<> done = {});
    static Node* create(std::string_view name, int count, bool autoRemove, Callback<> done);
    static Node* create2(std::string_view name, int count, bool autoRemove = true, Callback<> done = {});
    static Node* create3(std::string_view name, int count, bool autoRemove = true, Callback<> done = {});

    /// For an effect that runs until its node is removed.
    static Node* createLoop(std::string_view name, int count);

    /// The battle's forms, whose particles live shorter in an accelerated battle. They remove their systems when they
    /// are given a callback, or are told to.
    static Node* putParticle(std::string_view name, int count, Callback<> done = {});
    static Node* putParticle(std::string_view name, int count, bool autoRemove, Callback<> done);
    static Node* putParticle2(std::string_view name, int count, Callback<> done = {});
    static Node* putParticle2(std::string_view name, int count, bool autoRemove, Callback<> done);
    static Node* putParticle3(std::string_view name, int count, Callback<> done = {});
    static Node* putParticle3(std::string_view name, int count, bool autoRemove, Callback<> done);

    /// Plays the armature in "effect/armature/<name>/" once, as a child of `node`, and then removes it.
    static void armatureHelper(Node* node, std::string_view name, ArmatureMode mode);
};

}  // namespace tarnox
