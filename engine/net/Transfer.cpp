/*
 * Carries out one HTTP request with libcurl and blocks the calling thread until it ends or a stop
 * is asked for. `transfer` makes the handles, `configure` sets the limits and `perform` drives the
 * connection, while `receive` gathers the body or hands it to the caller's sink. `serverOf`
 * reduces a URL to its server, and the busy mark counts unfinished work by the owners of a shared
 * pointer.
 */
#include "engine/net/Transfer.h"

#include <curl/curl.h>

#include "engine/base/Log.h"

namespace engine::net {
namespace {

constexpr long CONNECT_TIMEOUT_SECONDS = 10;
constexpr long STALL_SECONDS = 30;
constexpr long MAX_REDIRECTS = 5;
// Only the longest single wait; network activity or a stop ends it sooner.
constexpr int POLL_MILLISECONDS = 1000;

// The release function is part of the type, so a handle is no bigger than a pointer, and a null
// one releases nothing.
template <class T, auto release>
using Handle = std::unique_ptr<T, std::integral_constant<decltype(release), release>>;

struct Receiver {
    CURL* curl;
    const TransferOptions& options;
    std::string& body;
    std::int64_t received = 0;
};

// The unnamed size is always 1 in libcurl, so `count` is in bytes. Returning anything but `count`
// makes libcurl abort the transfer with an error.
std::size_t receive(char* bytes, std::size_t, std::size_t count, void* context) {
    Receiver& receiver = *static_cast<Receiver*>(context);
    // A body without an announced length is bounded as it comes.
    receiver.received += static_cast<std::int64_t>(count);
    // With a limit of 100, pieces of 60 and 50 bytes add up to 110, and the second is refused
    // whole.
    if (receiver.received > receiver.options.mostBytes) return 0;
    if (!receiver.options.sink) {
        receiver.body.append(bytes, count);
        return count;
    }
    // Stays or becomes -1 when the server announced no length; the sink must expect that.
    curl_off_t total = -1;
    curl_easy_getinfo(receiver.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    return receiver.options.sink({bytes, count}, total) ? count : 0;
}

void configure(CURL* curl, const HttpRequest& request, const TransferOptions& options) {
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same protocols, so a server cannot send the client on to a local
    // file.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    // Transfers run on several threads, where libcurl's time-outs must not use signals.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, CONNECT_TIMEOUT_SECONDS);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, options.timeoutSeconds);
    // Refuses a body whose announced length is too big before any of it arrives.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.mostBytes));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Together with the limit above: less than one byte per second for 30 seconds ends the
    // transfer, long before a generous total time-out would.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, STALL_SECONDS);
    // A proxy named by the environment cannot reach a server on this computer.
    const std::string server = serverOf(request.url);
    // The colon ends the host name, so a longer name that merely starts with "localhost" does not
    // match. `serverOf` writes the port even when the URL has none.
    if (server.find("//127.0.0.1:") != std::string::npos || server.find("//localhost:") != std::string::npos) {
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
    }
    if (request.method == HttpMethod::Post) {
        // libcurl keeps only the pointer, so the request must outlive the transfer. The explicit
        // size lets the body hold zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
}

/// As `curl_easy_perform`, but it returns as soon as a stop is asked for.
CURLcode perform(CURL* curl, const std::stop_token& stop) {
    const Handle<CURLM, curl_multi_cleanup> multi(curl_multi_init());
    // Declared after `multi`, so it is destroyed first and cannot wake a handle that is already
    // released.
    const std::stop_callback wake(stop, [&] { curl_multi_wakeup(multi.get()); });
    curl_multi_add_handle(multi.get(), curl);
    int running = 0;
    while (!stop.stop_requested() && curl_multi_perform(multi.get(), &running) == CURLM_OK && running > 0) {
        curl_multi_poll(multi.get(), nullptr, 0, POLL_MILLISECONDS, nullptr);
    }
    int waiting = 0;
    const CURLMsg* message = curl_multi_info_read(multi.get(), &waiting);
    // There is no message when a stop or an error of the multi handle ended the loop, and that
    // counts as aborted. The result is copied because removing the handle invalidates the message.
    const CURLcode result = message ? message->data.result : CURLE_ABORTED_BY_CALLBACK;
    curl_multi_remove_handle(multi.get(), curl);
    return result;
}

const std::shared_ptr<int>& busyMark() {
    static const auto mark = std::make_shared<int>();
    return mark;
}

}  // namespace

HttpResponse transfer(const HttpRequest& request, const TransferOptions& options) {
    initialize();
    HttpResponse response;
    // A connection of its own each time: when a reused one turns out dead, the library silently sends the request
    // again, and a purchase could run twice.
    const Handle<CURL, curl_easy_cleanup> curl(curl_easy_init());
    // A name without a value stops libcurl from sending that header, which would make larger posts
    // wait for a go-ahead. It also gives the list its head, so the appends below need not keep
    // their result.
    const Handle<curl_slist, curl_slist_free_all> headers(curl_slist_append(nullptr, "Expect:"));
    if (!curl || !headers) return response;
    for (const std::string& line : request.headers) curl_slist_append(headers.get(), line.c_str());

    Receiver receiver{curl.get(), options, response.body};
    configure(curl.get(), request, options);
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &receiver);
    const CURLcode result = perform(curl.get(), options.stop);

    long status = 0;
    // Stays 0 when no reply came.
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    // Says nothing about the status: a 404 that arrived whole is transferred.
    response.transferred = result == CURLE_OK;
    log::debug(request.tag + " " + request.url + ": " + std::to_string(status) + ", " + curl_easy_strerror(result));
    return response;
}

// Gives the same text for all URLs of one server: with or without the written port 80, plain HTTP
// on one host is one server. A URL that cannot be parsed gives an empty text.
std::string serverOf(const std::string& url) {
    const Handle<CURLU, curl_url_cleanup> parsed(curl_url());
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME) != CURLUE_OK) return {};
    const auto part = [&](CURLUPart which) {
        char* text = nullptr;
        curl_url_get(parsed.get(), which, &text, CURLU_DEFAULT_PORT);
        // libcurl allocates the text, so it must be released with its own function after the copy.
        const Handle<char, curl_free> owned(text);
        return std::string(text ? text : "");
    };
    return part(CURLUPART_SCHEME) + "://" + part(CURLUPART_HOST) + ":" + part(CURLUPART_PORT);
}

void initialize() {
    // A static local is initialized once even when several threads arrive together; the others
    // wait until it is done.
    [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT);
}

std::shared_ptr<void> markBusy() {
    return busyMark();
}

bool isBusy() {
    // The static pointer is one owner itself, so two outstanding marks make a count of 3 and none
    // leaves 1.
    return busyMark().use_count() > 1;
}

}  // namespace engine::net
