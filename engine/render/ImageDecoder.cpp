#include "engine/render/ImageDecoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

struct ImageDecoder::Job {
    enum class State { Waiting, Decoding, Decoded, Taken };

    explicit Job(std::string file) : path(std::move(file)) {}

    const std::string path;
    std::mutex mutex;
    std::condition_variable decoded;
    State state = State::Waiting;
    std::optional<Bitmap> result;
};

namespace {

/// A few threads: decoding is the slow part of opening a screen, and the rasteriser wants the other cores.
constexpr unsigned MAX_WORKERS = 3;

class Workers {
public:
    Workers() {
        // The loaders start up lazily, and that is not safe to race; once started, they are.
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1U, MAX_WORKERS);
        for (unsigned i = 0; i < count; ++i) std::thread([this] { work(); }).detach();
    }

    void add(std::weak_ptr<ImageDecoder::Job> job) {
        {
            const std::scoped_lock lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        added_.notify_one();
    }

private:
    using State = ImageDecoder::Job::State;

    [[noreturn]] void work() {
        for (;;) {
            std::unique_lock lock(mutex_);
            added_.wait(lock, [this] { return !jobs_.empty(); });
            // A job whose image has gone, or that the main thread has taken over, is skipped.
            const auto job = jobs_.front().lock();
            jobs_.pop_front();
            lock.unlock();
            if (job) decode(*job);
        }
    }

    static void decode(ImageDecoder::Job& job) {
        {
            const std::scoped_lock lock(job.mutex);
            if (job.state != State::Waiting) return;
            job.state = State::Decoding;
        }
        std::optional<Bitmap> result = Bitmap::load(job.path);
        {
            const std::scoped_lock lock(job.mutex);
            job.result = std::move(result);
            job.state = State::Decoded;
        }
        job.decoded.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable added_;
    std::deque<std::weak_ptr<ImageDecoder::Job>> jobs_;
};

Workers& workers() {
    // Never destroyed: its threads run until the process ends.
    static auto* const all = new Workers();
    return *all;
}

}  // namespace

std::shared_ptr<ImageDecoder::Job> ImageDecoder::start(std::string path) {
    auto job = std::make_shared<Job>(std::move(path));
    workers().add(job);
    return job;
}

std::optional<Bitmap> ImageDecoder::take(Job& job) {
    std::unique_lock lock(job.mutex);
    if (job.state == Job::State::Decoding) job.decoded.wait(lock, [&] { return job.state == Job::State::Decoded; });
    if (job.state != Job::State::Decoded) {
        job.state = Job::State::Taken;
        lock.unlock();
        return Bitmap::load(job.path);
    }
    job.state = Job::State::Taken;
    return std::exchange(job.result, std::nullopt);
}

}  // namespace engine
