/*
 * Checks that `damage` spoils a server reply in the ways it should, repeatably and within bounds.
 * Each test damages fresh copies in place under many seeds, since one seed shows only a few kinds
 * of damage. `compare` walks the original and the damaged value side by side and gathers the names
 * of the kinds it meets in a set, which the first test then holds against the full list.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "tools/monkey/Saboteur.h"

namespace monkey {
namespace {

using practice::list;
using practice::Record;
using practice::Value;

Value reply() {
    const Record card{{"cid", 31}, {"quality", 4}, {"name", "Ash wolf"}, {"skills", list(2, 7)}};
    return Record{
        {"user_info", {{"gold", 1200}, {"diamond", 40}, {"name", "Ada"}, {"level", 7}}},
        {"cards", list(card, card, card)},
        {"remain_time", 3600.0},
        {"notice", "Welcome back"},
        {"user_status_values", list(1, 1, 0)},
    };
}

bool isNumber(const Value& value) {
    // A number that became a bool must not pass as a number, so that `compare` calls it a wrong
    // type.
    return value.isNumeric() && !value.isBool();
}

// A plain value or an empty container counts 1. The reply above comes to 5: record, cards, card,
// skills, number.
int depth(const Value& value) {
    int deepest = 0;
    if (value.isArray() || value.isObject()) {
        for (const Value& part : value) deepest = std::max(deepest, depth(part));
    }
    return deepest + 1;
}

/// Names what became of each value of `original` in `damaged`.
void compare(const Value& original, const Value& damaged, std::set<std::string>& seen) {
    // Stands apart from the chain below, because a number replaced by a deep nest is also a wrong
    // type.
    if (depth(damaged) >= depth(original) + 8) seen.insert("deep nesting");
    if (isNumber(original) && isNumber(damaged)) {
        const double was = original.asDouble();
        const double now = damaged.asDouble();
        // One value can earn several names: 1200 turned into -3000000000.5 is negative, huge and
        // real. An untouched 3600.0 earns none, being a whole number.
        if (now == 0 && was != 0) seen.insert("zero");
        if (now < 0 && was > 0) seen.insert("negative");
        if (std::abs(now) > INT_MAX) seen.insert("huge");
        if (now != std::floor(now)) seen.insert("real");
    } else if (original.isString() && damaged.isString() && original != damaged) {
        const std::string text = damaged.asString();
        seen.insert(text.empty() ? "empty text" : text.size() >= 300 ? "long text" : "other text");
        if (text.find('%') != std::string::npos) seen.insert("printf pattern");
    } else if (original.type() != damaged.type()) {
        seen.insert("wrong type");
    } else if (original.isArray()) {
        if (damaged.empty() && !original.empty()) seen.insert("emptied");
        // The longest list in the reply has three items, so 60 cannot come about without
        // lengthening.
        if (damaged.size() >= 60) seen.insert("lengthened");
        // Items are paired by index up to the shorter length; added ones have nothing to be
        // compared with.
        for (Value::ArrayIndex item = 0; item < std::min(original.size(), damaged.size()); ++item)
            compare(original[item], damaged[item], seen);
    } else if (original.isObject()) {
        for (const std::string& name : original.getMemberNames()) {
            damaged.isMember(name) ? compare(original[name], damaged[name], seen) : void(seen.insert("dropped"));
        }
    }
}

TEST(Saboteur, DamagesEveryKindOfValueInEveryWay) {
    std::set<std::string> seen;
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
        Value damaged = reply();
        damage(damaged, 150, seed);
        compare(reply(), damaged, seen);
        // This list must come through untouched under every seed, even at the high rate.
        EXPECT_EQ(damaged["user_status_values"], reply()["user_status_values"]);
    }
    for (const char* kind : {"zero", "negative", "huge", "real", "empty text", "long text", "printf pattern",
                             "other text", "wrong type", "emptied", "lengthened", "dropped", "deep nesting"}) {
        EXPECT_TRUE(seen.contains(kind)) << kind;
    }
}

TEST(Saboteur, DamagesAReplyAlikeFromTheSameSeedAndOtherwiseFromAnother) {
    int differences = 0;
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        Value first = reply();
        Value again = reply();
        Value other = reply();
        damage(first, 150, seed);
        damage(again, 150, seed);
        // Seeds from 1000 up never coincide with those of the loop.
        damage(other, 150, seed + 1000);
        EXPECT_EQ(first, again) << seed;
        differences += first != other;
    }
    // Two seeds may happen to do the same damage, so a few equal pairs out of 50 are allowed.
    EXPECT_GT(differences, 40);
}

TEST(Saboteur, LeavesMostOfAReplyIntactAtALowRate) {
    int intact = 0;
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        Value damaged = reply();
        damage(damaged, 5, seed);
        intact += damaged == reply();
    }
    // More than three quarters of the 200 replies must be unchanged.
    EXPECT_GT(intact, 150);
}

TEST(Saboteur, KeepsAHeavilyDamagedReplyWithinAFewMegabytes) {
    // Long texts inside items that are copied to lengthen their array must count too.
    Value big = Record{};
    // The loop variable hides the function `list`, hence the qualified name.
    for (int list = 0; list < 100; ++list) big[std::to_string(list)] = practice::list(Record{{"name", "Ada"}});
    for (std::uint64_t seed = 0; seed < 100; ++seed) {
        Value damaged = big;
        damage(damaged, 150, seed);
        EXPECT_LT(practice::compactJson(damaged).size(), 8'000'000U);
    }
}

}  // namespace
}  // namespace monkey
