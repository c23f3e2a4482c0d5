/*
 * Compares the server's version text with the stored one, then fetches a zip package on a worker
 * thread and installs it. `update` runs `checkUpdate` on the calling thread and starts a
 * `Download`; its `run` fetches and unpacks, then posts `finish` to the main thread, which records
 * the version. Delegate calls are posted too, and they find the delegate through `owner`, which
 * the updater's destructor clears before it stops and joins the worker.
 */
#include "engine/net/AssetUpdater.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/base/MainThread.h"
#include "engine/data/Files.h"
#include "engine/data/Settings.h"
#include "engine/net/Package.h"
#include "engine/net/Transfer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int HTTP_OK = 200;
constexpr long CHECK_TIMEOUT_SECONDS = 5;
// Six bytes are enough for "1.10.2" but not for "1.10.12".
constexpr std::size_t MAX_VERSION_BYTES = 6;
/// Three times the whole resource pack: a package is written into the profile before it can be checked, and the
/// player waits for it.
constexpr std::int64_t MAX_PACKAGE_BYTES = std::int64_t{256} << 20;
constexpr long PACKAGE_TIMEOUT_SECONDS = 20 * 60;

/// The text goes into URLs, so nothing in it may change where they lead.
bool isVersion(std::string_view text) {
    // Control bytes are refused too, so a reply of "1.2" with a line break after it is no version.
    return text.size() <= MAX_VERSION_BYTES && text.find_first_of("/\\?#%") == std::string_view::npos &&
           text.find("..") == std::string_view::npos &&
           std::ranges::none_of(text, [](unsigned char byte) { return byte < 0x20 || byte == 0x7f; });
}

bool succeeded(const HttpResponse& response) {
    // Both are needed: a 404 page can arrive whole, and a 200 can break off halfway.
    return response.transferred && response.status == HTTP_OK;
}

}  // namespace

/// One run of the worker. The worker reads the three texts; everything else belongs to the main thread.
struct AssetUpdater::Download : std::enable_shared_from_this<Download> {
    // The texts are set before the thread starts and not changed afterwards, so they need no lock.
    std::string url;
    std::string directory;
    std::string version;
    AssetUpdater* owner = nullptr;
    // Declared last, so it is destroyed first: its destructor joins the thread while the texts
    // that the thread reads still exist.
    std::jthread worker;

    void run(const std::stop_token& stop, std::shared_ptr<void> busy) {
        // Inside the storage directory, so that installing can rename files instead of copying
        // them across file systems.
        const fs::path scratch = fs::path(directory) / ".update";
        std::error_code ignored;
        // Clears what an interrupted run may have left.
        fs::remove_all(scratch, ignored);
        fs::create_directories(scratch, ignored);
        const fs::path package = scratch / "package.zip";
        std::optional<UpdateError> error = fetch(package, stop);
        if (!error && !net::installPackage(package, directory, scratch, stop)) error = UpdateError::Unpack;
        fs::remove_all(scratch, ignored);
        // The busy mark travels with the task, so the client does not count as idle until `finish`
        // has run.
        MainThread::post([self = shared_from_this(), error, busy = std::move(busy)] { self->finish(error); });
    }

    std::optional<UpdateError> fetch(const fs::path& package, const std::stop_token& stop) {
        std::ofstream file(package, std::ios::binary);
        std::int64_t received = 0;
        int reported = 0;
        const auto store = [&](std::string_view piece, std::int64_t total) {
            received += std::ssize(piece);
            // 50 of 200 bytes give 25. Without an announced length the percentage stays 0 and no
            // progress is reported.
            const int percent = total > 0 ? static_cast<int>(std::min(received, total) * 100 / total) : 0;
            // Only a rise is posted, which limits a download to 100 progress tasks however many
            // pieces it has.
            if (percent > reported) {
                reported = percent;
                MainThread::post([self = shared_from_this(), percent] {
                    if (const auto delegate = self->delegate()) delegate->onProgress(percent);
                });
            }
            // False makes the transfer break off, so a full disk ends the download at once.
            return file.write(piece.data(), std::ssize(piece)).good();
        };
        const HttpResponse response = net::transfer(
            {.url = url, .tag = "package"},
            {.timeoutSeconds = PACKAGE_TIMEOUT_SECONDS, .mostBytes = MAX_PACKAGE_BYTES, .stop = stop, .sink = store});
        file.close();
        // Checked before the response: a failed write also makes the transfer fail, and would
        // otherwise be reported as a network error.
        if (!file) return UpdateError::CreateFile;
        return succeeded(response) ? std::nullopt : std::optional(UpdateError::Network);
    }

    void finish(std::optional<UpdateError> error) {
        // Once the files are in place their version counts, whether or not anybody still listens.
        if (!error) {
            Settings::setString(VERSION_KEY, version);
            Files::addSearchPathFirst(directory);
        }
        const auto listener = delegate();
        // Released before the listener is called, so that it may start another update or destroy
        // the updater from its callback. The posted task still holds this object.
        if (owner) owner->download_.reset();
        if (!listener) return;
        if (error) {
            listener->onError(*error);
        } else {
            listener->onSuccess();
        }
    }

    Ref<AssetUpdaterDelegate> delegate() const { return owner ? owner->delegate_.lock() : nullptr; }
};

AssetUpdater* AssetUpdater::create(std::string packageUrl, std::string versionUrl, std::string storageDirectory) {
    return make<AssetUpdater>(std::move(packageUrl), std::move(versionUrl), std::move(storageDirectory));
}

AssetUpdater::AssetUpdater(std::string packageUrl, std::string versionUrl, std::string storageDirectory)
    : packageUrl_(std::move(packageUrl)),
      versionUrl_(std::move(versionUrl)),
      storageDirectory_(std::move(storageDirectory)) {
    if (!Settings::getString(VERSION_KEY).empty()) Files::addSearchPathFirst(storageDirectory_);
}

AssetUpdater::~AssetUpdater() {
    if (!download_) return;
    // Tasks already posted keep the `Download` alive beyond the updater; with no owner they find
    // no delegate.
    download_->owner = nullptr;
    download_->worker.request_stop();
    // Waits until the worker notices the stop, which the transfer does at once and unpacking does
    // between entries.
    download_->worker.join();
}

bool AssetUpdater::checkUpdate() {
    serverVersion_.clear();
    const HttpResponse response =
        net::transfer({.url = versionUrl_, .tag = "version"}, {.timeoutSeconds = CHECK_TIMEOUT_SECONDS});
    if (!succeeded(response)) {
        reportLater(UpdateError::Network);
        return false;
    }
    if (!isVersion(response.body)) return false;
    serverVersion_ = response.body;
    // Any difference counts, not only a higher number: with "1.9" installed, "1.8" on the server
    // is an update.
    if (serverVersion_ != Settings::getString(VERSION_KEY)) return true;
    reportLater(UpdateError::NoNewVersion);
    return false;
}

void AssetUpdater::update() {
    // A second call during a download returns before the check, so it leaves `serverVersion_` as
    // it is.
    if (download_ || !checkUpdate()) return;
    std::string url = packageUrlOfVersion_ ? packageUrlOfVersion_(serverVersion_) : packageUrl_;
    if (url.find(".zip") == std::string::npos) return;
    download_ = std::make_shared<Download>();
    download_->url = std::move(url);
    download_->directory = storageDirectory_;
    download_->version = serverVersion_;
    download_->owner = this;
    download_->worker =
        std::jthread([download = download_.get(), busy = net::markBusy()](const std::stop_token& stop) mutable {
            download->run(stop, std::move(busy));
        });
}

void AssetUpdater::reportLater(UpdateError error) {
    // The updater may be gone when the task runs, hence the weak reference.
    MainThread::post([self = WeakRef(this), error, busy = net::markBusy()] {
        if (const auto delegate = self ? self->delegate_.lock() : nullptr) delegate->onError(error);
    });
}

}  // namespace engine
