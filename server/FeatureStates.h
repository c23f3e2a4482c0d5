#pragma once

#include <map>
#include <memory>

#include "server/Archive.h"

namespace practice {

/// What the features keep for one player or for the world: one struct each, stored under its `KEY`.
class FeatureStates {
public:
    /// The struct, read from the stored state on first use. `seed` runs when there was none. `Owner` is the class
    /// that keeps such structs: a world's and a player's may share a key.
    template <class Owner, class T, class Seed>
    T& get(Seed seed) {
        static_cast<void>(Enrolment<Owner, T>::DONE);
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

    /// Throws `Archive::Misfit` when a stored struct, used or not, does not fit the struct of its key.
    template <class Owner>
    void check() const {
        for (const auto& [key, fits] : kinds<Owner>()) {
            if (stored_.isMember(key)) Archive::within(key, [&, &fits = fits] { fits(stored_[key]); });
        }
    }

    /// Reads or writes all the structs as the member `key` of their owner.
    void archiveAs(const char* key, Archive& archive) {
        for (const auto& [name, slot] : live_) stored_[name] = slot->save();
        archive(key, stored_);
        if (!archive.isLoading()) return;
        // A struct in use is loaded where it is, so that references to it outlive a world put back as it was.
        std::erase_if(live_, [this](const auto& entry) { return !stored_.isMember(entry.first); });
        for (const auto& [name, slot] : live_) slot->load(stored_[name]);
    }

private:
    using Fits = void (*)(const Value& stored);

    /// Every struct that some feature keeps for an `Owner`, by key, so that a stored state is checked as a whole.
    template <class Owner>
    static std::map<std::string, Fits>& kinds() {
        static std::map<std::string, Fits> kinds;
        return kinds;
    }

    /// Enrols `T` before the program starts, for each struct that some code asks for.
    template <class Owner, class T>
    struct Enrolment {
        static inline const bool DONE = (
            kinds<Owner>()[T::KEY] =
                [](const Value& stored) {
                    T state{};
                    Archive::load(stored, state);
                },
            true);
    };

    struct Slot {
        virtual ~Slot() = default;
        virtual Value save() const = 0;
        virtual void load(const Value& stored) = 0;
    };

    template <class T>
    struct SlotOf : Slot {
        Value save() const override { return Archive::save(state); }
        void load(const Value& stored) override { Archive::load(stored, state); }
        T state{};
    };

    Record stored_;
    std::map<std::string, std::unique_ptr<Slot>> live_;
};

}  // namespace practice
