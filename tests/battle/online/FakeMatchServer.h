#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/data/Dictionary.h"
#include "server/features/MatchStream.h"

namespace testkit {

/// Stands in for the match server, so that a test can speak to the client as a hostile one would: any bytes, cut or
/// joined as it likes. It never blocks; the test polls it between the client's frames.
class FakeMatchServer {
public:
    FakeMatchServer() {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        listen(listener_, 8);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    FakeMatchServer(const FakeMatchServer&) = delete;
    FakeMatchServer& operator=(const FakeMatchServer&) = delete;
    ~FakeMatchServer() {
        hangUp();
        close(listener_);
    }

    /// Takes new connections and reads what the client sent, without waiting. The newest connection is the one spoken
    /// to.
    void poll() {
        const int accepted = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (accepted >= 0) {
            hangUp();
            connection_ = accepted;
            ++connections;
            stream_ = {};
        }
        if (connection_ < 0) return;
        flush();
        char bytes[4096];
        for (ssize_t got; (got = recv(connection_, bytes, sizeof bytes, 0)) > 0;) {
            for (const std::string& text :
                 stream_.feed({bytes, static_cast<std::size_t>(got)}).value_or(std::vector<std::string>{})) {
                received.push_back(engine::Dictionary::parse(text));
            }
        }
    }

    /// The messages of this command that have come so far.
    std::vector<engine::Dictionary> messages(std::string_view cmd) {
        poll();
        std::vector<engine::Dictionary> found;
        for (const engine::Dictionary& message : received) {
            if (message.getString("cmd") == cmd) found.push_back(message);
        }
        return found;
    }

    /// How many messages of this command have come, once `expected` have or `seconds` of real time have passed.
    std::size_t count(std::string_view cmd, std::size_t expected, double seconds = 1) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (messages(cmd).size() < expected && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return messages(cmd).size();
    }

    /// What the connection cannot take at once goes out at later polls, as the client reads.
    void sendRaw(std::string_view bytes) {
        unsent_ += bytes;
        flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    void send(const engine::Dictionary& message) { sendRaw(practice::framed(message.compact())); }
    bool hasUnsent() const { return !unsent_.empty(); }

    void hangUp() {
        if (connection_ >= 0) close(connection_);
        connection_ = -1;
        unsent_.clear();
    }

    int port = 0;
    int connections = 0;
    std::vector<engine::Dictionary> received;

private:
    void flush() {
        while (connection_ >= 0 && !unsent_.empty()) {
            const ssize_t sent = ::send(connection_, unsent_.data(), unsent_.size(), MSG_NOSIGNAL);
            if (sent <= 0) return;
            unsent_.erase(0, static_cast<std::size_t>(sent));
        }
    }

    int listener_ = -1;
    int connection_ = -1;
    practice::MatchStream stream_;
    std::string unsent_;
};

}  // namespace testkit
