#include "engine/io/Http.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <ifaddrs.h>
#include <netdb.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <list>
#include <optional>
#include <string_view>
#include <tuple>

#include "engine/core/Text.h"

namespace engine {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kConnectSeconds = 10;
constexpr int kMaxRedirects = 5;
constexpr long kMostConnections = 16;
constexpr long kMostConnectionsToAServer = 4;
constexpr double kLongestTimeoutSeconds = 24 * 60 * 60;

/// How far from this machine an address lies. A request may be led further away, but never nearer.
enum class Reach { Machine, Network, World };

/// Whether the address is one of those of this machine's interfaces.
bool isOwnAddress(int family, const void* address) {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool own = false;
    for (const ifaddrs* each = interfaces; each && !own; each = each->ifa_next) {
        if (!each->ifa_addr || each->ifa_addr->sa_family != family) continue;
        own = family == AF_INET ? std::memcmp(&reinterpret_cast<const sockaddr_in*>(each->ifa_addr)->sin_addr, address,
                                              sizeof(in_addr)) == 0
                                : std::memcmp(&reinterpret_cast<const sockaddr_in6*>(each->ifa_addr)->sin6_addr,
                                              address, sizeof(in6_addr)) == 0;
    }
    freeifaddrs(interfaces);
    return own;
}

Reach reachOf(const in_addr& address) {
    const std::uint32_t ip = ntohl(address.s_addr);
    const auto in = [ip](std::uint32_t net, int bits) { return ip >> (32 - bits) == net >> (32 - bits); };
    if (in(0x7f000000, 8) || in(0, 8) || isOwnAddress(AF_INET, &address)) return Reach::Machine;
    const bool local =
        in(0x0a000000, 8) || in(0xac100000, 12) || in(0xc0a80000, 16) || in(0xa9fe0000, 16) || in(0x64400000, 10);
    // Blocks for special uses, which lead to no one out in the world: protocol assignments, benchmarking, multicast
    // and the reserved rest.
    const bool special = in(0xc0000000, 24) || in(0xc6120000, 15) || in(0xe0000000, 4) || in(0xf0000000, 4);
    return local || special ? Reach::Network : Reach::World;
}

Reach reachOf(const in6_addr& address) {
    const auto held = [&address](std::size_t at) {
        in_addr v4{};
        std::memcpy(&v4, &address.s6_addr[at], sizeof v4);
        return reachOf(v4);
    };
    // A translator's well-known prefix and 6to4 lead where the IPv4 address they hold does.
    constexpr std::array<std::uint8_t, 12> kTranslated = {0x00, 0x64, 0xff, 0x9b};
    if (IN6_IS_ADDR_V4MAPPED(&address) || std::memcmp(address.s6_addr, kTranslated.data(), kTranslated.size()) == 0)
        return held(12);
    if (address.s6_addr[0] == 0x20 && address.s6_addr[1] == 0x02) return held(2);
    if (IN6_IS_ADDR_LOOPBACK(&address) || IN6_IS_ADDR_UNSPECIFIED(&address) || isOwnAddress(AF_INET6, &address))
        return Reach::Machine;
    const bool uniqueLocal = (address.s6_addr[0] & 0xfe) == 0xfc;
    // A translator of the network's own, whose prefix says nothing of where it leads.
    constexpr std::array<std::uint8_t, 6> kLocalTranslated = {0x00, 0x64, 0xff, 0x9b, 0x00, 0x01};
    const bool localTranslated = std::memcmp(address.s6_addr, kLocalTranslated.data(), kLocalTranslated.size()) == 0;
    return uniqueLocal || localTranslated || IN6_IS_ADDR_LINKLOCAL(&address) ? Reach::Network : Reach::World;
}

/// The URL library writes most forms of a numeric IPv4 address as four decimals, and keeps IPv6 in brackets. It
/// leaves a trailing dot, which it drops before it connects, and a number behind it then reads as an address.
Reach reachOfHost(std::string host) {
    if (host.starts_with('[') && host.ends_with(']')) {
        in6_addr v6{};
        return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &v6) == 1 ? reachOf(v6) : Reach::World;
    }
    if (host.ends_with('.')) host.pop_back();
    if (in_addr v4{}; inet_aton(host.c_str(), &v4) == 1) return reachOf(v4);
    std::ranges::transform(host, host.begin(), [](unsigned char c) { return std::tolower(c); });
    return host == "localhost" || host.ends_with(".localhost") ? Reach::Machine : Reach::World;
}

struct Address {
    std::string scheme;
    std::string user;
    std::string password;
    /// In lower case, and without a trailing dot.
    std::string host;
    /// The scheme's usual one where none is given.
    long port = 0;
    bool portGiven = false;
    Reach reach = Reach::World;
};

std::optional<Address> parse(std::string_view url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), &curl_url_cleanup);
    if (curl_url_set(parts.get(), CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    const auto part = [&parts](CURLUPart which, unsigned flags = 0) {
        char* found = nullptr;
        if (curl_url_get(parts.get(), which, &found, flags) != CURLUE_OK) return std::string();
        std::string text = found;
        curl_free(found);
        return text;
    };
    Address address{.scheme = part(CURLUPART_SCHEME),
                    .user = part(CURLUPART_USER),
                    .password = part(CURLUPART_PASSWORD),
                    .host = part(CURLUPART_HOST),
                    .port = std::strtol(part(CURLUPART_PORT, CURLU_DEFAULT_PORT).c_str(), nullptr, 10),
                    .portGiven = !part(CURLUPART_PORT).empty()};
    address.reach = reachOfHost(address.host);
    std::ranges::transform(address.host, address.host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (address.host.ends_with('.')) address.host.pop_back();
    return address;
}

/// Without a scheme the library would guess one.
bool isWebAddress(std::string_view url) {
    const auto startsWith = [url](std::string_view scheme) {
        return url.size() >= scheme.size() && curl_strnequal(url.data(), scheme.data(), scheme.size());
    };
    return (startsWith("http://") || startsWith("https://")) && url.find('\0') == std::string::npos;
}

/// The first of the variables that is set and not empty.
std::string_view variable(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (const char* value = std::getenv(name); value && *value) return value;
    }
    return {};
}

/// Whether `host` is numeric and lies in the block `entry`, an address with or without "/bits".
bool inBlock(const std::string& host, std::string_view entry) {
    const std::size_t slash = entry.find('/');
    const std::string block(entry.substr(0, slash));
    const bool v6 = host.starts_with('[');
    std::array<unsigned char, sizeof(in6_addr)> address{};
    std::array<unsigned char, sizeof(in6_addr)> start{};
    const int family = v6 ? AF_INET6 : AF_INET;
    if (inet_pton(family, (v6 ? host.substr(1, host.size() - 2) : host).c_str(), address.data()) != 1 ||
        inet_pton(family, block.c_str(), start.data()) != 1)
        return false;
    const int all = v6 ? 128 : 32;
    const int bits = slash == std::string_view::npos ? all : std::atoi(std::string(entry.substr(slash + 1)).c_str());
    if (bits < 0 || bits > all) return false;
    const int whole = (bits == 0 ? all : bits) / 8;
    const int rest = (bits == 0 ? all : bits) % 8;
    const unsigned char mask = static_cast<unsigned char>(0xff00 >> rest);
    return std::memcmp(address.data(), start.data(), whole) == 0 &&
           (rest == 0 || (address[whole] & mask) == (start[whole] & mask));
}

/// Whether the list of hosts that are reached without a proxy names `host`: as itself, as a domain it lies in, as
/// a block of addresses it lies in, or as "*".
bool isReachedDirectly(const std::string& host) {
    const std::string_view list = variable({"no_proxy", "NO_PROXY"});
    if (list == "*") return true;
    in_addr v4{};
    const bool numeric = host.starts_with('[') || inet_pton(AF_INET, host.c_str(), &v4) == 1;
    const auto sameText = [](std::string_view one, std::string_view other) {
        return one.size() == other.size() && curl_strnequal(one.data(), other.data(), one.size());
    };
    constexpr std::string_view kBetween = ", \t";
    for (std::size_t start = list.find_first_not_of(kBetween); start != std::string_view::npos;
         start = list.find_first_not_of(kBetween, start)) {
        const std::size_t end = std::min(list.find_first_of(kBetween, start), list.size());
        std::string_view entry = list.substr(start, end - start);
        start = end;
        if (numeric) {
            if (inBlock(host, entry)) return true;
            continue;
        }
        if (entry.ends_with('.')) entry.remove_suffix(1);
        if (entry.starts_with('.')) entry.remove_prefix(1);
        if (entry.empty()) continue;
        const std::string_view tail = std::string_view(host).substr(host.size() - std::min(entry.size(), host.size()));
        const bool inDomain = entry.size() < host.size() && host[host.size() - entry.size() - 1] == '.';
        if (sameText(entry, tail) && (entry.size() == host.size() || inDomain)) return true;
    }
    return false;
}

/// The proxy that the request's address goes through, as the library would take it from the environment; empty
/// for none. The library is then told this choice, so that it can make no other.
std::string proxyFor(const Address& address) {
    if (address.reach == Reach::Machine || isReachedDirectly(address.host)) return {};
    // Not HTTP_PROXY, which under a web server can come from a request's header.
    std::string_view proxy =
        address.scheme == "https" ? variable({"https_proxy", "HTTPS_PROXY"}) : variable({"http_proxy"});
    if (proxy.empty()) proxy = variable({"all_proxy", "ALL_PROXY"});
    return std::string(proxy);
}

/// Whether the socket would connect to the proxy, at its port. A proxy given by name is looked up once more for it,
/// which only a redirect through a proxy does.
bool isProxyAt(const std::string& proxy, const curl_sockaddr& target) {
    const std::optional<Address> at = parse(proxy.find("://") == std::string::npos ? "http://" + proxy : proxy);
    if (!at || at->host.empty() || (target.family != AF_INET && target.family != AF_INET6)) return false;
    constexpr long kUsualProxyPort = 1080;
    constexpr long kUsualSecureProxyPort = 443;
    const long port = at->portGiven ? at->port : at->scheme == "https" ? kUsualSecureProxyPort : kUsualProxyPort;
    const std::string host = at->host.starts_with('[') ? at->host.substr(1, at->host.size() - 2) : at->host;
    const addrinfo wanted{.ai_flags = AI_NUMERICSERV, .ai_family = target.family, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &wanted, &found) != 0) return false;
    bool same = false;
    for (const addrinfo* each = found; each && !same; each = each->ai_next) {
        if (target.family == AF_INET) {
            const auto& one = *reinterpret_cast<const sockaddr_in*>(each->ai_addr);
            const auto& other = *reinterpret_cast<const sockaddr_in*>(&target.addr);
            same = one.sin_port == other.sin_port && one.sin_addr.s_addr == other.sin_addr.s_addr;
        } else {
            const auto& one = *reinterpret_cast<const sockaddr_in6*>(each->ai_addr);
            const auto& other = *reinterpret_cast<const sockaddr_in6*>(&target.addr);
            same = one.sin6_port == other.sin6_port && IN6_ARE_ADDR_EQUAL(&one.sin6_addr, &other.sin6_addr);
        }
    }
    freeaddrinfo(found);
    return same;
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
    /// The proxy of the hop under way; empty when it connects directly.
    std::string proxy;
    /// Set when a redirect led to an address nearer than the request's own.
    bool refusedAddress = false;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle{nullptr, &curl_easy_cleanup};  // Null once complete.

    /// A name may stand for any address, so after a redirect the one that is reached is checked too. Through a proxy
    /// only the proxy may be reached.
    static curl_socket_t openSocket(void* self, curlsocktype, curl_sockaddr* address) {
        auto& transfer = *static_cast<Transfer*>(self);
        Reach reach = Reach::World;
        if (address->family == AF_INET) {
            reach = reachOf(reinterpret_cast<const sockaddr_in*>(&address->addr)->sin_addr);
        } else if (address->family == AF_INET6) {
            reach = reachOf(reinterpret_cast<const sockaddr_in6*>(&address->addr)->sin6_addr);
        }
        if (transfer.proxy.empty() ? reach < transfer.originReach : !isProxyAt(transfer.proxy, *address)) {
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
        const std::optional<Address> address = parse(request.url);
        proxy = address ? proxyFor(*address) : std::string();
        curl_easy_setopt(curl, CURLOPT_PROXY, proxy.c_str());
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
        if (redirects > 0 && originReach != Reach::Machine) {
            curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &openSocket);
            curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
            // A connection kept from before was never checked for this request.
            curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
        }
        if (address && address->reach == Reach::Machine) {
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

bool isSameServer(std::string_view one, std::string_view other) {
    const std::optional<Address> first = parse(one);
    const std::optional<Address> second = parse(other);
    const auto server = [](const Address& address) {
        return std::tie(address.scheme, address.user, address.password, address.host, address.port);
    };
    return first && second && server(*first) == server(*second);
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
        if (!multi_) {
            multi_.reset(curl_multi_init());
            // Each connection holds a file, and the game's files are few. The other requests wait their turn.
            curl_multi_setopt(multi_.get(), CURLMOPT_MAX_TOTAL_CONNECTIONS, kMostConnections);
            curl_multi_setopt(multi_.get(), CURLMOPT_MAX_HOST_CONNECTIONS, kMostConnectionsToAServer);
            curl_multi_setopt(multi_.get(), CURLMOPT_MAXCONNECTS, kMostConnections);
        }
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
