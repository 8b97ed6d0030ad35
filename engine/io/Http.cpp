#include "engine/io/Http.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <list>
#include <optional>
#include <string_view>

#include "engine/core/Text.h"

namespace engine {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kConnectSeconds = 10;
constexpr int kMaxRedirects = 5;
constexpr double kLongestTimeoutSeconds = 24 * 60 * 60;

/// How far from this machine an address lies. A request may be led further away, but never nearer.
enum class Reach { Machine, Network, World };

Reach reachOf(const in_addr& address) {
    const std::uint32_t ip = ntohl(address.s_addr);
    const auto in = [ip](std::uint32_t net, int bits) { return ip >> (32 - bits) == net >> (32 - bits); };
    if (in(0x7f000000, 8) || in(0, 8)) return Reach::Machine;
    const bool local =
        in(0x0a000000, 8) || in(0xac100000, 12) || in(0xc0a80000, 16) || in(0xa9fe0000, 16) || in(0x64400000, 10);
    return local ? Reach::Network : Reach::World;
}

Reach reachOf(const in6_addr& address) {
    if (IN6_IS_ADDR_V4MAPPED(&address)) {
        in_addr v4{};
        std::memcpy(&v4, &address.s6_addr[12], sizeof v4);
        return reachOf(v4);
    }
    if (IN6_IS_ADDR_LOOPBACK(&address) || IN6_IS_ADDR_UNSPECIFIED(&address)) return Reach::Machine;
    const bool uniqueLocal = (address.s6_addr[0] & 0xfe) == 0xfc;
    return uniqueLocal || IN6_IS_ADDR_LINKLOCAL(&address) ? Reach::Network : Reach::World;
}

/// The URL library writes every form of a numeric IPv4 address as four decimals, and keeps IPv6 in brackets.
Reach reachOfHost(std::string host) {
    if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
    if (in_addr v4{}; inet_pton(AF_INET, host.c_str(), &v4) == 1) return reachOf(v4);
    if (in6_addr v6{}; inet_pton(AF_INET6, host.c_str(), &v6) == 1) return reachOf(v6);
    std::ranges::transform(host, host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (host.ends_with('.')) host.pop_back();
    return host == "localhost" || host.ends_with(".localhost") ? Reach::Machine : Reach::World;
}

struct Address {
    std::string scheme;
    Reach reach = Reach::World;
};

std::optional<Address> parse(std::string_view url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), &curl_url_cleanup);
    if (curl_url_set(parts.get(), CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    const auto part = [&parts](CURLUPart which) {
        char* found = nullptr;
        if (curl_url_get(parts.get(), which, &found, 0) != CURLUE_OK) return std::string();
        std::string text = found;
        curl_free(found);
        return text;
    };
    return Address{.scheme = part(CURLUPART_SCHEME), .reach = reachOfHost(part(CURLUPART_HOST))};
}

/// Without a scheme the library would guess one.
bool isWebAddress(std::string_view url) {
    const auto startsWith = [url](std::string_view scheme) {
        return url.size() >= scheme.size() && curl_strnequal(url.data(), scheme.data(), scheme.size());
    };
    return (startsWith("http://") || startsWith("https://")) && url.find('\0') == std::string::npos;
}

/// Behind a proxy it is the proxy that looks names up, and the connection is made to it.
bool isProxied() {
    return std::ranges::any_of(std::array{"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"},
                               [](const char* name) {
                                   const char* value = std::getenv(name);
                                   return value && *value;
                               });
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
    /// As it stands in the hop under way: redirects change its address, and may turn a post into a get.
    HttpRequest request;
    std::string originUrl;
    Reach originReach = Reach::World;
    int redirects = 0;
    std::chrono::steady_clock::time_point deadline;
    /// Set when a redirect led to an address nearer than the request's own.
    bool refusedAddress = false;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle{nullptr, &curl_easy_cleanup};  // Null once complete.

    /// A name may stand for any address, so after a redirect the one that is reached is checked too.
    static curl_socket_t openSocket(void* self, curlsocktype, curl_sockaddr* address) {
        auto& transfer = *static_cast<Transfer*>(self);
        Reach reach = Reach::World;
        if (address->family == AF_INET) {
            reach = reachOf(reinterpret_cast<const sockaddr_in*>(&address->addr)->sin_addr);
        } else if (address->family == AF_INET6) {
            reach = reachOf(reinterpret_cast<const sockaddr_in6*>(&address->addr)->sin6_addr);
        }
        if (reach < transfer.originReach) {
            transfer.refusedAddress = true;
            return CURL_SOCKET_BAD;
        }
        return socket(address->family, address->socktype, address->protocol);
    }

    /// Sets the handle up for the hop under way. False when no time is left for it.
    bool configure() {
        using namespace std::chrono;
        const long milliseconds = duration_cast<std::chrono::milliseconds>(deadline - steady_clock::now()).count();
        if (milliseconds < 1) return false;

        CURL* curl = handle.get();
        curl_easy_reset(curl);
        curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kProtocols);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, milliseconds);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &appendToBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
        if (redirects > 0 && originReach != Reach::Machine && !isProxied()) {
            curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &openSocket);
            curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
        }
        if (const std::optional<Address> address = parse(request.url); address && address->reach == Reach::Machine) {
            curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
            // Connecting is cheap here, and an idle connection would tie up a thread of the embedded server.
            curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
        }
        if (request.method == HttpMethod::Post) {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
            curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, request.body.data());
        }
        return true;
    }

    /// Where the answer leads, when it is a redirect.
    std::optional<std::string> redirectTarget(CURLcode result) const {
        long code = 0;
        char* target = nullptr;
        if (result != CURLE_OK || curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &code) != CURLE_OK) return {};
        const bool redirect = code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
        if (!redirect || curl_easy_getinfo(handle.get(), CURLINFO_REDIRECT_URL, &target) != CURLE_OK || !target)
            return {};
        return target;
    }

    /// Takes the next hop, as a browser would: after a 303, or a 301 or 302 to a post, it is a get.
    /// The reason it cannot, if any.
    std::optional<std::string> follow(std::string target) {
        if (!request.followsRedirects) return "redirected, and this request follows no redirect";
        if (redirects == kMaxRedirects) return "too many redirects";
        if (!Http::mayRedirect(originUrl, request.url, target)) return "redirected to where it may not go";
        long code = 0;
        curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &code);
        if (code == 303 || ((code == 301 || code == 302) && request.method == HttpMethod::Post)) {
            request.method = HttpMethod::Get;
            request.body.clear();
        }
        request.url = std::move(target);
        ++redirects;
        response.body.clear();
        if (!configure()) return curl_easy_strerror(CURLE_OPERATION_TIMEDOUT);
        return std::nullopt;
    }

    void complete(CURLcode result) {
        if (result == CURLE_OK) {
            long code = 0;
            curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &code);
            response.code = static_cast<int>(code);
            response.succeeded = code / 100 == 2;
            if (!response.succeeded) response.error = format("status %ld", code);
        } else if (refusedAddress) {
            fail("redirected to an address on this machine or its network");
        } else {
            fail(result == CURLE_WRITE_ERROR ? "the body is too large" : curl_easy_strerror(result));
        }
        handle.reset();
    }

    void fail(std::string why) {
        response.code = HttpResponse::kNoAnswer;
        response.succeeded = false;
        response.body.clear();
        response.error = std::move(why);
        handle.reset();
    }
};

}  // namespace

std::string percentEncoded(std::string_view text, std::string_view kept) {
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x80 && std::isalnum(byte)) || kept.find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            encoded += format("%%%02X", byte);
        }
    }
    return encoded;
}

bool Http::mayRedirect(std::string_view origin, std::string_view from, std::string_view to) {
    const std::optional<Address> start = parse(origin);
    const std::optional<Address> here = parse(from);
    const std::optional<Address> there = parse(to);
    if (!start || !here || !there || !isWebAddress(to)) return false;
    if (here->scheme == "https" && there->scheme != "https") return false;
    return there->reach >= start->reach;
}

/// The requests whose callbacks have not run, oldest first.
class Http::Transfers {
public:
    ~Transfers() {
        for (const Transfer& transfer : list) {
            if (transfer.handle) curl_multi_remove_handle(multi_.get(), transfer.handle.get());
        }
    }

    void start(Transfer& transfer, HttpRequest request) {
        if (!multi_) multi_.reset(curl_multi_init());
        transfer.handle.reset(curl_easy_init());
        if (!transfer.handle) return transfer.complete(CURLE_FAILED_INIT);
        const std::optional<Address> origin = parse(request.url);
        if (!origin) return transfer.complete(CURLE_URL_MALFORMAT);
        transfer.originUrl = request.url;
        transfer.originReach = origin->reach;
        const double seconds = std::clamp(request.timeoutSeconds, 0.001, kLongestTimeoutSeconds);
        transfer.deadline =
            std::chrono::steady_clock::now() +
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
        transfer.request = std::move(request);
        if (!transfer.configure()) return transfer.complete(CURLE_OPERATION_TIMEDOUT);
        add(transfer);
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
            if (std::optional<std::string> target = transfer->redirectTarget(result)) {
                if (const std::optional<std::string> refusal = transfer->follow(std::move(*target))) {
                    transfer->fail(*refusal);
                } else {
                    add(*transfer);
                }
            } else {
                transfer->complete(result);
            }
        }
    }

    void waitForTraffic(int milliseconds) { curl_multi_poll(multi_.get(), nullptr, 0, milliseconds, nullptr); }

    std::list<Transfer> list;

private:
    void add(Transfer& transfer) {
        if (curl_multi_add_handle(multi_.get(), transfer.handle.get()) != CURLM_OK)
            transfer.complete(CURLE_FAILED_INIT);
    }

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
        transfers_->start(transfer, std::move(request));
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
