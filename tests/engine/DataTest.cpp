/*
 * Checks how the engine reads and writes its data: JSON dictionaries, property lists, settings,
 * resource files, number conversion and text formatting. Each test runs in a Sandbox, which
 * supplies a folder to write files into and collects the complaints that the code reports. Much of
 * it concerns input that is damaged, too large or too deep, which has to end in an empty value, a
 * default or the nearest number. Settings and property lists are tested through real files, so a
 * change on disk counts only after a reload or load.
 */
#include <gmock/gmock.h>

#include <limits>

#include "engine/base/Numbers.h"
#include "engine/data/Dictionary.h"
#include "engine/data/Format.h"
#include "engine/data/PropertyList.h"
#include "engine/data/Settings.h"
#include "tests/engine/Sandbox.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using Data = Sandbox;

// A count of zero or less gives an empty text.
std::string repeated(std::string_view text, int times) {
    std::string all;
    while (times-- > 0) all += text;
    return all;
}

TEST_F(Data, ACopyOfADictionarySharesItButItsPartsAndClonesDoNot) {
    Dictionary record{{"n", 1}, {"sub", {{"x", 1}}}, {"list", std::vector{Dictionary{{"y", 1}}}}};
    Dictionary clone = record.clone();
    Dictionary sub = record.getDictionary("sub");
    // The temporary is a copy that shares its contents with `record`, so both changes show up
    // there. The clone was made earlier and keeps n at 1.
    Dictionary(record).set("n", 2).append("list", 7);
    // Parts come out as separate values. Changing `sub` or the array item leaves x and y at 1 in
    // the record, and a changed part would have to be set again to count.
    sub.set("x", 2);
    record.getArrayItem("list", 0).set("y", 2);
    // Putting a record into itself stores its state at that moment. The inner one therefore has no
    // "self", and writing it out comes to an end.
    record.set("self", record);
    clone.remove("sub");

    const std::string members = R"("list":[{"y":1},7],"n":2,)";
    EXPECT_EQ(record.compact(), "{" + members + R"("self":{)" + members + R"("sub":{"x":1}},"sub":{"x":1}})" + "\n");
    EXPECT_EQ(clone.compact(), "{\"list\":[{\"y\":1}],\"n\":1}\n");
}

TEST_F(Data, GettersConvertOnlyBetweenNumbers) {
    // Text and booleans are not taken for numbers, so the fallback is returned, while a real is
    // cut towards zero: -2.9 becomes -2. A number too large for a float gives the fallback too,
    // unlike integers, which stop at the nearest end of their range.
    const auto record = Dictionary::parse(
        R"({"text":"5","int":5,"real":-2.9,"huge":1e300,"long":5000000000,"yes":true,"none":[],"Z":[1,"a",2.5]})");
    EXPECT_EQ(record.getInt("text", -1), -1);
    EXPECT_EQ(record.getString("int", "fallback"), "fallback");
    EXPECT_EQ(record.getInt("real"), -2);
    EXPECT_EQ(record.getFloat("int"), 5);
    EXPECT_TRUE(record.getBool("int"));
    EXPECT_EQ(record.getInt("yes", -1), -1);
    EXPECT_EQ(record.getFloat("huge", -1), -1);
    EXPECT_EQ(record.getInt64("long"), 5'000'000'000);
    EXPECT_EQ(record.typeOf("none"), Value::Type::Array);
    // An array keeps its length: an element that is no number becomes 0 instead of being left out.
    EXPECT_THAT(record.getInts("Z"), ElementsAre(1, 0, 2));
    EXPECT_TRUE(record.getArrayItem("Z", 3).empty());
    EXPECT_FALSE(record.findDictionary("none"));
    // Names are sorted by their bytes, which puts the capital Z before the small letters.
    EXPECT_THAT(record.memberNames(), ElementsAre("Z", "huge", "int", "long", "none", "real", "text", "yes"));
}

TEST_F(Data, NumbersThatDoNotFitBecomeTheNearestIntegerAndNanBecomesZero) {
    constexpr int MOST = std::numeric_limits<int>::max();
    constexpr int LEAST = std::numeric_limits<int>::min();
    constexpr std::int64_t MOST64 = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t LEAST64 = std::numeric_limits<std::int64_t>::min();
    constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
    // The values lie at and beyond the edges. 2147483648 is one more than an int holds but fits an
    // unsigned, and 0x1p63 is one more than the largest 64-bit integer. That largest integer has
    // no exact double and rounds up to 0x1p63, so a plain comparison with it as a double would let
    // this case through.
    const struct {
        double number;
        int asInt;
        std::int64_t asInt64;
        unsigned asUnsigned;
    } cases[] = {
        {1e308, MOST, MOST64, std::numeric_limits<unsigned>::max()},
        {-1e308, LEAST, LEAST64, 0},
        {NOT_A_NUMBER, 0, 0, 0},
        {std::numeric_limits<double>::infinity(), MOST, MOST64, std::numeric_limits<unsigned>::max()},
        {2147483648.0, MOST, 2147483648, 2147483648U},
        {-2147483649.0, LEAST, -2147483649, 0},
        {0x1p63, MOST, MOST64, std::numeric_limits<unsigned>::max()},
        {-2.9, -2, -2, 0},
        {2.9, 2, 2, 2},
    };
    for (const auto& [number, asInt, asInt64, asUnsigned] : cases) {
        EXPECT_EQ(saturate<int>(number), asInt) << number;
        EXPECT_EQ(saturate<std::int64_t>(number), asInt64) << number;
        EXPECT_EQ(saturate<unsigned>(number), asUnsigned) << number;
        const Dictionary record{{"n", number}};
        // The fallback of 7 is for members that are missing or no numbers. NaN counts as a number
        // here and gives 0.
        EXPECT_EQ(record.getInt("n", 7), asInt) << number;
        EXPECT_EQ(record.getInt64("n", 7), asInt64) << number;
    }
    // A remaining time of 2147483647 seconds kept as a float is 2147483648.
    EXPECT_EQ(saturate<int>(static_cast<float>(MOST)), MOST);
    // Halves round away from zero, so -2.5 gives -3 where plain saturate() would cut it to -2.
    EXPECT_EQ(saturateRounded<int>(-2.5), -3);
    EXPECT_EQ(saturate<int>(std::int64_t{5'000'000'000}), MOST);
    // A plain conversion would wrap -1 around to the largest unsigned value.
    EXPECT_EQ(saturate<unsigned>(-1), 0U);

    // Totals made of such numbers stop at the ends of the range too.
    const struct {
        int a, b, sum, difference, product;
    } totals[] = {
        {MOST, 1, MOST, MOST - 1, MOST}, {LEAST, 1, LEAST + 1, LEAST, LEAST},     {LEAST, -1, LEAST, LEAST + 1, MOST},
        {MOST, LEAST, -1, MOST, LEAST},  {70170, MOST, MOST, 70170 - MOST, MOST}, {-3, 4, 1, -7, -12},
    };
    for (const auto& [a, b, sum, difference, product] : totals) {
        EXPECT_EQ(addSaturating(a, b), sum) << a << " + " << b;
        EXPECT_EQ(subtractSaturating(a, b), difference) << a << " - " << b;
        EXPECT_EQ(multiplySaturating(a, b), product) << a << " * " << b;
    }

    // Every reader of integers goes through it: replies, settings and property lists.
    const auto reply = Dictionary::parse(R"({"huge":1e300,"long":5000000000,"low":-5000000000,"list":[-1e300]})");
    EXPECT_EQ(reply.getInt("huge", -1), MOST);
    EXPECT_EQ(reply.getInt("long", -1), MOST);
    EXPECT_EQ(reply.getInt("low", -1), LEAST);
    EXPECT_THAT(reply.getInts("list"), ElementsAre(LEAST));
    write("profile/settings.json", R"({"time":1e300})");
    // Settings are held in memory, so the file written by hand takes effect only after this.
    Settings::reload();
    EXPECT_EQ(Settings::getInt("time"), MOST);
    write("pack/n.plist", R"(<plist><dict><key>big</key><real>1e300</real><key>nan</key><string>nan</string>
        <key>text</key><string>-1e300</string></dict></plist>)");
    const PropertyList list = PropertyList::load("n.plist");
    EXPECT_EQ(list.getInt("big"), MOST);
    // The text "nan" is read as a number too, so the result is 0 and not the fallback.
    EXPECT_EQ(list.getInt("nan", 7), 0);
    EXPECT_EQ(list.getInt("text"), LEAST);
}

// A real and an integer of the same value are not equal, so 2.0 has to be written in a form that
// reads back as a real. The newline inside the text must be escaped, which leaves the one at the
// very end as the first to be found.
TEST_F(Data, BothWritersAreReadBackUnchanged) {
    const Dictionary record{{"text", "é龍🐉 \"\\\n"}, {"real", 2.0}, {"int", 2}, {"null", nullptr}, {"o", Dictionary()}};
    EXPECT_EQ(Dictionary::parse(record.styled()), record);
    EXPECT_EQ(Dictionary::parse(record.compact()), record);
    EXPECT_EQ(record.compact().find('\n'), record.compact().size() - 1);
    EXPECT_NE(Value(2.0), Value(2));
}

TEST_F(Data, BothWritersTurnEachInvalidByteIntoOneReplacementAndKeepWhatFollows) {
    const std::string X = "\uFFFD";
    // Replacement goes byte by byte, not by sequence: the cut-off "\xe2\x82" gives two marks, and
    // the overlong pair followed by a three-byte surrogate gives five. A U+FFFD already in the
    // text is valid and stays single. The literal with "b" is split because the hex escape would
    // otherwise swallow the letter.
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"\xff\xfe\xc3(", X + X + X + "("},
        {"a\x80\xbf"
         "b",
         "a" + X + X + "b"},
        {"\xe2\x82", X + X},
        {"\xe2\x82(\xe2\x82\xac", X + X + "(€"},
        {"\xc0\xaf\xed\xa0\x80", X + X + X + X + X},
        {"\xf4\x90\x80\x80\xf0\x9f\x90\x89", X + X + X + X + "🐉"},
        {"\xf5\xef\xbf\xbd\xc3", X + X + X},
    };
    for (const auto& [text, written] : cases) {
        // The text serves as a value and as a member name, since both have to be cleaned in the
        // same way.
        const Dictionary record{{"t", text}, {text, 1}};
        const Dictionary expected{{"t", written}, {written, 1}};
        EXPECT_EQ(Dictionary::parse(record.styled()), expected) << record.styled();
        EXPECT_EQ(Dictionary::parse(record.compact()), expected) << record.compact();
    }
}

TEST_F(Data, MalformedJsonIsEmptyUnlessReadLeniently) {
    const std::string unclosed = R"({"a":1,"p":{"b":2})";
    // The last text opens 100,000 objects and closes none; it must be refused like the others,
    // with a single complaint, and not exhaust the stack.
    for (const std::string& text : {unclosed, std::string(), std::string("<html>"), repeated("{\"a\":", 100'000)}) {
        complaints.clear();
        EXPECT_FALSE(Dictionary::tryParse(text));
        EXPECT_EQ(complaints.size(), 1u);
    }
    EXPECT_FALSE(Dictionary::tryParse("[1]"));
    bool parsed = true;
    // The lenient reader keeps what it understood, here as if the missing brace were there, and
    // reports through the flag that the text was not whole.
    EXPECT_EQ(Dictionary::parseLeniently(unclosed, &parsed), Dictionary::parse(unclosed + "}"));
    EXPECT_FALSE(parsed);
}

TEST_F(Data, StrictAndLenientTextsReadAlike) {
    // Strict texts take a fast path; the others must still read as the general reader has always read them.
    const struct {
        std::string text;
        std::string compact;
    } cases[] = {
        {R"( {"b" : [true,false,null,{}, []], "a":"x\u00e9\ud83d\udc09\n\/\"" } )",
         "{\"a\":\"xé🐉\\n/\\\"\",\"b\":[true,false,null,{},[]]}\n"},
        {R"({"a":1,"a":2,"":3})", R"({"":3,"a":2})"
                                  "\n"},
        {R"({"i":-0,"r":-0.5e1,"big":9223372036854775807,"small":-9223372036854775808})",
         R"({"big":9223372036854775807,"i":0,"r":-5.0,"small":-9223372036854775808})"
         "\n"},
        {R"({"a":1} tail)", R"({"a":1})"
                            "\n"},
        {"// note\n{\"a\":1}", R"({"a":1})"
                               "\n"},
        {R"({"a":01})", R"({"a":1})"
                        "\n"},
        {R"({"a":1e400})", ""},
        {R"({"a":"\q"})", ""},
        {R"({"a":"\ud83d"})", ""},
        {R"({"a":1,)", ""},
    };
    for (const auto& [text, compact] : cases) {
        const auto read = Dictionary::tryParse(text);
        // A dictionary that was read writes at least its braces and a newline, so the empty text
        // cannot be mistaken for one.
        EXPECT_EQ(read ? read->compact() : "", compact) << text;
    }
    // 9223372036854775808 is 2 to the power of 63, one above the largest 64-bit integer. A double
    // holds it exactly, so the comparison needs no tolerance.
    const auto beyond = Dictionary::parse(R"({"u":9223372036854775808,"f":2.5E-3})");
    EXPECT_EQ(beyond.typeOf("u"), Value::Type::Real) << "beyond 64 bits an integer becomes a real";
    EXPECT_EQ(beyond.getDouble("u"), 9223372036854775808.0);
    EXPECT_EQ(beyond.getDouble("f"), 0.0025);
}

TEST_F(Data, ResourcesAreFoundInSearchOrderAndNeverOutsideIt) {
    write("pack/a.txt", "shipped");
    write("pack/sub/b..txt", "dots");
    write("profile/a.txt", "downloaded");
    write("profile/new.txt", "new");
    write("secret.txt", "secret");

    // Added at the end, the writable folder supplies only what the pack lacks. Once it is moved to
    // the front its a.txt wins, and adding it again at the end must not move it back.
    Files::addSearchPath(Files::writablePath());
    EXPECT_EQ(Files::read("a.txt"), "shipped");
    EXPECT_EQ(Files::read("new.txt"), "new");
    Files::addSearchPathFirst(Files::writablePath());
    Files::addSearchPath(Files::writablePath());
    EXPECT_EQ(Files::read("a.txt"), "downloaded");
    EXPECT_EQ(Files::read("sub/b..txt"), "dots");

    // A step to the parent folder is refused even where the path would end inside, as in
    // sub/../a.txt, while two dots within a name are allowed. The last name holds a zero byte
    // after a.txt; its length of 10 is given so that the rest is kept, and code that stopped at
    // the zero would find a.txt.
    for (const std::string& name : {std::string("../secret.txt"), std::string("sub/../a.txt"), folder + "/secret.txt",
                                    std::string("sub"), std::string(), std::string("a.txt\0.png", 10)}) {
        EXPECT_FALSE(Files::exists(name)) << name;
    }
}

TEST_F(Data, PropertyListScalarsReadAsAnyType) {
    write("pack/a.plist", R"(<?xml version="1.0"?><plist version="1.0"><dict>
        <key>text</key><string>12.5</string> <key>int</key><integer>-3</integer> <key>real</key><real>0.25</real>
        <key>yes</key><true/> <key>no</key><string>false</string>
        <key>list</key><array><dict><key>name</key><string>龍 &amp; co</string></dict><dict/></array></dict></plist>)");
    const PropertyList list = PropertyList::load("a.plist");
    // The getter decides the type, not the tag: a string yields a number, an integer its text, and
    // true the number 1. The string "false" counts as a value, so the fallback of true is not
    // used.
    EXPECT_EQ(list.getInt("text"), 12);
    EXPECT_EQ(list.getFloat("text"), 12.5f);
    EXPECT_EQ(list.getString("int"), "-3");
    EXPECT_EQ(list.getString("real"), "0.25");
    EXPECT_EQ(list.getInt("yes"), 1);
    EXPECT_TRUE(list.getBool("int"));
    EXPECT_FALSE(list.getBool("no", true));
    EXPECT_EQ(list["list"].size(), 2);
    EXPECT_EQ(list["list"][0].getString("name"), "龍 & co");
    // Looking up a missing name or index gives an empty list that can be searched further, so a
    // chain needs no checks and ends in the fallback.
    EXPECT_EQ(list["absent"][4].getInt("x", 9), 9);
    EXPECT_TRUE(PropertyList::load("absent.plist").empty());
}

TEST_F(Data, AMalformedOrAbsurdlyDeepPropertyListIsEmpty) {
    constexpr int DEEP = 200'000;
    // The first body is cut off inside a string. The others nest 200,000 arrays, and in the last
    // each comment holds a closing tag that must not count: if it did, the arrays would seem to
    // close at once and the depth would go unnoticed.
    for (const std::string& body :
         {std::string("<dict><key>a</key><string>cut"), repeated("<array>", DEEP) + repeated("</array>", DEEP),
          repeated("<array><!-- </array> -->", DEEP) + repeated("</array>", DEEP)}) {
        complaints.clear();
        EXPECT_TRUE(PropertyList::parse("<plist>" + body + "</plist>").empty());
        EXPECT_EQ(complaints.size(), 1u);
    }
}

TEST_F(Data, APatternThatDoesNotFitComesBackUnformatted) {
    // The inserted "%s" is not taken as a pattern again, and the spare argument is ignored. 3.25
    // lies exactly between two results with one decimal and becomes 3.2, the even one.
    EXPECT_EQ(format("%s: %02d/%i, %.1f%% %s", std::string("%s"), 7, std::size_t{9}, 2.25f + 1, "é", "spare"),
              "%s: 07/9, 3.2% é");
    EXPECT_EQ(format("%2$s %1$d 10000", -1, std::string_view("first")), "first -1 10000");
    EXPECT_TRUE(complaints.empty());
    // Given 5 and a text, these patterns ask for the wrong type, for a third argument, for an
    // absurd width or for something unsupported, or they break off after the percent sign. The
    // caller gets the pattern itself back.
    for (const char* pattern : {"%s %s", "%d %d", "%d %s %d", "%f", "%n", "100%", "%999999999d", "%*s"}) {
        EXPECT_EQ(format(pattern, 5, "text"), pattern);
    }
}

TEST_F(Data, SettingsOutliveTheRunAndADamagedFileGivesDefaults) {
    Settings::setBool("flag", true);
    Settings::setInt("number", -4);
    Settings::setDouble("time", 1741780800.25);
    Settings::setString("name", "龍");
    // Reading the file again drops what is in memory, so the values below must have reached the
    // disk.
    Settings::reload();
    EXPECT_TRUE(Settings::getBool("flag"));
    EXPECT_EQ(Settings::getInt("number"), -4);
    EXPECT_EQ(Settings::getDouble("time"), 1741780800.25);
    EXPECT_EQ(Settings::getString("name"), "龍");

    // A write never touches the old file, so a kill in the middle of it loses nothing.
    const std::string file = folder + "/profile/settings.json";
    const auto before = Files::readPath(file);
    // The link is a second name for the same file. Writing in place would change what it shows; it
    // keeps the old contents because the new settings arrive as another file under the first name.
    std::filesystem::create_hard_link(file, folder + "/old");
    Settings::setInt("number", 5);
    EXPECT_EQ(Files::readPath(folder + "/old"), before);
    EXPECT_NE(Files::readPath(file), before);

    // The number 5 is still legible in this cut-off file, but nothing is rescued from it, so the
    // fallback of 9 is returned.
    write("profile/settings.json", R"({"number":5,"na)");
    Settings::reload();
    EXPECT_EQ(Settings::getInt("number", 9), 9);
}

}  // namespace
}  // namespace engine
