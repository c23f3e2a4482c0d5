/*
 * Connects a CustomSock client to a real TCP peer on the loopback address and checks what each end
 * sees. The Socket fixture makes the connection in its constructor; a test then writes raw bytes
 * from the peer's end and asks take() for the next frame, or queues messages on the client and
 * reads them back at the peer. Both ends run in one thread, so the order of calls matters, and
 * short sleeps give the bytes time to cross.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "Helper/CustomSock.h"

namespace tarnox {
namespace {

using namespace std::chrono_literals;

/// A loopback listener, and the server's end of the one connection that it accepts.
class Peer {
public:
    // Port 0 lets the kernel pick a free port, which getsockname() reads back. Listening starts
    // here, so a client can finish connecting before accept() is called; that is what lets one
    // thread play both sides.
    Peer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        listen(listener_, 4);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~Peer() {
        hangUp();
        close(listener_);
    }

    // Blocks until a connection is queued, so the client must have connected first.
    void accept() { connection_ = ::accept(listener_, nullptr, nullptr); }
    void send(std::string_view bytes) {
        // A failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_EQ(::send(connection_, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
        // Loopback delivers at once, but the receiving end reads what has arrived only.
        std::this_thread::sleep_for(5ms);
    }
    std::string receive() {
        std::string bytes(65536, '\0');
        // MSG_DONTWAIT turns "nothing has arrived" into -1 instead of a hang. That, a closed
        // connection and an error all come back as "".
        const ssize_t got = recv(connection_, bytes.data(), bytes.size(), MSG_DONTWAIT);
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return bytes;
    }
    void hangUp() {
        if (connection_ >= 0) close(connection_);
        // The destructor hangs up again, and -1 keeps it from closing a descriptor number that may
        // since belong to another socket.
        connection_ = -1;
        std::this_thread::sleep_for(5ms);
    }

    int port = 0;

private:
    int listener_ = -1;
    int connection_ = -1;
};

// The six-digit length counts itself as well as the text: "{}" becomes "000008{}".
std::string frame(std::string_view text) {
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%06zu", text.size() + 6);
    return prefix + std::string(text);
}

class Socket : public testing::Test {
protected:
    Socket() {
        EXPECT_TRUE(sock.Create("127.0.0.1", peer.port, 2, false));
        peer.accept();
    }

    /// The next frame, or "" when none is whole.
    std::string take(int capacity = PvpFrame::MAX) {
        std::string buffer(static_cast<std::size_t>(capacity), '\0');
        // Goes in as the room in the buffer and comes out as the length of the frame.
        int size = capacity;
        if (!sock.ReceiveMsg(buffer.data(), size)) return "";
        return buffer.substr(0, static_cast<std::size_t>(size));
    }

    // Must stay above sock: the constructor needs its port, and members are destroyed in reverse
    // order, so the client goes first.
    Peer peer;
    CustomSock sock;
};

TEST_F(Socket, FramesAreTakenWholeHoweverTheyArrive) {
    peer.send("000010ab");
    EXPECT_EQ(take(), "") << "8 bytes of 10";
    // One send holds the end of the first frame, a whole second one and half the length prefix of
    // a third.
    peer.send("cd" + frame("{\"cmd\":1}") + frame("{}").substr(0, 3));
    EXPECT_EQ(take(), "000010abcd");
    EXPECT_EQ(take(), frame("{\"cmd\":1}"));
    EXPECT_EQ(take(), "");
    peer.send(frame("{}").substr(3));
    EXPECT_EQ(take(), frame("{}"));
    EXPECT_TRUE(sock.Check());
}

TEST_F(Socket, ALengthThatCannotBeEmptiesTheRing) {
    // Zero and 3 are less than the prefix's own six bytes. 999999 must be refused at once, not
    // waited for, or the good frame below would be swallowed as its body.
    for (const std::string_view prefix : {"000000", "999999", "000003", "abcdef", "  -012"}) {
        SCOPED_TRACE(prefix);
        peer.send(std::string(prefix) + "{\"cmd\":2}");
        // This read has to come before the good frame is sent, since whatever is in the ring is
        // thrown away with the bad length.
        EXPECT_EQ(take(), "");
        peer.send(frame("{}"));
        EXPECT_EQ(take(), frame("{}")) << "the stream goes on after the lost bytes";
    }
    peer.send("    13{\"a\":1}");
    EXPECT_EQ(take(), "    13{\"a\":1}") << "leading blanks are skipped";
}

TEST_F(Socket, AFrameIsCopiedAcrossTheEndOfTheRing) {
    // Fill the ring so that the next frame starts 4 bytes before its end.
    const std::string big = frame(std::string(PvpFrame::MAX - 4 - 6, 'x'));
    std::string taken;
    // Taking after each piece drains the socket. A single blocking send of the whole frame could
    // fill the kernel's buffers and hang, as no other thread reads.
    for (std::size_t sent = 0; sent < big.size(); sent += 16384) {
        peer.send(std::string_view(big).substr(sent, 16384));
        taken = take();
    }
    for (int tries = 0; tries < 10 && taken.empty(); ++tries) taken = take();
    EXPECT_EQ(taken.size(), big.size());
    // 32 characters of text make a 38-byte frame: 4 bytes fit before the end and 34 go to the
    // start, so even the length prefix is split.
    const std::string wrapping = frame("{\"cmd\":4,\"say\":\"across the end\"}");
    peer.send(wrapping);
    EXPECT_EQ(take(), wrapping);
}

TEST_F(Socket, AFrameTooBigForTheCallerIsPassedOver) {
    peer.send(frame(std::string(100, 'y')) + frame("{}"));
    // The 106-byte frame is dropped, not kept for a larger buffer. An empty result therefore does
    // not mean that nothing is waiting.
    EXPECT_EQ(take(50), "");
    EXPECT_EQ(take(50), frame("{}"));
}

TEST_F(Socket, WholeFramesThatCameBeforeTheCloseAreStillHandedOut) {
    peer.send(frame("{\"cmd\":3}") + frame("{\"cmd\":4}") + "0000");
    peer.hangUp();
    // The connection counts as alive while a whole frame is left to take, even though the peer has
    // closed.
    EXPECT_TRUE(sock.Check());
    EXPECT_EQ(take(), frame("{\"cmd\":3}"));
    EXPECT_TRUE(sock.Check());
    EXPECT_EQ(take(), frame("{\"cmd\":4}"));
    EXPECT_EQ(take(), "") << "a frame cut short by the close";
    EXPECT_FALSE(sock.Check());
    EXPECT_FALSE(sock.SendMsg("1", 1));
}

TEST_F(Socket, SendingQueuesUntilTheFlush) {
    EXPECT_TRUE(sock.SendMsg("{\"cmd\":\"GIVEUP\"}", 16));
    // Nothing leaves before Flush(). What arrives then is the bare text, as outgoing messages get
    // no length prefix.
    EXPECT_EQ(peer.receive(), "");
    EXPECT_TRUE(sock.Flush());
    std::this_thread::sleep_for(5ms);
    EXPECT_EQ(peer.receive(), "{\"cmd\":\"GIVEUP\"}");

    const std::string half(5000, 'z');
    EXPECT_TRUE(sock.SendMsg(half.data(), 5000));
    EXPECT_TRUE(sock.SendMsg(half.data(), 5000)) << "the first 5000 are flushed to make room";
    EXPECT_FALSE(sock.SendMsg(nullptr, 3));
    EXPECT_FALSE(sock.SendMsg(half.data(), 0));
    const std::string tooMuch(9000, 'w');
    EXPECT_FALSE(sock.SendMsg(tooMuch.data(), 9000));
    EXPECT_FALSE(sock.Check()) << "a message that can never fit ends the connection";
}

TEST_F(Socket, SendingToAPeerThatHasGoneFailsWithoutASignal) {
    // The default action of SIGPIPE ends the process, so a send that raised it would kill the test
    // run instead of returning false.
    const auto previous = std::signal(SIGPIPE, SIG_DFL);
    peer.hangUp();
    bool failed = false;
    // The first write after the peer closes can still succeed; a later one fails once the peer's
    // reset has come back.
    for (int tries = 0; tries < 20 && !failed; ++tries) {
        failed = !sock.SendMsg("1", 1) || !sock.Flush();
        std::this_thread::sleep_for(2ms);
    }
    std::signal(SIGPIPE, previous);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(sock.Check());
}

TEST(SocketConnect, FailuresLeaveNoSocket) {
    int freePort = 0;
    {
        // Its destructor frees the port, leaving a number on which nobody listens.
        const Peer gone;
        freePort = gone.port;
    }
    CustomSock sock;
    EXPECT_FALSE(sock.Create("127.0.0.1", freePort, 2, false)) << "refused";
    EXPECT_FALSE(sock.Check());
    EXPECT_FALSE(sock.Create("no.such.host.invalid", freePort, 1, false));
    EXPECT_FALSE(sock.Create("255.255.255.255", freePort, 1, false));
    EXPECT_FALSE(sock.Create("", freePort, 1, false));
    char buffer[16];
    int size = sizeof buffer;
    EXPECT_FALSE(sock.ReceiveMsg(buffer, size));
    EXPECT_FALSE(sock.Flush());
}

TEST(SocketConnect, AShortHostNameIsLookedUp) {
    Peer peer;
    CustomSock sock;
    // The peer does not accept here: a connection waiting in the listen queue is already complete
    // for the client.
    EXPECT_TRUE(sock.Create("localhost", peer.port, 2, true));
    EXPECT_TRUE(sock.Check());
    sock.Destroy();
    EXPECT_FALSE(sock.Check());
}

}  // namespace
}  // namespace tarnox
