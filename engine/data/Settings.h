#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Small values that last from run to run, in one file under the writable path.
///
/// Every change is written at once, so there is nothing to flush. Without a writable path they last for this run.
class Settings {
public:
    static constexpr std::string_view FILE_NAME = "settings.json";

    static bool getBool(std::string_view key, bool fallback = false);
    static int getInt(std::string_view key, int fallback = 0);
    static double getDouble(std::string_view key, double fallback = 0);
    static std::string getString(std::string_view key, std::string_view fallback = {});

    static void setBool(std::string_view key, bool value);
    static void setInt(std::string_view key, int value);
    static void setDouble(std::string_view key, double value);
    static void setString(std::string_view key, std::string_view value);

    /// Forgets what is in memory, as a new run would.
    static void reload();
};

}  // namespace engine
