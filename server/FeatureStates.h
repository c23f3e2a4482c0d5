#pragma once

#include <map>
#include <memory>

#include "server/Archive.h"

namespace practice {

/// What the features keep for one player or for the world: one struct each, stored under its `KEY`.
class FeatureStates {
public:
    /// The struct, read from the stored state on first use. `seed` runs when there was none.
    template <class T, class Seed>
    T& get(Seed seed) {
        if (const auto found = live_.find(T::KEY); found != live_.end()) {
            return dynamic_cast<SlotOf<T>&>(*found->second).state;
        }
        auto slot = std::make_unique<SlotOf<T>>();
        T& state = slot->state;
        const bool isNew = !stored_.isMember(T::KEY);
        if (!isNew) Archive::load(stored_[T::KEY], state);
        live_[T::KEY] = std::move(slot);
        if (isNew) seed(state);
        return state;
    }

    /// Reads or writes all the structs as the member `key` of their owner.
    void archiveAs(const char* key, Archive& archive) {
        for (const auto& [name, slot] : live_) stored_[name] = slot->save();
        archive(key, stored_);
        if (archive.isLoading()) live_.clear();
    }

private:
    struct Slot {
        virtual ~Slot() = default;
        virtual Value save() const = 0;
    };

    template <class T>
    struct SlotOf : Slot {
        Value save() const override { return Archive::save(state); }
        T state{};
    };

    Record stored_;
    std::map<std::string, std::unique_ptr<Slot>> live_;
};

}  // namespace practice
