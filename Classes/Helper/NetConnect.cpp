/*
 * Sends the game's requests and hands each reply to the callbacks of its request. `httpRequest`
 * fixes a copy of the parameters, builds the form with the device and player ids, and may cover
 * the scene with a spinner. On completion the spinner and the busy flag go first; then the HTTP
 * status decides between offering a resend, reporting failure and reading the body. A `user_info`
 * in the reply updates the shared player state before the success callback runs.
 */
#include "Helper/NetConnect.h"

#include "Helper/LoadingLayer.h"
#include "Helper/NativeCache.h"
#include "Helper/PushScene.h"
#include "Helper/Reinitiate.h"
#include "Helper/ServerAddresses.h"
#include "engine/data/Settings.h"
#include "engine/scene/Director.h"
#include "widget/CUWarning.h"

namespace tarnox {
namespace {

constexpr int HTTP_OK = 200;
constexpr int HTTP_SERVER_ERROR = 500;
constexpr int CODE_SUCCESS = 200;
constexpr int CODE_MESSAGE = 500;
constexpr int SPINNER_Z = 100;

}  // namespace

NetConnect::NetConnect(REQUEST_PARAMS request, Delivery delivery, LoadingLayer* spinner)
    : request_(std::move(request)), delivery_(std::move(delivery)), spinner_(spinner) {}

const std::string& NetConnect::baseUrl() {
    return ServerAddresses::current().game;
}

std::string NetConnect::chosenServer() {
    // An empty address is no choice: the host empties it when its own server has moved, and a server list may hold one.
    std::string chosen = Settings::getString("SERVER_URL");
    return chosen.empty() ? baseUrl() : chosen;
}

void NetConnect::requestLoading(const ApiRequest& request) {
    httpRequest({request}, {.spinner = true});
}

void NetConnect::requestHttp(const ApiRequest& request) {
    httpRequest({request}, {});
}

void NetConnect::httpRequest(REQUEST_PARAMS request, const Delivery& delivery) {
    // The caller may go on changing its record, and a resend must repeat what was sent.
    request.params = request.params.clone();
    // The body has to be built before `request` is moved into the connection below. An address in
    // the delivery takes precedence over the chosen server.
    HttpRequest http{
        .url = delivery.url.empty() ? chosenServer() : delivery.url,
        .method = delivery.method,
        .headers = {"Content-Type: application/x-www-form-urlencoded; charset=utf-8"},
        .body = formBody(request.params, playerState().getDevice(), playerState().getUid()),
        .tag = delivery.tag,
    };
    Scene* scene = runningScene();
    // Without a running scene the request still goes out, just with no spinner.
    LoadingLayer* spinner = delivery.spinner && scene ? scene->addChild(LoadingLayer::create(), SPINNER_Z) : nullptr;
    const Ref connection = make<NetConnect>(std::move(request), delivery, spinner);
    // The callback's copy of the reference keeps the connection alive until the reply arrives; the
    // local one ends with this function.
    HttpClient::send(std::move(http),
                     [connection](const HttpResponse& response) { connection->onHttpRequestCompleted(response); });
}

void NetConnect::onHttpRequestCompleted(const HttpResponse& response) {
    // Done before any callback, so that a callback can take the busy flag or put up a spinner of
    // its own without losing it here.
    if (spinner_) spinner_->removeFromParent();
    playerState().clearLock();

    // A status other than 200 or 500, such as 404, offers a resend and runs no callback here. A
    // 500 is final and its body is not read. With 200, an incomplete transfer or a false result
    // from `success` also ends in `unsuccessful`.
    if (response.status != HTTP_OK && response.status != HTTP_SERVER_ERROR) {
        Reinitiate::offer(request_, delivery_);
    } else if (response.status != HTTP_OK || !response.transferred || !success(response.body)) {
        request_.unsuccessful();
    }
}

// The code inside the body is separate from the HTTP status. Code 500 with a text shows the
// warning, runs `failure` and returns false, so the caller runs `unsuccessful` as well. Code 200
// without "data" skips `failure` but still returns false.
bool NetConnect::success(std::string_view body) {
    const ApiResponse reply = Dictionary::parse(body);
    const int code = reply.getInt("code");
    if (code == CODE_MESSAGE && reply.get("msg").isText()) CUWarning::create(reply.getString("msg"));
    if (code != CODE_SUCCESS) {
        request_.failure();
        return false;
    }
    if (!reply.has("data")) return false;

    const Dictionary data = reply.getDictionary("data");
    // Applied first, so the success callback already reads the new values from `playerState()`.
    if (const auto info = data.findDictionary("user_info")) playerState().setUserInfo(*info);
    request_.success(data);
    return true;
}

void NetConnect::pushScene(TARGETSCENES route, Callback<> unsuccessful) {
    pushScene(route, PushScene::PUSH, std::move(unsuccessful));
}

void NetConnect::jumpScene(TARGETSCENES route, Callback<> unsuccessful) {
    pushScene(route, PushScene::ABOVE_FIRST, std::move(unsuccessful));
}

void NetConnect::replaceScene(TARGETSCENES route, Callback<> unsuccessful) {
    pushScene(route, PushScene::REPLACE, std::move(unsuccessful));
}

void NetConnect::pushScene(TARGETSCENES route, int level, Callback<> unsuccessful) {
    make<PushScene>(route, level, std::move(unsuccessful))->request();
}

}  // namespace tarnox
