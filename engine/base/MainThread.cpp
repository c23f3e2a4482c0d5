#include "engine/base/MainThread.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
};

Queue& queue() {
    // Never destroyed: worker threads may still post while the process exits.
    static auto* instance = new Queue();
    return *instance;
}

}  // namespace

void MainThread::post(std::function<void()> task) {
    const std::lock_guard lock(queue().mutex);
    queue().tasks.push_back(std::move(task));
}

void MainThread::runPosted() {
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard lock(queue().mutex);
        due.swap(queue().tasks);
    }
    for (auto& task : due) task();
}

}  // namespace engine
