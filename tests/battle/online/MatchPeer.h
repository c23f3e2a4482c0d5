/*
 * Opens a blocking loopback connection, sends raw bytes over it and cuts the replies into parsed
 * dictionaries. Bytes go from the socket through fill() into buffer_, and takeFrame() removes one
 * complete frame at a time from the front, so several frames read together are handed out one per
 * call. receive(), poll() and isClosedByServer() differ only in how long they wait and what they
 * report.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/data/Dictionary.h"

namespace testkit {

/// A match client written by hand: it sends whatever bytes it is given and reads the server's frames.
class MatchPeer {
public:
    explicit MatchPeer(int port) {
        descriptor_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(descriptor_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(descriptor_);
            throw std::runtime_error("cannot reach the match service");
        }
    }
    MatchPeer(const MatchPeer&) = delete;
    MatchPeer& operator=(const MatchPeer&) = delete;
    ~MatchPeer() { hangUp(); }

    void send(std::string_view bytes) const {
        // MSG_NOSIGNAL makes a write to a connection the other end has closed fail with an error
        // instead of killing the test process with SIGPIPE.
        if (descriptor_ >= 0) ::send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    void hangUp() {
        if (descriptor_ >= 0) close(descriptor_);
        descriptor_ = -1;
    }

    /// The next whole frame's message, waiting at most `seconds` of real time.
    std::optional<engine::Dictionary> receive(double seconds = 5) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        do {
            if (std::optional<engine::Dictionary> message = takeFrame()) return message;
            if (!fill(10)) break;
        } while (std::chrono::steady_clock::now() < deadline);
        // The last fill() may have completed a frame just as the deadline passed, so the buffer
        // gets one more look.
        return takeFrame();
    }

    /// Reads without waiting; nothing when nothing whole has come.
    std::optional<engine::Dictionary> poll() {
        fill(0);
        return takeFrame();
    }

    /// Whether the service has closed this connection, waiting at most `seconds`.
    bool isClosedByServer(double seconds = 2) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (closed_) return true;
            // Bytes read while waiting stay in buffer_, so a later receive() can still return
            // them.
            fill(10);
        }
        return closed_;
    }

private:
    /// False once the connection has ended.
    bool fill(int milliseconds) {
        if (descriptor_ < 0 || closed_) return false;
        pollfd watched{descriptor_, POLLIN, 0};
        // A timeout counts as still connected: callers use the result to decide whether to go on
        // waiting, not whether bytes came.
        if (::poll(&watched, 1, milliseconds) <= 0) return true;
        char bytes[65536];
        const ssize_t got = recv(descriptor_, bytes, sizeof bytes, MSG_DONTWAIT);
        if (got <= 0) {
            closed_ = true;
            return false;
        }
        buffer_.append(bytes, static_cast<std::size_t>(got));
        return true;
    }

    // The first six characters are a decimal length that counts itself: 000013{"a":1} is 6 + 7 =
    // 13 characters, so the message is the 7 after the prefix. An incomplete frame is left in the
    // buffer untouched.
    std::optional<engine::Dictionary> takeFrame() {
        if (buffer_.size() < 6) return std::nullopt;
        const std::size_t length = std::stoul(buffer_.substr(0, 6));
        if (buffer_.size() < length) return std::nullopt;
        engine::Dictionary message = engine::Dictionary::parse(buffer_.substr(6, length - 6));
        buffer_.erase(0, length);
        return message;
    }

    int descriptor_ = -1;
    bool closed_ = false;
    std::string buffer_;
};

}  // namespace testkit
