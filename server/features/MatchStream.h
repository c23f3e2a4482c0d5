#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace practice {

/// Cuts what a match client sends, JSON objects one after another with no frame around them and the heartbeat "1"
/// between them, into the objects' texts. Whatever lies between objects is passed over.
class MatchStream {
public:
    /// An object longer than this ends the connection: no honest client writes one.
    static constexpr std::size_t LONGEST = 4096;

    /// The objects that `bytes` completed; nothing when the stream has gone wrong for good.
    std::optional<std::vector<std::string>> feed(std::string_view bytes);

private:
    std::string object_;
    int depth_ = 0;
    bool inText_ = false;
    bool escaped_ = false;
};

/// A server-to-client frame: six digits that count the whole frame, then the text.
std::string framed(std::string_view text);

}  // namespace practice
