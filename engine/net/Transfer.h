#pragma once

#include <cstdint>
#include <memory>
#include <stop_token>
#include <string_view>

#include "engine/net/HttpClient.h"

/// What the HTTP client and the asset updater share.
namespace engine::net {

/// As much as any reply holds.
constexpr std::int64_t MAX_REPLY_BYTES = std::int64_t{32} << 20;

struct TransferOptions {
    /// 0 for no limit; a transfer that stalls still ends.
    long timeoutSeconds = 0;
    /// The most that the body may hold; one that says it is longer is refused before it starts.
    std::int64_t mostBytes = MAX_REPLY_BYTES;
    std::stop_token stop;
    /// Takes the body piece by piece, with its announced size (-1 when unknown), in place of the response. An answer
    /// of false ends the transfer.
    std::function<bool(std::string_view piece, std::int64_t total)> sink;
};

/// Performs one request on the calling thread.
HttpResponse transfer(const HttpRequest& request, const TransferOptions& options);

/// The scheme, host and port of `url`; empty when it is no URL.
std::string serverOf(const std::string& url);

/// Prepares the HTTP library. Whoever starts a thread that transfers calls it first.
void initialize();

/// `HttpClient::isIdle` is false for as long as a copy of the result exists.
std::shared_ptr<void> markBusy();
bool isBusy();

}  // namespace engine::net
