#pragma once

#include <cstddef>
#include <functional>
#include <mutex>

#include "server/Call.h"
#include "server/Page.h"

namespace practice {

/// The world behind its lock, with its clock and its file. Every operation may be called from any thread.
class Game {
public:
    /// A device id is the device's own short code; one longer than this is no device's, and would be stored for ever.
    static constexpr std::size_t MAX_DEVICE_BYTES = 128;

    /// Throws when the state file exists but cannot be read or does not fit, naming what is wrong, and leaves that
    /// file alone.
    explicit Game(Options options);

    /// Runs the command and gives the whole reply: `code`, and `data` or `msg`. Never throws.
    /// It acts for the request's device, unless a `sender` is given.
    Record answer(const Request& request, Player* sender = nullptr);
    /// The page that a feature serves at the request's path. Never throws.
    Page page(const Request& request);

    /// Runs `use` on the locked world and saves it. When `use` throws, or the state file cannot be written, the world
    /// is as it was before, and the exception goes on.
    void withWorld(const std::function<void(World&)>& use);
    /// The same for a service that acts for a player. Refuses an unknown `uid`.
    void asPlayer(int uid, const std::function<void(Call&)>& use);

    /// The player of a device; a new device is a new player.
    Player& playerOf(const std::string& device);
    /// The first human player. Asked for before anyone has called, it goes to the first device that does.
    Player& firstPlayer();

    Options options() const;
    void changeOptions(const std::function<void(Options&)>& change);
    Time now() const;
    /// Stops the clock at `time`.
    void setTime(Time time);

private:
    void load();
    void save();
    Record run(const Request& request, Player* sender);
    Player& addHuman();
    void catchUp(Call& call);

    mutable std::recursive_mutex mutex_;
    Options options_;
    World world_;
    std::optional<Time> stoppedClock_;
    Player* unclaimed_ = nullptr;
    bool inUse_ = false;
    std::string saved_;
};

}  // namespace practice
