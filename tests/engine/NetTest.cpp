/*
 * Runs the HTTP client and the asset updater against practice servers that can hold, cut, drop or
 * flood their replies. Requests are only queued by the calls; their results arrive while runUntil
 * is turning the loop, so each test first lets it run and then looks at what was recorded. The
 * updater tests build zip packages on the spot, serve them, and compare the delegate's record, the
 * stored version and the files on disk.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <zip.h>

#include "engine/data/Settings.h"
#include "engine/net/AssetUpdater.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"
#include "server/PracticeServer.h"
#include "tests/engine/Sandbox.h"

namespace engine {
namespace {

using practice::Failure;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Http : public Sandbox {
protected:
    // Records one line per finished request, in order of arrival. The status is kept for failures,
    // because a transfer can break off after a good status has come in.
    void get(const std::string& url) {
        HttpClient::send({url}, [this](const HttpResponse& response) {
            outcomes.push_back(response.transferred ? response.body : "failed " + std::to_string(response.status));
        });
    }

    practice::PracticeServer server;
    std::vector<std::string> outcomes;
};

TEST_F(Http, OneServerAnswersInOrderAndASlowOneHoldsUpNoOther) {
    practice::PracticeServer slow;
    slow.servePage("/first", "first");
    slow.servePage("/second", "second");
    slow.hold("/first");
    server.servePage("/other", "other");

    get(slow.gameUrl() + "/first");
    get(slow.gameUrl() + "/second");
    get(server.gameUrl() + "/other");
    // No callback runs inside send, not even for a request that could be answered at once.
    EXPECT_THAT(outcomes, IsEmpty());
    runUntil([&] { return !outcomes.empty() && slow.heldReplies() == 1; });
    EXPECT_FALSE(HttpClient::isIdle());
    slow.release("/first");
    runUntil(HttpClient::isIdle);
    // "second" had its page ready but waited behind the held "first" of the same server, while the
    // other server's reply went ahead.
    EXPECT_THAT(outcomes, ElementsAre("other", "first", "second"));
}

TEST_F(Http, FailedTransfersAreToldApartAndFilesAreNotFetched) {
    write("secret", "secret");
    server.servePage("/page", "body");
    // A cut reply breaks off after its status, hence 200; a dropped one never brings a status,
    // hence 0. Waiting for idle in each round keeps the next failure from applying to the earlier
    // request.
    for (const Failure& failure : {Failure::cut(), Failure::dropped()}) {
        server.fail("/page", failure);
        get(server.gameUrl() + "/page");
        runUntil(HttpClient::isIdle);
    }
    get("file://" + folder + "/secret");
    get("");
    runUntil(HttpClient::isIdle);
    EXPECT_THAT(outcomes, ElementsAre("failed 200", "failed 0", "failed 0", "failed 0"));
}

TEST_F(Http, EveryQueryValueReachesTheServerAsItWas) {
    // A literal plus becomes %2B and a space %20, so the two cannot be confused; é is escaped as
    // its two UTF-8 bytes.
    EXPECT_EQ(url::withQuery("http://host/v.php", {{"version", "x&y=1"}, {"n", "1+1 é"}}),
              "http://host/v.php?version=x%26y%3D1&n=1%2B1%20%C3%A9");
    server.servePage("/page", "body");
    const std::string values[] = {"x&y=1", "1+1", "a b", "@:/?#%25", "é龍🐉", "\xff\x80", "-._~", ""};
    for (const std::string& value : values) get(url::withQuery(server.gameUrl() + "/page", {{"v", value}, {"w", "2"}}));
    runUntil(HttpClient::isIdle);
    const auto received = server.requests("/page");
    ASSERT_EQ(received.size(), std::size(values));
    for (std::size_t i = 0; i < received.size(); ++i) {
        EXPECT_EQ(received[i].text("v"), values[i]);
        // Had the '&' in "x&y=1" not been escaped, it would have split off a third parameter.
        EXPECT_EQ(received[i].params().size(), 2U) << values[i];
    }
}

TEST_F(Http, CancellingDoesNotWaitForTheServer) {
    server.servePage("/page", "body");
    server.hold("/page");
    get(server.gameUrl() + "/page");
    runUntil([&] { return server.heldReplies() == 1; });
    HttpClient::cancelAll();
    // Runs whatever was already posted to the main thread, to show that no callback of a cancelled
    // request is among it. The server is still holding its reply at this point.
    MainThread::runPosted();
    EXPECT_TRUE(HttpClient::isIdle());
    EXPECT_THAT(outcomes, IsEmpty());
}

// Writes down what the updater reports. Being an Object, it can be held by a Ref.
struct Watcher : Object, AssetUpdaterDelegate {
    void onError(UpdateError error) override { errors.push_back(error); }
    void onProgress(int percent) override { progress.push_back(percent); }
    void onSuccess() override { ++successes; }

    std::vector<UpdateError> errors;
    std::vector<int> progress;
    int successes = 0;
};

class Updater : public Http {
protected:
    // One file of a package. For a link, the contents are the path it points to.
    struct Entry {
        std::string name;
        std::string contents = "new";
        bool isLink = false;
    };

    Updater() {
        write("pack/Res/a.txt", "shipped");
        server.servePage("/version", "1.1");
    }

    // Writes the archive to a file and returns its bytes. The sources merely borrow the contents,
    // which libzip reads in zip_close, so the entries must stay alive until then.
    std::string zipOf(const std::vector<Entry>& entries) const {
        const std::string path = folder + "/made.zip";
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        for (const Entry& entry : entries) {
            zip_source_t* source = zip_source_buffer(archive, entry.contents.data(), entry.contents.size(), 0);
            const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, 0);
            // Stored uncompressed, the contents appear in the package byte for byte, so a test can
            // find and damage them, and a large entry stays large.
            zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
            // The Unix file mode occupies the upper 16 bits of the attributes. The unsigned factor
            // is needed because the product does not fit a signed int.
            if (entry.isLink) zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, S_IFLNK * 0x10000u);
        }
        zip_close(archive);
        return *Files::readPath(path);
    }

    Ref<AssetUpdater> newUpdater() {
        Ref updater =
            AssetUpdater::create(server.gameUrl() + "/Res.zip", server.gameUrl() + "/version", Files::writablePath());
        watcher = make<Watcher>();
        updater->setDelegate(watcher);
        // After this the returned Ref is the updater's only owner, so clearing it destroys the
        // updater at once. The watcher is new for each updater and its lists start empty.
        ReleasePool::drain();
        return updater;
    }

    // Serves the package and sees one update through to its end; the updater has to live until the
    // client is idle.
    void install(const std::string& package) {
        server.servePage("/Res.zip", package);
        const auto updater = newUpdater();
        updater->update();
        runUntil(HttpClient::isIdle);
    }

    Ref<Watcher> watcher;
};

TEST_F(Updater, AnInstalledPackageComesFirstNowAndAtTheNextStart) {
    // The 300,000 byte entry makes the download long enough for more than one progress report.
    install(zipOf({{"Res/", ""}, {"Res/a.txt"}, {"big", std::string(300'000, 'x')}}));
    EXPECT_EQ(watcher->successes, 1);
    ASSERT_GT(watcher->progress.size(), 1u);
    EXPECT_TRUE(std::ranges::is_sorted(watcher->progress));
    EXPECT_EQ(watcher->progress.back(), 100);
    EXPECT_EQ(Files::read("Res/a.txt"), "new");

    // Imitates a new start: settings are read again and the writable folder is searched after the
    // shipped one, so the shipped file wins until an updater is created.
    Settings::reload();
    Files::setResourceRoot(folder + "/pack");
    Files::addSearchPath(Files::writablePath());
    EXPECT_EQ(Files::read("Res/a.txt"), "shipped");
    const auto updater = newUpdater();
    EXPECT_EQ(Files::read("Res/a.txt"), "new");
    EXPECT_FALSE(updater->checkUpdate());
    // The outcome of the check is known at once, but the delegate hears of it later, from the
    // loop.
    EXPECT_THAT(watcher->errors, IsEmpty());
    runUntil(HttpClient::isIdle);
    EXPECT_THAT(watcher->errors, ElementsAre(UpdateError::NoNewVersion));
}

TEST_F(Updater, OnlyAShortPlainTextIsAVersion) {
    const auto updater = newUpdater();
    // "1.0.100" has seven characters and is refused, while "1.0.10" with six passes below. The
    // others contain characters that would change the meaning of a path or an address, or a line
    // end.
    for (const char* text : {"1.0.100", "a/b", "a\\b", "1?", "1#", "..", "%2e%2e", "1.1\n"}) {
        server.servePage("/version", text);
        EXPECT_FALSE(updater->checkUpdate()) << text;
    }
    server.servePage("/version", "1.0.10");
    EXPECT_TRUE(updater->checkUpdate());
    EXPECT_EQ(updater->serverVersion(), "1.0.10");
    server.fail("/version", Failure::httpStatus(404));
    EXPECT_FALSE(updater->checkUpdate());
    runUntil(HttpClient::isIdle);
    // Of the nine refusals, just the failed request ends up as an error.
    EXPECT_THAT(watcher->errors, ElementsAre(UpdateError::Network));
}

TEST_F(Updater, APackageNamedByItsVersionIsThatOfTheVersionRecorded) {
    // Only the package of 2.0 exists. An update that still used the 1.1 of the first check would
    // ask for an address with nothing behind it.
    server.servePage("/2.0/Res.zip", zipOf({{"Res/a.txt"}}));
    const auto updater = newUpdater();
    updater->setPackageUrlOfVersion(
        [&](const std::string& version) { return server.gameUrl() + "/" + version + "/Res.zip"; });
    EXPECT_TRUE(updater->checkUpdate());
    // The server moves on between the check that decided and the one that the update makes.
    server.servePage("/version", "2.0");
    updater->update();
    runUntil(HttpClient::isIdle);
    EXPECT_EQ(watcher->successes, 1);
    EXPECT_EQ(Settings::getString(AssetUpdater::VERSION_KEY), "2.0");
    EXPECT_EQ(Files::read("Res/a.txt"), "new");
}

TEST_F(Updater, ABadPackageInstallsNothing) {
    write("profile/a.txt", "old");
    write("profile/folder/kept.txt", "old");
    const std::string good = zipOf({{"a.txt"}, {"b.txt"}, {"c.txt", "checksummed"}});
    std::string damaged = good;
    // One changed byte leaves the archive's structure intact, so the checksum alone can reveal it.
    damaged[damaged.find("checksummed")] = 'X';
    // A zip file is opened through the record at its end, which is at least 22 bytes long; cutting
    // off 30 destroys it.
    std::vector<std::string> packages{"", "no zip", good.substr(0, good.size() - 30), damaged};
    // Names that climb out, are absolute or use backslashes, a link to the parent, a settings
    // file, and a file where the profile has a folder. Each follows two good entries, so those
    // must not be left behind either.
    for (const Entry& bad : std::vector<Entry>{{"../escaped"},
                                               {folder + "/escaped"},
                                               {"..\\escaped"},
                                               {"link", "..", true},
                                               {"./settings.json"},
                                               {"folder"}}) {
        packages.push_back(zipOf({{"a.txt"}, {"b.txt"}, bad}));
    }

    const auto expectNothingInstalled = [&](UpdateError error) {
        EXPECT_THAT(watcher->errors, ElementsAre(error));
        EXPECT_EQ(watcher->successes, 0);
        EXPECT_EQ(Settings::getString(AssetUpdater::VERSION_KEY), "");
        EXPECT_EQ(Files::readPath(folder + "/profile/a.txt"), "old");
        // The three are a.txt, folder and folder/kept.txt; a leftover temporary file would raise
        // the count.
        EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(folder + "/profile"), {}), 3);
        EXPECT_FALSE(std::filesystem::exists(folder + "/escaped"));
    };
    for (const std::string& package : packages) {
        SCOPED_TRACE(&package - packages.data());
        install(package);
        expectNothingInstalled(UpdateError::Unpack);
    }
    // The package itself is good here, so the broken transfer has to be reported as a network
    // error and not as an unpacking one.
    server.fail("/Res.zip", Failure::cut());
    install(good);
    expectNothingInstalled(UpdateError::Network);
}

TEST_F(Updater, APackageLargerThanAnyIsRefusedAndLeavesNothingInTheProfile) {
    const auto profile = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Files::writablePath())) {
            names.push_back(entry.path().string());
        }
        return names;
    };
    const auto before = profile();
    // With the length announced, the refusal can come before the download; in chunks, the size
    // shows only as the data arrives, so progress is left unchecked there.
    for (const bool announced : {true, false}) {
        SCOPED_TRACE(announced ? "its length announced" : "in chunks");
        server.fail("/Res.zip", Failure::flood(257, announced));
        install("");
        EXPECT_THAT(watcher->errors, ElementsAre(UpdateError::Network));
        EXPECT_EQ(watcher->successes, 0);
        // Refused before a byte of it is written.
        if (announced) {
            EXPECT_THAT(watcher->progress, IsEmpty());
        }
        EXPECT_EQ(profile(), before);
    }
}

TEST_F(Updater, DestroyingItAbandonsTheDownloadQuietly) {
    server.servePage("/Res.zip", zipOf({{"Res/a.txt"}}));
    server.hold("/Res.zip");
    auto updater = newUpdater();
    updater->update();
    runUntil([&] { return server.heldReplies() == 1; });
    // Drops the only reference while the reply is still held. The client must become idle without
    // the server ever answering.
    updater = nullptr;
    runUntil(HttpClient::isIdle);
    EXPECT_THAT(watcher->errors, IsEmpty());
    EXPECT_EQ(Files::read("Res/a.txt"), "shipped");
}

}  // namespace
}  // namespace engine
