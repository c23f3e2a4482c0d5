/*
 * Looks interface texts up in a table that is loaded on first use and kept in a static, and
 * shortens counts for display. Neither static container moves its entries, which is why
 * `GetLanguage` can hand out references.
 */
#include <map>
#include <set>

#include "Helper/CUTools.h"
#include "engine/base/Log.h"
#include "engine/data/Dictionary.h"

namespace tarnox {
namespace {

using TextTable = std::map<std::string, std::string, std::less<>>;

TextTable loadTexts(int language) {
    if (language == LANGUAGE_ENGLISH) language = deviceLanguage();
    // Any language other than English reads the Chinese file, including whatever else the device
    // reports.
    const Value file = Dictionary::load(language == LANGUAGE_ENGLISH ? "Language/en.json" : "Language/zh.json");
    TextTable table;
    for (const Member& member : file.members()) {
        if (member.value.isText()) table.emplace(member.name, member.value.asString());
    }
    return table;
}

std::string groupedInThrees(int number) {
    std::string digits = std::to_string(number);
    // Working from the right end keeps the remaining positions valid: "1234567" becomes "1234
    // 567", then "1 234 567".
    for (auto place = std::ssize(digits) - 3; place > 0; place -= 3) digits.insert(place, " ");
    return digits;
}

}  // namespace

const std::string& CUTools::GetLanguage(std::string_view key, int language) {
    static TextTable table;
    static std::set<std::string> missingKeys;
    // A load that yields no texts leaves the table empty, so the next call tries again.
    if (table.empty()) table = loadTexts(language);
    if (const auto found = table.find(key); found != table.end()) return found->second;
    log::missing("text", key);
    return *missingKeys.emplace(key).first;
}

// Division drops the remainder: 1234567 gives "1 234k" and 123456789 gives "123M".
std::string CUTools::Conversion(int count) {
    if (count <= 0) return "0";
    if (count < 1'000'000) return groupedInThrees(count);
    if (count < 100'000'000) return groupedInThrees(count / 1'000) + "k";
    return groupedInThrees(count / 1'000'000) + "M";
}

}  // namespace tarnox
