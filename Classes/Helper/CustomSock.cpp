/*
 * Moves bytes between a socket, a send queue and a receive ring. After a successful `Create`,
 * `SendMsg` fills the queue and `Flush` empties it, perhaps over several calls, while `ReceiveMsg`
 * reads from the socket itself when the ring holds too little and hands out one frame per call.
 * When the peer closes, the descriptor is given up first and `peerClosed_` keeps the ring
 * readable; once no whole frame is left, `Destroy` resets everything.
 */
#include "Helper/CustomSock.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace tarnox {
namespace {

std::optional<in_addr> addressOf(const std::string& host) {
    in_addr address{};
    // A numeric address is taken as it stands; only other text goes to the resolver, whose first
    // IPv4 result is used.
    if (inet_pton(AF_INET, host.c_str(), &address) == 1) return address;
    addrinfo wanted{};
    wanted.ai_family = AF_INET;
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &wanted, &found) != 0 || !found) return std::nullopt;
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return address;
}

/// Waits for a connect in progress to end, and tells whether it succeeded.
bool connectEnds(int descriptor, int timeoutSeconds) {
    pollfd watched{.fd = descriptor, .events = POLLOUT, .revents = 0};
    int ready = 0;
    do {
        // A negative timeout becomes 0, because `poll` would take it as a wait without end.
        ready = poll(&watched, 1, std::max(timeoutSeconds, 0) * 1000);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) return false;
    int error = 0;
    socklen_t length = sizeof error;
    // A refused connect also makes the socket writable: only the pending error tells the two apart.
    return getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

}  // namespace

CustomSock::CustomSock() = default;

CustomSock::~CustomSock() {
    closeSocket();
}

// Tells real failures from the codes that only mean "not yet" or "interrupted". It must get
// `errno` right after the failing call, before another call can change it.
bool CustomSock::hasError(int error) {
    return error != EINPROGRESS && error != EAGAIN && error != EWOULDBLOCK && error != EINTR;
}

bool CustomSock::Create(const std::string& host, int port, int timeoutSeconds, bool keepAlive) {
    // The old connection goes first, so a failed `Create` leaves the object unconnected rather
    // than on its former peer.
    Destroy();
    const std::optional<in_addr> address = addressOf(host);
    if (!address || port <= 0 || port > 65535) return false;

    descriptor_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor_ < 0) return false;
    const int on = 1;
    // Non-blocking mode has to be set before `connect`, which then returns at once with
    // EINPROGRESS and leaves the waiting to `connectEnds` and its timeout.
    const bool prepared = (!keepAlive || setsockopt(descriptor_, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) == 0) &&
                          fcntl(descriptor_, F_SETFL, fcntl(descriptor_, F_GETFL) | O_NONBLOCK) == 0;
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<uint16_t>(port));
    peer.sin_addr = *address;
    const bool connected =
        prepared && (connect(descriptor_, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0 ||
                     (!hasError(errno) && connectEnds(descriptor_, timeoutSeconds)));
    if (!connected) {
        Destroy();
        return false;
    }
    sendLength_ = receiveCount_ = receiveHead_ = 0;
    return true;
}

void CustomSock::closeSocket() {
    // A plain close: lingering would hold the drawing thread while unsent bytes wait for a peer that has gone.
    if (descriptor_ >= 0) close(descriptor_);
    // The reset keeps a later `Destroy` or the destructor from closing the number again, when it
    // may already belong to another file.
    descriptor_ = -1;
}

void CustomSock::Destroy() {
    closeSocket();
    peerClosed_ = false;
    sendLength_ = receiveCount_ = receiveHead_ = 0;
    sendBuffer_.fill(0);
    ring_.fill(0);
}

// Does nothing while the peer is connected, so an incomplete frame can still be finished by later
// bytes.
void CustomSock::dropRemainsOfClosedPeer() {
    if (peerClosed_ && !holdsWholeFrame()) Destroy();
}

bool CustomSock::Check() {
    if (descriptor_ < 0) {
        dropRemainsOfClosedPeer();
        return peerClosed_;
    }
    char byte = 0;
    // Peeking leaves the byte in the socket for `recvFromSock`. A result of 0 means the peer has
    // closed; waiting data, or none yet, counts as alive.
    const ssize_t peeked = recv(descriptor_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (peeked > 0 || (peeked < 0 && !hasError(errno))) return true;
    closeSocket();
    peerClosed_ = true;
    dropRemainsOfClosedPeer();
    // `dropRemainsOfClosedPeer` may have cleared the flag just set, so this is true only while a
    // whole frame remains.
    return peerClosed_;
}

bool CustomSock::SendMsg(const char* data, int length) {
    if (!data || length <= 0 || descriptor_ < 0) return false;
    // With 8000 bytes queued, 192 are free: a message of 300 forces a flush, and fits only if the
    // socket takes at least 108 bytes.
    const auto fits = [&] { return length <= std::ssize(sendBuffer_) - sendLength_; };
    if (!fits()) Flush();
    // The descriptor is tested again because the flush may have destroyed the connection.
    if (descriptor_ < 0 || !fits()) {
        Destroy();
        return false;
    }
    std::memcpy(sendBuffer_.data() + sendLength_, data, static_cast<std::size_t>(length));
    sendLength_ += length;
    return true;
}

bool CustomSock::Flush() {
    if (descriptor_ < 0) return false;
    if (sendLength_ == 0) return true;
    // MSG_NOSIGNAL turns a write to a closed peer into an error code instead of a SIGPIPE, which
    // would by default end the process.
    const ssize_t sent =
        send(descriptor_, sendBuffer_.data(), static_cast<std::size_t>(sendLength_), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
        // A send may take only part: of 5000 bytes with 3000 sent, the last 2000 move to the front
        // and wait for the next `Flush`.
        std::memmove(sendBuffer_.data(), sendBuffer_.data() + sent, static_cast<std::size_t>(sendLength_ - sent));
        sendLength_ -= static_cast<int>(sent);
        return true;
    }
    if (sent < 0 && hasError(errno)) {
        Destroy();
        return false;
    }
    // The socket takes nothing at the moment; the queue is kept, so true does not mean that the
    // bytes have gone.
    return true;
}

bool CustomSock::recvFromSock() {
    if (receiveCount_ >= PvpFrame::MAX || descriptor_ < 0) return false;
    const auto receiveInto = [this](int start, int room) {
        const ssize_t got = recv(descriptor_, ring_.data() + start, static_cast<std::size_t>(room), MSG_DONTWAIT);
        if (got > 0) receiveCount_ += static_cast<int>(got);
        return got;
    };
    const auto ended = [this](ssize_t got) {
        if (got < 0 && !hasError(errno)) return false;
        // The peer closed or failed: keep what has arrived, for the whole frames in it.
        closeSocket();
        peerClosed_ = true;
        return true;
    };

    // The free space may wrap around the end of the ring and then needs two reads. With the head
    // at 100000 and 1000 bytes held, the first read has room for 30072 bytes from 101000 on, and
    // the second for 100000 from the start.
    const int freeStart = (receiveHead_ + receiveCount_) % PvpFrame::MAX;
    const int firstRoom = std::min(PvpFrame::MAX - receiveCount_, PvpFrame::MAX - freeStart);
    const ssize_t got = receiveInto(freeStart, firstRoom);
    if (got <= 0) return !ended(got);
    // A short first read means the socket had no more to give. A full ring must stop here too,
    // since a read of 0 bytes returns 0 and would look like a closed peer.
    if (got < firstRoom || receiveCount_ >= PvpFrame::MAX) return true;
    const ssize_t more = receiveInto(0, PvpFrame::MAX - receiveCount_);
    return more > 0 || !ended(more);
}

bool CustomSock::holdsWholeFrame() const {
    if (receiveCount_ < PvpFrame::PREFIX) return false;
    const int length = frameLength();
    return length >= PvpFrame::PREFIX && length <= PvpFrame::MAX && length <= receiveCount_;
}

// "    42" and "000042" both give 42, and a prefix without digits gives 0, which callers reject as
// shorter than the prefix itself. Six digits cannot overflow an int.
int PvpFrame::lengthOf(const char (&prefix)[PREFIX]) {
    int at = 0;
    while (at < PREFIX && prefix[at] == ' ') ++at;
    int length = 0;
    for (; at < PREFIX && prefix[at] >= '0' && prefix[at] <= '9'; ++at) length = length * 10 + prefix[at] - '0';
    return length;
}

int CustomSock::frameLength() const {
    char prefix[PvpFrame::PREFIX];
    copyOut(prefix, PvpFrame::PREFIX);
    return PvpFrame::lengthOf(prefix);
}

// Copies without consuming, in two parts where the ring wraps: 6 bytes from 131070 are 2 from the
// end and 4 from the start. The caller must make sure that `count` bytes are held.
void CustomSock::copyOut(char* to, int count) const {
    const int first = std::min(count, PvpFrame::MAX - receiveHead_);
    std::memcpy(to, ring_.data() + receiveHead_, static_cast<std::size_t>(first));
    std::memcpy(to + first, ring_.data(), static_cast<std::size_t>(count - first));
}

bool CustomSock::ReceiveMsg(char* buffer, int& size) {
    if (!buffer || size <= 0 || (descriptor_ < 0 && !peerClosed_)) return false;
    // The socket is read only when the ring lacks the prefix, or further down the rest of the
    // frame. An incomplete frame of a living connection stays in the ring for the next call.
    if (receiveCount_ < PvpFrame::PREFIX) recvFromSock();
    if (receiveCount_ < PvpFrame::PREFIX) {
        dropRemainsOfClosedPeer();
        return false;
    }
    const int length = frameLength();
    // A frame always holds its own prefix; anything shorter or longer means the stream is lost.
    if (length < PvpFrame::PREFIX || length > PvpFrame::MAX) {
        // Without a valid length the start of the next frame cannot be found, so everything held
        // is dropped; a socket that is still open stays open.
        receiveCount_ = receiveHead_ = 0;
        dropRemainsOfClosedPeer();
        return false;
    }
    if (receiveCount_ < length) recvFromSock();
    if (receiveCount_ < length) {
        dropRemainsOfClosedPeer();
        return false;
    }
    const bool fits = length <= size;
    if (fits) {
        copyOut(buffer, length);
        size = length;
    }
    // A frame too big for the caller is passed over, so that the ones behind it still come.
    receiveHead_ = (receiveHead_ + length) % PvpFrame::MAX;
    receiveCount_ -= length;
    return fits;
}

}  // namespace tarnox
