#include "engine/net/HttpClient.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/base/MainThread.h"
#include "engine/net/Transfer.h"

namespace engine {
namespace {

constexpr long TIMEOUT_SECONDS = 30;

using RequestId = std::uint64_t;

/// Only the main thread touches these; the workers know a request by its id.
std::map<RequestId, HttpClient::Completion>& completions() {
    // Never destroyed: what they hold must not outlive the rest of the engine by being released at exit.
    static auto* instance = new std::map<RequestId, HttpClient::Completion>();
    return *instance;
}

void complete(RequestId id, const HttpResponse& response) {
    if (const auto entry = completions().extract(id)) entry.mapped()(response);
}

/// The queue of one server, and the thread that works through it.
class Lane {
public:
    void add(RequestId id, HttpRequest request) {
        const std::lock_guard lock(mutex_);
        waiting_.emplace_back(id, std::move(request));
        added_.notify_one();
    }

private:
    void work(const std::stop_token& stop) {
        std::unique_lock lock(mutex_);
        while (added_.wait(lock, stop, [this] { return !waiting_.empty(); }) && !stop.stop_requested()) {
            const auto job = std::move(waiting_.front());
            waiting_.pop_front();
            lock.unlock();
            HttpResponse response = net::transfer(job.second, {.timeoutSeconds = TIMEOUT_SECONDS, .stop = stop});
            MainThread::post([id = job.first, response = std::move(response)] { complete(id, response); });
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable_any added_;
    std::deque<std::pair<RequestId, HttpRequest>> waiting_;
    std::jthread worker_{[this](const std::stop_token& stop) { work(stop); }};
};

std::map<std::string, Lane>& lanes() {
    // The library starts first, so that at exit the workers are stopped before it is shut down.
    net::initialize();
    static std::map<std::string, Lane> instance;
    return instance;
}

}  // namespace

void HttpClient::send(HttpRequest request, Completion completion) {
    static RequestId lastId = 0;
    Lane& lane = lanes()[net::serverOf(request.url)];
    completions().emplace(++lastId, std::move(completion));
    lane.add(lastId, std::move(request));
}

bool HttpClient::isIdle() {
    return completions().empty() && !net::isBusy();
}

void HttpClient::cancelAll() {
    lanes().clear();
    std::exchange(completions(), {});
}

}  // namespace engine
