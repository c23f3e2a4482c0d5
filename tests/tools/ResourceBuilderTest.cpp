/*
 * Runs the resource builder as a shell command on small source folders and checks its exit status,
 * its log and the pack it writes. The fixture gives each test a new scratch folder; a test writes
 * sources, builds, and reads results back by paths relative to that folder. The last test needs no
 * fixture: it looks into the pack at BUILT_PACK for the pictures that the server's card catalogue
 * calls for.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "server/world/Cards.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// Runs the real program on a scratch folder of sources, with a cache of its own.
class ResourceBuilder : public testing::Test {
protected:
    ResourceBuilder() {
        // mkdtemp overwrites the six X in place, so the pattern has to be a string of our own that
        // can be changed.
        std::string pattern = fs::temp_directory_path() / "tarnox-builder-XXXXXX";
        root = mkdtemp(pattern.data());
    }
    ~ResourceBuilder() override { fs::remove_all(root); }

    void source(const std::string& name, const std::string& text) {
        const fs::path file = root / "sources" / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    std::string read(const std::string& name) const {
        std::ostringstream text;
        // A file that cannot be opened reads as empty text. Two missing files would therefore
        // compare equal, so check the content of one before comparing it with another.
        text << std::ifstream(root / name, std::ios::binary).rdbuf();
        return text.str();
    }

    bool build() {
        // The cache lies in the scratch folder, so no test meets results of another. The log takes
        // both output streams and is begun anew by each build, so it tells of the last one only.
        const std::string command = "cd '" + root.string() +
                                    "' && XDG_CACHE_HOME=\"$PWD/cache\" '" RESOURCE_BUILDER
                                    "' build sources pack >log 2>&1";
        return std::system(command.c_str()) == 0;
    }

    /// From the header of a PNG whose sides are below 256.
    std::pair<int, int> sizeOf(const std::string& name) const {
        // A PNG has an 8-byte signature, then 4 bytes of length and 4 of chunk type; width and
        // height follow as big-endian 32-bit numbers at 16 and 20. Bytes 19 and 23 are their
        // lowest, which is why larger sides would come out wrong. `at` throws if the file is
        // missing or too short.
        const std::string png = read(name);
        return {static_cast<unsigned char>(png.at(19)), static_cast<unsigned char>(png.at(23))};
    }

    fs::path root;
};

TEST_F(ResourceBuilder, MakesEveryKindOfSource) {
    // Lists in the same kind of brackets advance together: {1..2} with {10,20} and [a,b] with
    // [30,40]. The line thus stands for four pictures, and gem_1_b is 10x40 while gem_2_a is
    // 20x30.
    source("a/images.txt",
           "@gem = gem tint=$1\ngem_{1..2}_[a,b].png {10,20}x[30,40] @gem(red)\n    + text caption=\"A b\"\n");
    source("a/sounds.txt", "ding.mp3 bell notes=\"C5 E5/G5\"\n");
    // The text begins after the first equals sign, so the second one belongs to it. The source
    // holds a backslash and an n, not a line break.
    source("a/texts.txt", "# A comment\nSum = 1 + 1 = \"2\"\\nso\n");
    // The quotes around the whole text keep the space at its end.
    source("b/texts.txt", "Level = \"Lv. \"\n");
    source("b/files/Configure/Levels.plist.json", R"({"1": {"name": "a < b", "shift": -3}})");
    source("b/files/mask.fsh", "as it is");
    ASSERT_TRUE(build()) << read("log");

    EXPECT_EQ(sizeOf("pack/gem_1_b.png"), std::pair(10, 40));
    EXPECT_EQ(sizeOf("pack/gem_2_a.png"), std::pair(20, 30));
    // FF FB is the start of an MPEG-1 Layer III frame, so the file is real sound data without a
    // tag in front.
    EXPECT_THAT(read("pack/ding.mp3"), testing::StartsWith("\xff\xfb"));
    EXPECT_THAT(read("pack/Language/zh.json"), AllOf(HasSubstr(R"("1 + 1 = \"2\"\nso")"), HasSubstr(R"("Lv. ")")));
    EXPECT_EQ(read("pack/Language/en.json"), read("pack/Language/zh.json"));
    EXPECT_THAT(read("pack/Configure/Levels.plist"),
                AllOf(HasSubstr("<string>a &lt; b</string>"), HasSubstr("<integer>-3</integer>")));
    EXPECT_EQ(read("pack/mask.fsh"), "as it is");
}

TEST_F(ResourceBuilder, ABadLineFailsEveryBuildWithFileAndLine) {
    const struct {
        const char* file;
        const char* line;
        const char* complaint;
    } CASES[] = {
        {"images.txt", "b.png 9x9 pannel", "unknown style 'pannel'"},
        {"images.txt", "b.png 9x9 panel tnit=red", "unknown option 'tnit'"},
        {"images.txt", "b.png 9x9 panel tint=rde", "unknown colour 'rde'"},
        {"images.txt", "b.png 9x9 emblem emblem=no-such-thing", "unknown emblem 'no-such-thing'"},
        {"images.txt", "b.png panel", "WIDTHxHEIGHT"},
        {"images.txt", "b{1,2}.png 9x{1,2,3} panel", "differ in length"},
        {"images.txt", "b.png 9x9 @missing", "unknown macro"},
        {"images.txt", "../b.png 9x9 panel", "inside the pack"},
        {"images.txt", "taken.png 9x9 panel", "already made by sources/a/images.txt:1"},
        {"sounds.txt", "b.mp3 bell notes=H4", "not a note"},
        {"texts.txt", "Taken = again", "already defined at sources/a/texts.txt:1"},
        {"texts.txt", "no equals sign", "key = text"},
    };
    // These stay for every case, so that the two "already" complaints have an earlier line to
    // point at.
    source("a/images.txt", "taken.png 9x9 shape\n");
    source("a/texts.txt", "Taken = once\n");
    for (const auto& [file, line, complaint] : CASES) {
        SCOPED_TRACE(line);
        // Only one bad line may be present at a time, or the complaint could come from the case
        // before.
        fs::remove_all(root / "sources/b");
        // The comment and the empty line put the bad line third, which shows that skipped lines
        // are counted too.
        source(std::string("b/") + file, std::string("# A comment\n\n") + line);
        // The second build must fail as well: a failure may not be remembered as work done. The
        // log checked below is the second one's.
        EXPECT_FALSE(build());
        EXPECT_FALSE(build());
        EXPECT_THAT(read("log"), AllOf(HasSubstr(std::string("b/") + file + ":3: error"), HasSubstr(complaint)));
    }
}

TEST_F(ResourceBuilder, MakesOnlyWhatChangedAndRemovesWhatIsGone) {
    const auto drawing = [](const std::string& colour) {
        return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 2 2'><circle r='2' fill='" + colour + "'/></svg>";
    };
    const std::string unchanged = "same.png 9x9 shape\nlost.png 9x9 shape\ndrawn.png 9x9 svg file=dot.svg\n";
    source("a/dot.svg", drawing("red"));
    source("a/images.txt", unchanged + "grown.png 9x9 shape\ngone.png 9x9 shape\n");
    ASSERT_TRUE(build()) << read("log");
    const std::string redDot = read("pack/drawn.png");
    // Marks the finished picture. If the next build made it again, this text would be gone.
    std::ofstream(root / "pack/same.png") << "left alone";
    std::ofstream(root / "pack/foreign.txt") << "not the builder's";

    fs::remove(root / "pack/lost.png");
    // The line that names dot.svg stays the same, so only the drawing's content can tell the
    // builder to make drawn.png again.
    source("a/dot.svg", drawing("blue"));
    // The new first line shifts all others down by one, which must not count as a change to them.
    source("a/images.txt", "# Every line moves down\n" + unchanged + "grown.png 12x9 shape\n");
    ASSERT_TRUE(build()) << read("log");

    EXPECT_EQ(read("pack/same.png"), "left alone");
    EXPECT_EQ(sizeOf("pack/lost.png"), std::pair(9, 9));
    EXPECT_EQ(sizeOf("pack/grown.png"), std::pair(12, 9));
    EXPECT_NE(read("pack/drawn.png"), redDot);
    EXPECT_FALSE(fs::exists(root / "pack/gone.png"));
    // A file that the builder did not make is not its to remove, unlike gone.png, whose source
    // line has disappeared.
    EXPECT_TRUE(fs::exists(root / "pack/foreign.txt"));
}

TEST(Pack, HoldsThePicturesOfEveryCardInTheCatalogue) {
    for (const practice::CardTemplate& card : practice::catalogue()) {
        std::vector<std::string> names{"race/" + card.icon()};
        for (const std::string& art : {"card/big/" + card.art(), "card/small/s" + card.art(), "icon/" + card.icon()}) {
            // Each piece of art comes in two pictures, ending in -1 and -2; the race picture has
            // just one.
            names.insert(names.end(), {art + "-1", art + "-2"});
        }
        const std::string cid = std::to_string(card.cid);
        // A card with cid 31 that bursts also needs card/big/b31 and card/small/sb31.
        if (card.bursts()) names.insert(names.end(), {"card/big/b" + cid, "card/small/sb" + cid});
        for (const std::string& name : names) EXPECT_TRUE(fs::exists(BUILT_PACK "/Res/" + name + ".png")) << name;
    }
}

}  // namespace
