#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Object.h"

namespace engine {

enum class UpdateError {
    Network,       ///< The version text or the package could not be fetched.
    NoNewVersion,  ///< The installed version is the server's.
    CreateFile,    ///< The storage directory cannot be written to.
    Unpack,        ///< The package is damaged or unsafe; nothing of it was installed.
};

/// Hears how an update goes: on the main thread, and never inside a call to the updater.
class AssetUpdaterDelegate {
public:
    virtual ~AssetUpdaterDelegate() = default;
    virtual void onError(UpdateError) {}
    virtual void onProgress(int /*percent*/) {}
    virtual void onSuccess() {}
};

/// Downloads a package of resources that is newer than the installed one, and puts it ahead of the shipped ones.
///
/// Destroying the updater abandons its download, and its delegate hears no more.
class AssetUpdater : public Object {
public:
    /// The setting that holds the installed version.
    static constexpr std::string_view VERSION_KEY = "current-version-code";

    /// When a version is installed, this puts `storageDirectory` first in the search paths.
    static AssetUpdater* create(std::string packageUrl, std::string versionUrl, std::string storageDirectory);
    AssetUpdater(std::string packageUrl, std::string versionUrl, std::string storageDirectory);
    ~AssetUpdater() override;

    void setDelegate(WeakRef<AssetUpdaterDelegate> delegate) { delegate_ = std::move(delegate); }
    void setPackageUrl(std::string url) { packageUrl_ = std::move(url); }
    /// Makes the package's URL from the version that the update's own check fetches, so that the package installed is
    /// always that of the version recorded. It takes the place of `setPackageUrl`.
    void setPackageUrlOfVersion(std::function<std::string(const std::string& version)> makeUrl) {
        packageUrlOfVersion_ = std::move(makeUrl);
    }

    /// Whether the server has another version. It holds the calling thread for the fetch. A text that cannot be a
    /// version (7 bytes or more, or unfit for a URL) is no update and no error.
    bool checkUpdate();
    /// The version that the last check fetched; empty when it fetched none.
    const std::string& serverVersion() const { return serverVersion_; }

    /// Checks again, then downloads and installs the package in the background, if its URL holds ".zip".
    void update();

private:
    struct Download;

    void reportLater(UpdateError error);

    std::string packageUrl_;
    std::function<std::string(const std::string& version)> packageUrlOfVersion_;
    std::string versionUrl_;
    std::string storageDirectory_;
    std::string serverVersion_;
    WeakRef<AssetUpdaterDelegate> delegate_;
    std::shared_ptr<Download> download_;
};

}  // namespace engine
