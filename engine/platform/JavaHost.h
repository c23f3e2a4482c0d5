#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// A method of the app's Java side, as JNI names it.
struct JavaMethod {
    std::string_view className;
    std::string_view name;
    std::string_view signature;
};

using JavaArguments = std::vector<std::variant<int, std::string>>;

/// The way out to the app that hosts the game: real JNI in the library, or a desktop program's own activity.
///
/// A call gives the text that the method returned. It gives nothing when the method returns no text or null, or
/// cannot be found, or throws. Texts are UTF-8.
class JavaHost {
public:
    virtual ~JavaHost() = default;

    virtual std::optional<std::string> callStatic(const JavaMethod& method, const JavaArguments& arguments) = 0;

    /// Calls `method` on the object that the static method `instanceGetter` returns, if it returns one.
    virtual std::optional<std::string> callOnInstance(const JavaMethod& instanceGetter, const JavaMethod& method,
                                                      const JavaArguments& arguments) = 0;

    /// The host stays the caller's, who installs null before destroying it.
    static void install(JavaHost* host) { current_ = host; }
    /// Null when there is none.
    static JavaHost* current() { return current_; }

private:
    static inline JavaHost* current_ = nullptr;
};

}  // namespace engine
