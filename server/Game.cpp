#include "server/Game.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <ranges>

#include "server/Feature.h"
#include "server/Files.h"
#include "server/world/Newcomers.h"

namespace practice {
namespace {

constexpr int CODE_SUCCESS = 200;
constexpr int CODE_REFUSED = 500;

void reportFault(const Request& request, const std::exception& fault) {
    std::fprintf(stderr, "practice server: %s failed: %s\n", request.command().c_str(), fault.what());
}

}  // namespace

Game::Game(Options options) : options_(std::move(options)) {
    world_.now = now();
    if (!options_.stateFile.empty() && std::filesystem::exists(options_.stateFile)) {
        load();
    } else {
        addComputerPlayers(world_);
    }
    save();
}

void Game::load() {
    try {
        saved_ = readFile(options_.stateFile).value_or("");
        const std::optional<Value> state = parseJson(saved_);
        if (!state || !state->isObject() || !state->isMember("players")) throw std::runtime_error("not a saved world");
        Archive::load(*state, world_);
        world_.check();
    } catch (const std::exception& fault) {
        throw std::runtime_error("cannot read the state file " + options_.stateFile + " (" + fault.what() +
                                 "); mend it or move it away");
    }
}

void Game::save() {
    if (options_.stateFile.empty()) return;
    std::string state = compactJson(Archive::save(world_));
    if (state == saved_) return;
    replaceFile(options_.stateFile, state);
    saved_ = std::move(state);
}

Record Game::answer(const Request& request, Player* sender) {
    try {
        Record data;
        withWorld([&](World&) { data = run(request, sender); });
        return {{"code", CODE_SUCCESS}, {"data", std::move(data)}};
    } catch (const Refusal& refusal) {
        return {{"code", CODE_REFUSED}, {"msg", refusal.what()}};
    } catch (const std::exception& fault) {
        reportFault(request, fault);
        return {{"code", CODE_REFUSED}, {"msg", "The server could not carry out " + request.command() + "."}};
    }
}

Record Game::run(const Request& request, Player* sender) {
    const Feature::Table& features = Feature::all();
    const auto command = features.commands.find(request.command());
    require(command != features.commands.end(), "Unknown command: " + request.command());

    // The device is the login. The `uid` of a request is public, so it proves nothing.
    const std::string device = request.text("code");
    require(sender || device.size() <= MAX_DEVICE_BYTES, "That is no device's id.");
    Call call(request, world_, sender ? *sender : playerOf(device), options_);
    catchUp(call);
    Record data = command->second(call);
    const auto [first, last] = features.afterCommand.equal_range(request.command());
    for (auto follower = first; follower != last; ++follower) follower->second(call, data);
    call.finish();
    return data;
}

void Game::catchUp(Call& call) {
    const bool isNewDay = dayOf(world_.now) > dayOf(call.player.lastSeen);
    call.player.recoverUntil(world_.now);
    if (!isNewDay) return;
    call.player.today.clear();
    for (const auto& reset : Feature::all().newDay) reset(call);
}

Page Game::page(const Request& request) {
    const auto& pages = Feature::all().pages;
    // Backwards, so that a page comes before the folder that holds it.
    for (const auto& page : std::ranges::reverse_view(pages)) {
        const std::string& path = page.first;
        if (path.ends_with('/') ? !request.path().starts_with(path) : request.path() != path) continue;
        try {
            return page.second(request, options());
        } catch (const std::exception& fault) {
            reportFault(request, fault);
            return {"The page could not be made", "text/plain", 500};
        }
    }
    return Page::notFound();
}

void Game::withWorld(const std::function<void(World&)>& use) {
    const std::lock_guard lock(mutex_);
    // A use inside another belongs to it, and is saved or undone with it.
    if (inUse_) return use(world_);
    world_.now = now();
    // A use either takes effect and is saved, or leaves the world as it was: a client that is told of a failure may
    // ask again, and must not pay twice. The world is put back in place, so that references to players stay valid.
    const Value before = Archive::save(world_);
    Player* const unclaimed = unclaimed_;
    inUse_ = true;
    try {
        use(world_);
        inUse_ = false;
        save();
    } catch (...) {
        inUse_ = false;
        Archive::load(before, world_);
        unclaimed_ = unclaimed;
        throw;
    }
}

void Game::asPlayer(int uid, const std::function<void(Call&)>& use) {
    withWorld([&](World& world) {
        Call call({}, world, world.player(uid), options_);
        catchUp(call);
        use(call);
        call.finish();
    });
}

Player& Game::playerOf(const std::string& device) {
    const std::lock_guard lock(mutex_);
    for (Player* human : world_.humans()) {
        if (human != unclaimed_ && human->device == device) return *human;
    }
    Player& player = unclaimed_ ? *std::exchange(unclaimed_, nullptr) : addHuman();
    player.device = device;
    return player;
}

Player& Game::firstPlayer() {
    const std::lock_guard lock(mutex_);
    if (world_.humans().empty()) unclaimed_ = &addHuman();
    return *world_.humans().front();
}

Player& Game::addHuman() {
    world_.now = now();
    Call call({}, world_, addBeginner(world_), options_);
    for (const auto& prepare : Feature::all().newPlayer) prepare(call);
    if (options_.veteran) {
        makeVeteran(call.player);
        for (const auto& prepare : Feature::all().veteran) prepare(call);
    }
    return call.player;
}

Options Game::options() const {
    const std::lock_guard lock(mutex_);
    return options_;
}

void Game::changeOptions(const std::function<void(Options&)>& change) {
    const std::lock_guard lock(mutex_);
    change(options_);
}

Time Game::now() const {
    const std::lock_guard lock(mutex_);
    return stoppedClock_.value_or(std::time(nullptr));
}

void Game::setTime(Time time) {
    const std::lock_guard lock(mutex_);
    stoppedClock_ = world_.now = time;
}

}  // namespace practice
