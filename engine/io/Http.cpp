#include "engine/io/Http.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <ifaddrs.h>
#include <netdb.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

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

/// Whatever a socket may connect to.
using SocketAddress = sockaddr_storage;

/// The host's part of an IPv4 or IPv6 address, and its length.
std::string_view hostPart(const sockaddr& address) {
    if (address.sa_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address).sin_addr;
        return {reinterpret_cast<const char*>(&v4), sizeof v4};
    }
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
    return {reinterpret_cast<const char*>(&v6), sizeof v6};
}

in_port_t portOf(const sockaddr& address) {
    return address.sa_family == AF_INET ? reinterpret_cast<const sockaddr_in&>(address).sin_port
                                        : reinterpret_cast<const sockaddr_in6&>(address).sin6_port;
}

const sockaddr& asSocketAddress(const SocketAddress& address) {
    return reinterpret_cast<const sockaddr&>(address);
}

/// What is known of this machine's own addresses and of the proxies given by name. The game's thread only reads it,
/// and the client's own thread looks things up for it, so that no frame waits on the system or on a name server.
class Lookups {
public:
    /// Never destroyed, since a client's thread may still be at work as the program ends.
    static Lookups& shared() {
        static auto* const lookups = new Lookups();
        return *lookups;
    }

    /// As this machine's interfaces stood at the last look. Where no client has looked yet, it looks here.
    bool isOwn(int family, std::string_view host) {
        std::lock_guard lock(mutex_);
        if (!ownKnown_) own_ = interfaceAddresses();
        ownKnown_ = true;
        return std::ranges::any_of(own_, [&](const SocketAddress& each) {
            return each.ss_family == family && hostPart(asSocketAddress(each)) == host;
        });
    }

    /// Asks the system. If it cannot tell, this machine's addresses count as elsewhere, loopback aside.
    void lookUpOwn() {
        std::vector<SocketAddress> found = interfaceAddresses();
        std::lock_guard lock(mutex_);
        own_ = std::move(found);
        ownKnown_ = true;
    }

    /// Where a proxy of that name was found. Empty while it has not been found.
    std::vector<SocketAddress> proxy(const std::string& hostAndPort) const {
        std::lock_guard lock(mutex_);
        const auto found = proxies_.find(hostAndPort);
        return found == proxies_.end() ? std::vector<SocketAddress>() : found->second;
    }

    /// Asks the name server, unless it was asked before, and keeps what it says for good; a name that was not found
    /// is asked again next time.
    void lookUpProxy(const std::string& host, long port) {
        if (!proxy(host + ":" + std::to_string(port)).empty()) return;
        const addrinfo wanted{.ai_flags = AI_NUMERICSERV, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
        addrinfo* answer = nullptr;
        if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &wanted, &answer) != 0) return;
        std::vector<SocketAddress> found;
        for (const addrinfo* each = answer; each; each = each->ai_next) {
            if (each->ai_family != AF_INET && each->ai_family != AF_INET6) continue;
            SocketAddress& address = found.emplace_back();
            std::memcpy(&address, each->ai_addr, std::min<std::size_t>(each->ai_addrlen, sizeof address));
        }
        freeaddrinfo(answer);
        if (found.empty()) return;
        std::lock_guard lock(mutex_);
        proxies_.emplace(host + ":" + std::to_string(port), std::move(found));
    }

private:
    static std::vector<SocketAddress> interfaceAddresses() {
        std::vector<SocketAddress> found;
        ifaddrs* interfaces = nullptr;
        if (getifaddrs(&interfaces) != 0) return found;
        for (const ifaddrs* each = interfaces; each; each = each->ifa_next) {
            if (!each->ifa_addr || (each->ifa_addr->sa_family != AF_INET && each->ifa_addr->sa_family != AF_INET6))
                continue;
            SocketAddress& address = found.emplace_back();
            std::memcpy(&address, each->ifa_addr,
                        each->ifa_addr->sa_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6));
        }
        freeifaddrs(interfaces);
        return found;
    }

    mutable std::mutex mutex_;
    bool ownKnown_ = false;
    std::vector<SocketAddress> own_;
    std::map<std::string, std::vector<SocketAddress>> proxies_;
};

/// Whether the address is one of those of this machine's interfaces.
template <class InAddress>
bool isOwnAddress(int family, const InAddress& address) {
    return Lookups::shared().isOwn(family, {reinterpret_cast<const char*>(&address), sizeof address});
}

Reach reachOf(const in_addr& address) {
    const std::uint32_t ip = ntohl(address.s_addr);
    const auto in = [ip](std::uint32_t net, int bits) { return ip >> (32 - bits) == net >> (32 - bits); };
    if (in(0x7f000000, 8) || in(0, 8) || isOwnAddress(AF_INET, address)) return Reach::Machine;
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
    if (IN6_IS_ADDR_LOOPBACK(&address) || IN6_IS_ADDR_UNSPECIFIED(&address) || isOwnAddress(AF_INET6, address))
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

/// Where a proxy listens.
struct ProxyPlace {
    /// Without brackets.
    std::string host;
    long port = 0;
    /// The one address that a host which is an address stands for; none for a name.
    std::optional<SocketAddress> numeric;

    std::string key() const { return host + ":" + std::to_string(port); }
    /// Where it was found: its own address, or what its name was looked up as, if it was.
    std::vector<SocketAddress> addresses() const {
        return numeric ? std::vector{*numeric} : Lookups::shared().proxy(key());
    }
};

std::optional<ProxyPlace> placeOfProxy(const std::string& proxy) {
    const std::optional<Address> at = parse(proxy.find("://") == std::string::npos ? "http://" + proxy : proxy);
    if (!at || at->host.empty()) return std::nullopt;
    constexpr long kUsualProxyPort = 1080;
    constexpr long kUsualSecureProxyPort = 443;
    ProxyPlace place{.host = at->host.starts_with('[') ? at->host.substr(1, at->host.size() - 2) : at->host,
                     .port = at->portGiven           ? at->port
                             : at->scheme == "https" ? kUsualSecureProxyPort
                                                     : kUsualProxyPort};
    SocketAddress address{};
    auto& v4 = reinterpret_cast<sockaddr_in&>(address);
    auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
    if (inet_pton(AF_INET, place.host.c_str(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(static_cast<in_port_t>(place.port));
        place.numeric = address;
    } else if (inet_pton(AF_INET6, place.host.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(static_cast<in_port_t>(place.port));
        place.numeric = address;
    }
    return place;
}

/// Whether the socket would connect to the proxy, at its port, as it was found.
bool isProxyAt(const std::string& proxy, const curl_sockaddr& target) {
    const std::optional<ProxyPlace> place = placeOfProxy(proxy);
    if (!place || (target.family != AF_INET && target.family != AF_INET6)) return false;
    const sockaddr& to = target.addr;
    return std::ranges::any_of(place->addresses(), [&](const SocketAddress& each) {
        const sockaddr& at = asSocketAddress(each);
        return at.sa_family == target.family && hostPart(at) == hostPart(to) && portOf(at) == portOf(to);
    });
}

using HostList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

/// Has the library connect to a proxy given by name where it was found, instead of looking it up again itself.
HostList pinned(const ProxyPlace& place) {
    std::string entry = place.key() + ":";
    for (const SocketAddress& each : place.addresses()) {
        const sockaddr& address = asSocketAddress(each);
        std::array<char, INET6_ADDRSTRLEN> text{};
        if (!inet_ntop(address.sa_family, hostPart(address).data(), text.data(), text.size())) continue;
        entry += entry.ends_with(':') ? "" : ",";
        entry += address.sa_family == AF_INET6 ? "[" + std::string(text.data()) + "]" : std::string(text.data());
    }
    return HostList(entry.ends_with(':') ? nullptr : curl_slist_append(nullptr, entry.c_str()), &curl_slist_free_all);
}

/// The client's own thread, for what would hold up a frame. Its jobs run one at a time, in the order they came; those
/// not begun when it ends are dropped.
class Worker {
public:
    void post(std::function<void()> job) {
        {
            const std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        ready_.notify_one();
    }

private:
    void run(const std::stop_token& stop) {
        while (true) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                // Once stopped the wait says only whether jobs are left, and those are dropped.
                if (!ready_.wait(lock, stop, [this] { return !jobs_.empty(); }) || stop.stop_requested()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable_any ready_;
    std::deque<std::function<void()>> jobs_;
    // Last, so that it starts when the rest is there, and is stopped and joined before the rest goes.
    std::jthread thread_{[this](const std::stop_token& stop) { run(stop); }};
};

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
    /// Where that proxy listens, when it is given by name.
    std::optional<ProxyPlace> namedProxy;
    /// Whether the address that the hop under way reaches is checked.
    bool checked = false;
    /// Set when a redirect led to an address nearer than the request's own.
    bool refusedAddress = false;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle{nullptr, &curl_easy_cleanup};  // Null once complete.
    /// Where the library finds the proxy of the hop under way.
    HostList hosts{nullptr, &curl_slist_free_all};
    /// While the client's own thread works for it, the game's leaves it alone.
    std::atomic<bool> working = false;
    /// Once that work is done, the hop under way connects.
    bool connectsAfterWork = false;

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

    /// Where the hop under way goes, and what must be looked up before it may. The proxy, if it is given by name.
    std::optional<ProxyPlace> plan() {
        const std::optional<Address> address = parse(request.url);
        proxy = address ? proxyFor(*address) : std::string();
        checked = redirects > 0 && originReach != Reach::Machine;
        std::optional<ProxyPlace> place = proxy.empty() ? std::nullopt : placeOfProxy(proxy);
        namedProxy = place && !place->numeric ? place : std::nullopt;
        return namedProxy;
    }

    /// Sets the handle up for the hop under way, as planned. False when no time is left for it.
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
        curl_easy_setopt(curl, CURLOPT_PROXY, proxy.c_str());
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
        hosts = namedProxy ? pinned(*namedProxy) : HostList(nullptr, &curl_slist_free_all);
        curl_easy_setopt(curl, CURLOPT_RESOLVE, hosts.get());
        if (checked) {
            curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &openSocket);
            curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
            // A connection kept from before was never checked for this request.
            curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
        }
        if (const std::optional<Address> address = parse(request.url); address && address->reach == Reach::Machine) {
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
    /// This machine's addresses are looked up as the client is made, which is as the game starts, and again before
    /// each hop whose address is checked, on the client's own thread.
    Transfers() { Lookups::shared().lookUpOwn(); }

    ~Transfers() {
        worker_.reset();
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
        begin(transfer);
    }

    bool underWay() const {
        return std::ranges::any_of(list, [](const Transfer& transfer) { return transfer.handle || transfer.working; });
    }

    void advance() {
        if (!underWay()) return;
        for (Transfer& transfer : list) {
            if (transfer.connectsAfterWork && !transfer.working) {
                transfer.connectsAfterWork = false;
                connect(transfer);
            }
        }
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
                    begin(*transfer);
                }
            } else {
                transfer->complete(result);
                if (transfer->response.succeeded && transfer->request.prepare) {
                    work(*transfer, [&transfer = *transfer] { transfer.request.prepare(transfer.response); });
                }
            }
        }
    }

    void waitForTraffic(int milliseconds) { curl_multi_poll(multi_.get(), nullptr, 0, milliseconds, nullptr); }

    std::list<Transfer> list;

private:
    /// Connects the hop under way once what it goes by is known: the proxy, when it is given by name, and this
    /// machine's addresses as they stand, when the address that it reaches is checked.
    void begin(Transfer& transfer) {
        std::optional<ProxyPlace> named = transfer.plan();
        if (named && !named->addresses().empty()) named.reset();
        if (!named && !transfer.checked) return connect(transfer);
        transfer.connectsAfterWork = true;
        work(transfer, [named = std::move(named), checked = transfer.checked] {
            if (checked) Lookups::shared().lookUpOwn();
            if (named) Lookups::shared().lookUpProxy(named->host, named->port);
        });
    }

    void connect(Transfer& transfer) {
        if (!transfer.configure()) return transfer.complete(CURLE_OPERATION_TIMEDOUT);
        if (curl_multi_add_handle(multi_.get(), transfer.handle.get()) != CURLM_OK)
            transfer.complete(CURLE_FAILED_INIT);
    }

    /// Off the game's thread, which leaves the transfer alone meanwhile, and is woken when it waits.
    void work(Transfer& transfer, std::function<void()> job) {
        transfer.working = true;
        worker_->post([&transfer, job = std::move(job), multi = multi_.get()] {
            job();
            transfer.working = false;
            curl_multi_wakeup(multi);
        });
    }

    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi_{nullptr, &curl_multi_cleanup};
    std::unique_ptr<Worker> worker_ = std::make_unique<Worker>();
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
        if (!transfer->handle && !transfer->working) completed.splice(completed.end(), transfers_->list, transfer);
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
