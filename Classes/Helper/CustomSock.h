#pragma once

#include <array>
#include <string>

namespace tarnox {

/// One message of the match server: six characters that give the length of the whole frame in decimal, these six
/// included, then the message text. What the client sends is the bare text.
struct PvpFrame {
    /// The largest frame, and the size of the receive ring.
    static constexpr int MAX = 131072;
    static constexpr int PREFIX = 6;

    /// The length that a prefix gives: leading blanks skipped, up to the first character that is not a digit.
    static int lengthOf(const char (&prefix)[PREFIX]);
};

/// A non-blocking TCP client of the match server, driven by polling from the drawing thread.
///
/// What is sent goes out as it is; what comes back is cut into frames by their six-digit length prefix. Whole frames
/// that arrived before the peer closed are still handed out; only then does `Check` report the end.
class CustomSock {
public:
    CustomSock();
    ~CustomSock();
    CustomSock(const CustomSock&) = delete;
    CustomSock& operator=(const CustomSock&) = delete;

    /// Connects to an IPv4 address or a host name, waiting at most `timeoutSeconds`. False when that fails.
    bool Create(const std::string& host, int port, int timeoutSeconds, bool keepAlive);
    /// Closes at once and forgets everything, sent or received.
    void Destroy();

    /// Whether the connection is alive, or still holds a whole frame to hand out.
    bool Check();
    /// Queues bytes; nothing goes out before `Flush`. A connection that cannot take them is destroyed.
    bool SendMsg(const char* data, int length);
    /// One send of what is queued. False, after destroying the connection, on a real error.
    bool Flush();
    /// Takes one whole frame, prefix included, into `buffer`. `size` gives its capacity and returns the frame's
    /// length. A frame larger than the capacity stays in the ring.
    bool ReceiveMsg(char* buffer, int& size);

    bool isConnected() const { return descriptor_ >= 0; }

private:
    bool recvFromSock();
    void closeSocket();
    static bool hasError(int error);

    bool holdsWholeFrame() const;
    int frameLength() const;
    void copyOut(char* to, int count) const;
    /// Forgets what the ring holds when the peer has gone and nothing whole is left in it.
    void dropRemainsOfClosedPeer();

    int descriptor_ = -1;
    /// Set when the peer has closed; the ring may still hold whole frames.
    bool peerClosed_ = false;
    std::array<char, 8192> sendBuffer_{};
    int sendLength_ = 0;
    std::array<char, PvpFrame::MAX> ring_{};
    int receiveCount_ = 0;
    int receiveHead_ = 0;
};

}  // namespace tarnox
