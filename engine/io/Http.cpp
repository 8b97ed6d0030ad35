#include "engine/io/Http.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <string_view>

#include "engine/core/Text.h"

namespace engine {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kConnectSeconds = 10;
constexpr long kMaxRedirects = 5;

bool isLoopback(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), &curl_url_cleanup);
    char* found = nullptr;
    curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0);
    if (curl_url_get(parts.get(), CURLUPART_HOST, &found, 0) != CURLUE_OK) return false;
    const std::string host = found;
    curl_free(found);
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1)
        return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
    return host == "localhost" || host == "[::1]";
}

/// Without a scheme the library would guess one.
bool isWebAddress(const std::string& url) {
    const bool web = curl_strnequal(url.c_str(), "http://", 7) || curl_strnequal(url.c_str(), "https://", 8);
    return web && url.find('\0') == std::string::npos;
}

std::size_t appendToBody(const char* bytes, std::size_t, std::size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    if (body.size() + count > Http::kMaxBodyBytes) return 0;
    body.append(bytes, count);
    return count;
}

struct Transfer {
    Http::Callback callback;
    HttpResponse response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle{nullptr, &curl_easy_cleanup};  // Null once complete.

    void configure(const HttpRequest& request) {
        CURL* curl = handle.get();
        curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kProtocols);
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(request.timeoutSeconds * 1000)));
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &appendToBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
        if (isLoopback(request.url)) {
            curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
            // Connecting is cheap here, and an idle connection would tie up a thread of the embedded server.
            curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
        }
        if (request.method == HttpMethod::Post) {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
            curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, request.body.data());
        }
    }

    void complete(CURLcode result) {
        if (result == CURLE_OK) {
            long code = 0;
            curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &code);
            response.code = static_cast<int>(code);
            response.succeeded = code / 100 == 2;
            if (!response.succeeded) response.error = format("status %ld", code);
        } else {
            response.body.clear();
            response.error = result == CURLE_WRITE_ERROR ? "the body is too large" : curl_easy_strerror(result);
        }
        handle.reset();
    }
};

}  // namespace

/// The requests whose callbacks have not run, oldest first.
class Http::Transfers {
public:
    ~Transfers() {
        for (const Transfer& transfer : list) {
            if (transfer.handle) curl_multi_remove_handle(multi_.get(), transfer.handle.get());
        }
    }

    void start(Transfer& transfer, const HttpRequest& request) {
        if (!multi_) multi_.reset(curl_multi_init());
        transfer.handle.reset(curl_easy_init());
        if (!transfer.handle) return transfer.complete(CURLE_FAILED_INIT);
        transfer.configure(request);
        if (curl_multi_add_handle(multi_.get(), transfer.handle.get()) != CURLM_OK)
            transfer.complete(CURLE_FAILED_INIT);
    }

    bool underWay() const {
        return std::ranges::any_of(list, [](const Transfer& transfer) { return transfer.handle != nullptr; });
    }

    void advance() {
        if (!underWay()) return;
        int ignored = 0;
        curl_multi_perform(multi_.get(), &ignored);
        while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &ignored)) {
            const CURLcode result = message->data.result;
            const auto transfer =
                std::ranges::find(list, message->easy_handle, [](const Transfer& each) { return each.handle.get(); });
            curl_multi_remove_handle(multi_.get(), transfer->handle.get());
            transfer->complete(result);
        }
    }

    void waitForTraffic(int milliseconds) { curl_multi_poll(multi_.get(), nullptr, 0, milliseconds, nullptr); }

    std::list<Transfer> list;

private:
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi_{nullptr, &curl_multi_cleanup};
};

Http::Http() : transfers_(std::make_unique<Transfers>()) {}

Http::~Http() = default;

void Http::send(HttpRequest request, Callback callback) {
    if (filter_) filter_(request, callback);
    Transfer& transfer = transfers_->list.emplace_back();
    transfer.callback = std::move(callback);
    transfer.response.tag = std::move(request.tag);
    if (offline_) {
        transfer.response.error = "offline";
    } else if (!isWebAddress(request.url)) {
        transfer.response.error = "not an http or https address";
    } else {
        transfers_->start(transfer, request);
    }
}

void Http::poll() {
    transfers_->advance();
    // Taken out first, because a callback may send.
    std::list<Transfer> completed;
    for (auto next = transfers_->list.begin(); next != transfers_->list.end();) {
        const auto transfer = next++;
        if (!transfer->handle) completed.splice(completed.end(), transfers_->list, transfer);
    }
    for (const Transfer& transfer : completed) {
        if (transfer.callback) transfer.callback(transfer.response);
    }
}

bool Http::waitForAnswers(double realSeconds) {
    constexpr int kSliceMilliseconds = 20;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    for (transfers_->advance(); transfers_->underWay(); transfers_->advance()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        transfers_->waitForTraffic(kSliceMilliseconds);
    }
    return true;
}

std::size_t Http::pendingCount() const {
    return transfers_->list.size();
}

}  // namespace engine
