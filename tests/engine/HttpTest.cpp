/*
 * Runs the HTTP client against real servers on this machine. A request goes out through send, its
 * answer waits inside the client, and poll runs the callback on the test's own thread. Tests that
 * need an address out in the world start this program again under unshare, with a marker in the
 * environment, and that second run sets up its own loopback, route and list of hosts. The program
 * also replaces getaddrinfo and getifaddrs, so that lookups can be counted by thread and slowed
 * down.
 */
#include "engine/io/Http.h"

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "tests/support/FaultWatch.h"
#include "tools/drive/ChildProcess.h"

/// Every lookup of this program's, of a name or of this machine's own addresses, passes through here, so that a test
/// can see which thread asks, and make a name slow to find.
struct SystemLookups {
    struct Lookup {
        std::string name;  ///< Empty for this machine's addresses.
        std::thread::id thread;
    };

    // Begins a new observation: lookups noted earlier are forgotten, and the delay holds for this
    // one name until the next call.
    void watch(std::string name, std::chrono::milliseconds delay) {
        const std::lock_guard lock(mutex);
        slowName = std::move(name);
        slowDelay = delay;
        made.clear();
    }

    // The delay is copied under the lock and slept after it, so a slow lookup on one thread does
    // not block those on others. A null name is noted as an empty one.
    void note(const char* name) {
        std::chrono::milliseconds delay{};
        {
            const std::lock_guard lock(mutex);
            made.push_back({name ? name : "", std::this_thread::get_id()});
            if (name && name == slowName) delay = slowDelay;
        }
        std::this_thread::sleep_for(delay);
    }

    std::vector<Lookup> taken() {
        const std::lock_guard lock(mutex);
        // Hands the list over and leaves an empty one, so that a lookup is reported once.
        return std::exchange(made, {});
    }

    static SystemLookups& shared() {
        // Made at the first lookup, from whichever thread that comes, and C++ makes this
        // initialization safe between threads.
        static SystemLookups lookups;
        return lookups;
    }

    // Guards the members below, which the test's thread and the client's threads both use.
    std::mutex mutex;
    std::string slowName;
    std::chrono::milliseconds slowDelay{};
    std::vector<Lookup> made;
};

extern "C" int getaddrinfo(const char* name, const char* service, const addrinfo* hints, addrinfo** found) {
    // The program's own definition is found before the C library's, and RTLD_NEXT asks for the one
    // after it. Calling the plain name here would recurse.
    static const auto system = reinterpret_cast<decltype(&getaddrinfo)>(dlsym(RTLD_NEXT, "getaddrinfo"));
    // Noted before the real call, so the delay looks to the caller like a slow name server.
    SystemLookups::shared().note(name);
    return system(name, service, hints, found);
}

extern "C" int getifaddrs(ifaddrs** found) noexcept {
    static const auto system = reinterpret_cast<decltype(&getifaddrs)>(dlsym(RTLD_NEXT, "getifaddrs"));
    // A null name marks a request for this machine's own addresses.
    SystemLookups::shared().note(nullptr);
    return system(found);
}

namespace engine {
// GoogleTest finds this through the response's namespace and uses it in failure messages. The body
// is cut to 80 characters, as one of the bodies here is larger than the client accepts.
void PrintTo(const HttpResponse& response, std::ostream* out) {
    *out << "{" << response.code << ", " << response.succeeded << ", \"" << response.body.substr(0, 80) << "\", \""
         << response.tag << "\", \"" << response.error << "\"}";
}
}  // namespace engine

using namespace engine;
using httplib::Request;
using httplib::Response;

namespace {

/// Set in a run of this program that has a network of its own, where nothing outside can be reached.
constexpr char kOwnNetwork[] = "QUORVEL_OWN_NETWORK";
/// There loopback also answers at an address that stands for one out in the world, by a route rather than as an
/// address of this machine's own,
constexpr char kFarAddress[] = "198.51.100.1";
/// this machine has an address of its own besides loopback,
constexpr char kOwnAddress[] = "203.0.113.7";
/// and these names, which could be anywhere, lead to loopback and to that address.
constexpr char kNearName[] = "arcade.example";
constexpr char kOwnName[] = "own.example";
constexpr const char* kProxyVariables[] = {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy",
                                           "ALL_PROXY",  "no_proxy",    "NO_PROXY"};

/// Lets every address of the block arrive at loopback, though none of them is an address of this machine's.
bool routeToLoopback(const char* block, unsigned char bits) {
    const int link = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (link < 0) return false;
    // The kernel reads this as one message: header, route, then attributes, each with its value
    // right behind it. All parts are multiples of four bytes long, so no padding comes between
    // them and the size of the struct is the message's length.
    struct {
        nlmsghdr header;
        rtmsg route;
        rtattr destinationAttribute;
        in_addr destination;
        rtattr deviceAttribute;
        int device;
    } request{};
    // NLM_F_ACK asks for an answer on success too. Without it the recv below would wait for a
    // message that does not come. NLM_F_EXCL makes an existing route an error.
    request.header = {.nlmsg_len = sizeof request,
                      .nlmsg_type = RTM_NEWROUTE,
                      .nlmsg_flags = NLM_F_REQUEST | NLM_F_CREATE | NLM_F_EXCL | NLM_F_ACK};
    // A local route makes the kernel deliver these packets to this machine and lets a server bind
    // to the address, yet getifaddrs does not list it. With 32 bits the block is a single address.
    request.route = {.rtm_family = AF_INET,
                     .rtm_dst_len = bits,
                     .rtm_table = RT_TABLE_LOCAL,
                     .rtm_protocol = RTPROT_STATIC,
                     .rtm_scope = RT_SCOPE_HOST,
                     .rtm_type = RTN_LOCAL};
    // An attribute's length counts its own header as well as its value.
    request.destinationAttribute = {.rta_len = RTA_LENGTH(sizeof(in_addr)), .rta_type = RTA_DST};
    inet_pton(AF_INET, block, &request.destination);
    request.deviceAttribute = {.rta_len = RTA_LENGTH(sizeof(int)), .rta_type = RTA_OIF};
    request.device = static_cast<int>(if_nametoindex("lo"));
    struct {
        nlmsghdr header;
        nlmsgerr error;
    } answer{};
    const bool sent = send(link, &request, sizeof request, 0) == sizeof request &&
                      recv(link, &answer, sizeof answer, 0) >= static_cast<ssize_t>(sizeof answer);
    close(link);
    // The kernel reports a negated error number, and zero for success. It is turned round for the
    // caller's strerror, after close, which could itself change errno.
    if (sent && answer.header.nlmsg_type == NLMSG_ERROR) errno = -answer.error.error;
    return sent && answer.header.nlmsg_type == NLMSG_ERROR && answer.error.error == 0;
}

/// Sets up the network of such a run. Why it could not, if so.
std::string makeOwnNetwork() {
    const auto failed = [](const std::string& what) { return what + ": " + std::strerror(errno); };
    const int control = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (control < 0) return failed("no socket to set loopback up with");
    ifreq loopback{};
    std::strcpy(loopback.ifr_name, "lo");
    // A new network starts with loopback down. The flags are read first, so that adding IFF_UP
    // leaves the others as they were.
    bool up = ioctl(control, SIOCGIFFLAGS, &loopback) == 0;
    loopback.ifr_flags |= IFF_UP;
    up = up && ioctl(control, SIOCSIFFLAGS, &loopback) == 0;
    ifreq own{};
    // The label with a colon gives loopback a second address beside 127.0.0.1. Unlike the routed
    // one, this address is listed among the machine's own.
    std::strcpy(own.ifr_name, "lo:1");
    sockaddr_in address{.sin_family = AF_INET};
    inet_pton(AF_INET, kOwnAddress, &address.sin_addr);
    std::memcpy(&own.ifr_addr, &address, sizeof address);
    up = up && ioctl(control, SIOCSIFADDR, &own) == 0;
    close(control);
    if (!up) return failed("loopback cannot be set up");
    if (!routeToLoopback(kFarAddress, 32)) return failed("no route can lead far away to loopback");

    // The process id keeps runs at the same time from writing the same file.
    const std::filesystem::path hosts = std::filesystem::temp_directory_path() / ("hosts-" + std::to_string(getpid()));
    std::ofstream(hosts) << "127.0.0.1 localhost\n127.0.0.1 " << kNearName << "\n"
                         << kOwnAddress << " " << kOwnName << "\n";
    // The bind mount covers the list in this run's own mount namespace and leaves the system's
    // file untouched. The mount holds on to the file, so its temporary name can be removed
    // straight after.
    const bool mounted = mount(hosts.c_str(), "/etc/hosts", nullptr, MS_BIND, nullptr) == 0;
    std::filesystem::remove(hosts);
    if (!mounted) return failed("the list of hosts cannot be replaced");
    addrinfo* found = nullptr;
    const addrinfo wanted{.ai_family = AF_INET};
    // A trial lookup, since a mounted list helps only if the system's resolver really reads it.
    if (getaddrinfo(kNearName, nullptr, &wanted, &found) != 0) return "the list of hosts is not read";
    freeaddrinfo(found);

    // A proxy could not be reached from here, and would hide where a request really connects.
    for (const char* name : kProxyVariables) unsetenv(name);
    return "";
}

/// Runs the test under way again, alone, in a network of its own.
void rerunInANetworkOfItsOwn() {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    // A user namespace with a mapped root allows the network and the mounts to be set up without
    // being root outside. The variable set by env tells the second run where it is, so it runs the
    // test's body instead of starting a third. The filter narrows it to this one test.
    quorvel::ChildProcess run(
        {"unshare", "--user", "--map-root-user", "--net", "--mount", "env", std::string(kOwnNetwork) + "=1",
         std::filesystem::read_symlink("/proc/self/exe"),
         std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name(), "--gtest_color=no"},
        quorvel::ChildProcess::Output::Read);
    std::string output;
    while (const std::optional<std::string> line = run.readLine()) output += *line + "\n";
    while (run.isRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The output has ended and the process has exited by now, so this is the status it ended with.
    const int status = run.stop();
    // This is GoogleTest's own banner. Without it the program did not start, so the machine does
    // not permit such a network, and the test is skipped rather than failed.
    if (output.find("[==========]") == std::string::npos)
        GTEST_SKIP() << "unshare cannot give this test a network of its own here. " << output;
    // A skipped test also exits with status 0, so this must be looked for first, or the skip would
    // count as a pass.
    if (output.find("[  SKIPPED ]") != std::string::npos) GTEST_SKIP() << output;
    EXPECT_EQ(status, 0) << output;
}

struct HttpClient : testing::Test {
    // Runs once, before the suite's first server binds. An ordinary run lacks the variable and
    // keeps the machine's network as it is.
    static void SetUpTestSuite() {
        if (std::getenv(kOwnNetwork)) networkProblem = makeOwnNetwork();
    }

    HttpClient() {
        server.Get("/hello", [](const Request&, Response& answer) { answer.body = "hello"; });
        server.Post("/echo", [](const Request& request, Response& answer) { answer.body = request.body; });
        server.Get("/go", [](const Request& request, Response& answer) {
            answer.set_redirect(request.get_param_value("to"));
        });
        server.Get("/round", [](const Request&, Response& answer) { answer.set_redirect("/round"); });
        // One byte more than the client accepts.
        server.Get("/huge", [](const Request&, Response& answer) { answer.body.resize(Http::kMaxBodyBytes + 1); });
        // Holds its worker until the fixture ends, so a request to it stays unanswered unless it
        // times out.
        server.Get("/stall", [this](const Request&, Response&) { finished.wait(false); });
        // Bound before the thread starts, so that the port the system picked is known when the
        // address is put together.
        base = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        thread = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }

    ~HttpClient() override {
        // Stalled handlers must be let go before the server's thread is joined, or the join would
        // wait for a worker that cannot finish. The join itself happens when the thread member is
        // destroyed, after this body.
        finished = true;
        finished.notify_all();
        server.stop();
    }

    void send(HttpRequest request) {
        http.send(std::move(request), [this](const HttpResponse& answer) { answers.push_back(answer); });
    }

    // Sends one request and returns its answer. It needs a client with nothing else pending: it
    // waits up to 20 seconds, checks that waiting alone ran no callback, then expects a single
    // poll to deliver exactly one answer.
    HttpResponse fetch(HttpRequest request) {
        answers.clear();
        send(std::move(request));
        EXPECT_TRUE(http.waitForAnswers(20));
        EXPECT_TRUE(answers.empty());
        http.poll();
        EXPECT_EQ(answers.size(), 1U);
        // With no answer this throws, rather than reading past the end.
        return answers.at(0);
    }

    // Stays empty if the network was set up, and in an ordinary run, where none is tried.
    static inline std::string networkProblem;
    testing_support::FaultWatch watch;
    // Declared before the server and its thread, so it outlives the handlers that wait on it.
    std::atomic<bool> finished = false;
    httplib::Server server;
    std::jthread thread;
    std::string base;
    Http http;
    // Destroyed before the client, whose callbacks write here, so a client that ends must not run
    // any of them.
    std::vector<HttpResponse> answers;
};

TEST_F(HttpClient, GetsPostsAndFollowsRedirectsPastAnyProxy) {
    // Nothing is expected to listen at that port. If requests to loopback went through this proxy,
    // they would fail instead of getting their 200.
    setenv("http_proxy", "http://127.0.0.1:1", 1);
    const HttpResponse hello = fetch({.url = base + "/go?to=/hello", .tag = "greeting"});
    EXPECT_THAT(hello, testing::FieldsAre(200, true, "hello", "greeting", ""));
    // One body holds a zero byte and the other is empty; both must come back at their exact
    // length.
    for (const std::string& body : {std::string("a\0b", 3), std::string()}) {
        const HttpResponse echo = fetch({base + "/echo", HttpMethod::Post, body});
        EXPECT_TRUE(echo.succeeded);
        EXPECT_EQ(echo.body, body);
    }
    const HttpResponse missing = fetch({base + "/missing"});
    // An answer with an error status keeps its code, unlike the failures in the next test, which
    // have none and get -1.
    EXPECT_EQ(missing.code, 404);
    EXPECT_FALSE(missing.succeeded);
    unsetenv("http_proxy");
}

TEST_F(HttpClient, WhatCannotBeAnsweredSafelyGetsMinusOne) {
    // In turn: no address, a scheme other than HTTP, no scheme at all, a refused connection, a
    // redirect to a file, redirects without end, too large a body, a timeout, and a redirect that
    // the request does not want followed.
    const HttpRequest requests[] = {{""},
                                    {"file:///etc/passwd"},
                                    {base.substr(std::strlen("http://")) + "/hello"},
                                    {"http://127.0.0.1:1/"},
                                    {base + "/go?to=file:///etc/passwd"},
                                    {base + "/round"},
                                    {base + "/huge"},
                                    {.url = base + "/stall", .timeoutSeconds = 0.05},
                                    {.url = base + "/go?to=/hello", .followsRedirects = false}};
    for (const HttpRequest& request : requests) {
        EXPECT_THAT(fetch(request), testing::FieldsAre(-1, false, "", "", testing::Ne(""))) << request.url;
    }
    http.setOffline(true);
    EXPECT_EQ(fetch({base + "/hello"}).code, -1);
    // These failures reach the caller in the answer's error text and are not logged as faults.
    EXPECT_TRUE(watch.lines().empty());
}

TEST(HttpRedirects, LeadNoNearerThanTheRequestBeganAndNeverFromHttpsToHttp) {
    constexpr const char* kWorld = "https://config.example/getdata/";
    const std::tuple<const char*, const char*, bool> cases[] = {
        {kWorld, "https://cdn.example/a.png", true},
        {kWorld, "http://cdn.example/a.png", false},
        {kWorld, "https://172.32.0.1/", true},
        {kWorld, "file:///etc/passwd", false},
        {kWorld, "ftp://cdn.example/", false},
        {kWorld, "http://127.0.0.1:8080/", false},
        {kWorld, "https://127.9.9.9/", false},
        {kWorld, "https://2130706433/", false},
        {kWorld, "https://0x7f.1/", false},
        {kWorld, "https://0.0.0.0/", false},
        {kWorld, "https://LocalHost./", false},
        {kWorld, "https://shop.localhost/", false},
        {kWorld, "https://[::1]/", false},
        {kWorld, "https://[::ffff:127.0.0.1]/", false},
        {kWorld, "https://10.1.2.3/", false},
        {kWorld, "https://172.16.0.1/", false},
        {kWorld, "https://192.168.1.1/", false},
        {kWorld, "https://169.254.169.254/latest/", false},
        {kWorld, "https://100.64.0.1/", false},
        {kWorld, "https://[fd00::1]/", false},
        {kWorld, "https://[fe80::1]/", false},
        {kWorld, "https://127.0.0.1./", false},
        {kWorld, "https://0x7f.1./", false},
        {kWorld, "https://2130706433./", false},
        {kWorld, "https://10.0.0.1./", false},
        {kWorld, "https://[64:ff9b::7f00:1]/", false},
        {kWorld, "https://[64:ff9b::c0a8:101]/", false},
        {kWorld, "https://[64:ff9b::808:808]/", true},
        {kWorld, "https://[2002:7f00:1::1]/", false},
        {kWorld, "https://[2002:a00:1::]/", false},
        {kWorld, "https://[2002:808:808::1]/", true},
        {kWorld, "https://192.0.0.170/", false},
        {kWorld, "https://198.18.0.1/", false},
        {kWorld, "https://198.19.255.254/", false},
        {kWorld, "https://198.20.0.1/", true},
        {kWorld, "https://224.0.0.251/", false},
        {kWorld, "https://239.255.255.250/", false},
        {kWorld, "https://240.0.0.1/", false},
        {kWorld, "https://255.255.255.255/", false},
        {"http://192.168.1.2/", "http://10.0.0.1/", true},
        {"http://192.168.1.2/", "http://127.0.0.1/", false},
        {"http://127.0.0.1:4000/", "http://127.0.0.1:4001/", true},
        {"http://localhost/", "http://192.168.1.1/", true},
        {"http://127.0.0.1/", "https://cdn.example/", true},
    };
    for (const auto& [origin, to, allowed] : cases) {
        EXPECT_EQ(Http::mayRedirect(origin, origin, to), allowed) << origin << " -> " << to;
    }
    // The middle argument is the address that sends the redirect. The request began with http, but
    // having reached https it may not drop back.
    EXPECT_FALSE(Http::mayRedirect("http://a.example/", "https://b.example/", "http://c.example/"));
}

/// A server out in the world, which sends a request wherever it is asked to.
struct FarServer {
    FarServer() {
        server.Get("/go", [](const Request& request, Response& answer) {
            answer.set_redirect(request.get_param_value("to"));
        });
        server.Get("/hello", [](const Request&, Response& answer) { answer.body = "far"; });
        // So that no worker of its waits on a connection that the client keeps, once the test is over.
        server.set_keep_alive_max_count(1);
        // Binding to this address works because of the local route, so this server can be made
        // only in a run with its own network.
        base = std::string("http://") + kFarAddress + ":" + std::to_string(server.bind_to_any_port(kFarAddress));
        thread = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    // Ends the listening loop. The thread, declared after the server, is then joined before the
    // server is destroyed.
    ~FarServer() { server.stop(); }

    std::string redirectTo(const std::string& target) const {
        // Encoded so that a target with its own punctuation arrives as the one value of "to".
        return base + "/go?to=" + httplib::detail::encode_query_param(target);
    }

    httplib::Server server;
    std::jthread thread;
    std::string base;
};

/// A redirect from an address out in the world never leads to this machine, not even by a name that the
/// library can only find out about by connecting, by a connection it keeps from before, or by an address of this
/// machine's other than loopback. That far address is made up, in a network of the test's own.
TEST_F(HttpClient, ARedirectFromElsewhereNeverLeadsToThisMachine) {
    // The ordinary run stops here, with the second run's result as its own. The second run has the
    // variable and goes on below.
    if (!std::getenv(kOwnNetwork)) return rerunInANetworkOfItsOwn();
    if (!networkProblem.empty()) GTEST_SKIP() << networkProblem;
    const FarServer far;
    // A service that listens on every address of this machine.
    httplib::Server everywhere;
    everywhere.Get("/hello", [](const Request&, Response& answer) { answer.body = "everywhere"; });
    everywhere.set_keep_alive_max_count(1);
    const std::string everywherePort = std::to_string(everywhere.bind_to_any_port("0.0.0.0"));
    const std::jthread everywhereThread([&everywhere] { everywhere.listen_after_bind(); });
    while (!everywhere.is_running()) std::this_thread::yield();

    const std::string port = base.substr(base.rfind(':') + 1);
    const std::string nearByName = std::string("http://") + kNearName + ":" + port + "/hello";
    // Reached directly, as the request's own address, and kept open.
    EXPECT_EQ(fetch({nearByName}).body, "hello");
    // The two messages tell two checks apart. An address or "localhost" can be judged from the
    // text of the redirect, but a name such as the last two shows where it leads only when the
    // connection is made.
    const std::pair<std::string, const char*> near[] = {
        {base + "/hello", "redirected to where it may not go"},
        {"http://localhost:" + port + "/hello", "redirected to where it may not go"},
        {std::string("http://") + kOwnAddress + ":" + everywherePort + "/hello", "redirected to where it may not go"},
        {nearByName, "redirected to an address on this machine"},
        {std::string("http://") + kOwnName + ":" + everywherePort + "/hello",
         "redirected to an address on this machine"},
    };
    for (const auto& [target, refusal] : near) {
        const HttpResponse answer = fetch({far.redirectTo(target)});
        EXPECT_THAT(answer, testing::FieldsAre(-1, false, "", "", testing::HasSubstr(refusal))) << target;
    }
    // A redirect that stays on the far server succeeds, so the refusals above are due to their
    // targets and not to redirects as such.
    EXPECT_EQ(fetch({far.base + "/go?to=/hello"}).body, "far");
    // The thread is joined at the end of this scope, and that would not return while the server
    // still listens.
    everywhere.stop();
}

/// Answers every request itself, and a redirect's "to" as a redirect: it stands for a proxy that would pass them on,
/// and check them its own way.
struct OwnProxy {
    OwnProxy() {
        server.Get(".*", [](const Request& request, Response& answer) {
            // A client asks a proxy for the whole address, so the path here may start with a
            // scheme and host. That is why its end is compared, and why the pattern above takes
            // any path.
            if (request.path.ends_with("/go")) return answer.set_redirect(request.get_param_value("to"));
            answer.body = "proxied";
        });
        server.set_keep_alive_max_count(1);
        port = std::to_string(server.bind_to_any_port("127.0.0.1"));
        thread = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~OwnProxy() { server.stop(); }

    httplib::Server server;
    std::string port;
    std::jthread thread;
};

/// Where a proxy makes the connection, it may be on this machine; where the library connects directly after all,
/// the address it reaches is checked as ever.
TEST_F(HttpClient, ARedirectIsCheckedWhateverTheProxyVariablesSay) {
    if (!std::getenv(kOwnNetwork)) return rerunInANetworkOfItsOwn();
    if (!networkProblem.empty()) GTEST_SKIP() << networkProblem;
    const FarServer far;
    const OwnProxy proxy;
    const std::string proxyUrl = "http://127.0.0.1:" + proxy.port;

    const std::string port = base.substr(base.rfind(':') + 1);
    // The far server redirects to a name that leads to loopback, which is refused on a direct
    // connection.
    const std::string toNear = far.redirectTo(std::string("http://") + kNearName + ":" + port + "/hello");
    const std::string unreachable = "http://127.0.0.1:1";
    // Both hosts of the journey are exempt from the proxy, the one first asked and the one
    // redirected to.
    const std::string direct = std::string(kFarAddress) + "," + kNearName;
    using Variables = std::vector<std::pair<const char*, std::string>>;
    // The first two cases name an unreachable proxy but exempt both hosts, the second with a
    // space, a leading dot and a closing dot in its list. In the third, https_proxy does not apply
    // to http addresses. These three connect directly and are refused. The last two really go
    // through the proxy, given with and without its scheme, and its "proxied" shows that the
    // redirect was passed to it.
    const std::pair<Variables, testing::Matcher<HttpResponse>> cases[] = {
        {{{"http_proxy", unreachable}, {"no_proxy", direct}},
         testing::FieldsAre(-1, false, "", "", testing::HasSubstr("redirected to an address on this machine"))},
        {{{"ALL_PROXY", unreachable}, {"NO_PROXY", std::string(kFarAddress) + ", ." + kNearName + "."}},
         testing::FieldsAre(-1, false, "", "", testing::HasSubstr("redirected to an address on this machine"))},
        {{{"https_proxy", unreachable}},
         testing::FieldsAre(-1, false, "", "", testing::HasSubstr("redirected to an address on this machine"))},
        {{{"http_proxy", proxyUrl}}, testing::FieldsAre(200, true, "proxied", "", "")},
        {{{"all_proxy", proxyUrl.substr(std::strlen("http://"))}}, testing::FieldsAre(200, true, "proxied", "", "")},
    };
    for (const auto& [variables, outcome] : cases) {
        for (const auto& [name, value] : variables) setenv(name, value.c_str(), 1);
        EXPECT_THAT(fetch({toNear}), outcome) << testing::PrintToString(variables);
        // Taken away again, so that the next case sees its own variables alone.
        for (const auto& [name, value] : variables) unsetenv(name);
    }
}

/// However many requests are redirected through it, a proxy given by name is looked up once, and never on the thread
/// that polls, which runs the frames: a name server that is slow to answer holds up no frame. Nor does that thread ask
/// for this machine's own addresses.
TEST_F(HttpClient, AProxyGivenByNameIsLookedUpOnceAndNotWhileAFrameWaits) {
    if (!std::getenv(kOwnNetwork)) return rerunInANetworkOfItsOwn();
    if (!networkProblem.empty()) GTEST_SKIP() << networkProblem;
    const FarServer far;
    const OwnProxy proxy;
    setenv("http_proxy", (std::string("http://") + kNearName + ":" + proxy.port).c_str(), 1);

    constexpr auto kSlowName = std::chrono::milliseconds(400);
    // Called before the first request, so that the count below starts at zero.
    SystemLookups::shared().watch(kNearName, kSlowName);
    constexpr std::size_t kRequests = 3;
    // The proxy answers for the redirect's target, so that host is not looked up here.
    for (std::size_t i = 0; i < kRequests; ++i) send({far.redirectTo("http://cdn.example/hello")});
    std::chrono::steady_clock::duration longestPoll{};
    // Polls about once a millisecond, as a running game would, and keeps the longest poll. The
    // deadline ends the loop if an answer stays out.
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         answers.size() < kRequests && std::chrono::steady_clock::now() < end;) {
        const auto start = std::chrono::steady_clock::now();
        http.poll();
        longestPoll = std::max(longestPoll, std::chrono::steady_clock::now() - start);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    unsetenv("http_proxy");

    EXPECT_THAT(answers, testing::Each(testing::FieldsAre(200, true, "proxied", "", "")));
    EXPECT_EQ(answers.size(), kRequests);
    // A poll that waited for the lookup would take at least 400 milliseconds; the limit is 100.
    EXPECT_LT(longestPoll, kSlowName / 4);
    const std::vector<SystemLookups::Lookup> lookups = SystemLookups::shared().taken();
    // Three requests, each sent to the proxy and then redirected through it, share one lookup of
    // its name.
    EXPECT_EQ(std::ranges::count(lookups, kNearName, &SystemLookups::Lookup::name), 1);
    // This is the polling thread. Lookups of the machine's own addresses are counted here as well,
    // as they are noted with their thread too.
    EXPECT_EQ(std::ranges::count(lookups, std::this_thread::get_id(), &SystemLookups::Lookup::thread), 0);
}

/// A request's work on its body is done on the client's own thread, and its callback hears the outcome.
TEST_F(HttpClient, WorkOnABodyHoldsUpNoPoll) {
    constexpr auto kLongWork = std::chrono::milliseconds(300);
    std::thread::id worker;
    // The work changes the response in place, and the callback gets the changed one. The worker's
    // id is written on the client's thread and read here only after that answer has been
    // delivered.
    send({.url = base + "/hello", .prepare = [&worker, kLongWork](HttpResponse& response) {
              std::this_thread::sleep_for(kLongWork);
              worker = std::this_thread::get_id();
              response.body += ", prepared";
          }});
    // Work is not done on a failed answer, so the body of this 404 must stay as the server sent
    // it.
    send({.url = base + "/missing", .prepare = [](HttpResponse& response) { response.body = "prepared"; }});
    std::chrono::steady_clock::duration longestPoll{};
    // Polls for 150 milliseconds while the work takes 300, so the first answer cannot be ready
    // when the loop ends.
    for (const auto end = std::chrono::steady_clock::now() + kLongWork / 2; std::chrono::steady_clock::now() < end;) {
        const auto start = std::chrono::steady_clock::now();
        http.poll();
        longestPoll = std::max(longestPoll, std::chrono::steady_clock::now() - start);
    }
    EXPECT_LT(longestPoll, kLongWork / 4);
    const auto missing = testing::FieldsAre(404, false, testing::Ne("prepared"), "", "status 404");
    // The second request is answered first: the work on one body does not hold back another's
    // failure.
    EXPECT_THAT(answers, testing::ElementsAre(missing));
    EXPECT_TRUE(http.waitForAnswers(20));
    http.poll();
    EXPECT_THAT(answers, testing::ElementsAre(missing, testing::FieldsAre(200, true, "hello, prepared", "", "")));
    EXPECT_NE(worker, std::this_thread::get_id());
}

/// A client that ends, as the game does when it closes, waits for the work under way and drops the rest, and hears
/// nothing more.
TEST_F(HttpClient, AClientThatEndsWaitsForNoMoreThanTheWorkUnderWay) {
    constexpr auto kLongWork = std::chrono::milliseconds(300);
    constexpr int kRequests = 4;
    // Atomic, because the client's thread counts up while this one reads.
    std::atomic<int> begun = 0;
    // A client of the test's own, which can be ended halfway through.
    auto client = std::make_unique<Http>();
    for (int i = 0; i < kRequests; ++i) {
        client->send({.url = base + "/hello",
                      .prepare =
                          [&begun, kLongWork](HttpResponse&) {
                              ++begun;
                              std::this_thread::sleep_for(kLongWork);
                          }},
                     [](const HttpResponse&) { ADD_FAILURE() << "heard after the end"; });
    }
    // Until every body waits for its work, and the first one's is under way.
    for (const auto end = std::chrono::steady_clock::now() + kLongWork / 2; std::chrono::steady_clock::now() < end;) {
        client->waitForAnswers(0.01);
    }
    // One piece of work is under way, so bodies are worked on one after another.
    ASSERT_EQ(begun, 1);
    const auto ending = std::chrono::steady_clock::now();
    client.reset();
    // At most about 150 of the first work's 300 milliseconds have passed, so waiting for it alone
    // stays below the limit of 450. Waiting for a second one as well would take at least 150 + 300
    // and reach it.
    EXPECT_LT(std::chrono::steady_clock::now() - ending, kLongWork * 3 / 2);
    EXPECT_EQ(begun, 1);
}

TEST_F(HttpClient, ManyRequestsWaitTheirTurnForAFewConnections) {
    // A server that takes connections and never reads them.
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // The port is left at zero, so the system picks a free one, and getsockname reads it back
    // below.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    // The system completes connections up to this backlog before they are accepted, so the client
    // sees itself connected to a server that stays silent.
    ASSERT_EQ(listen(listener, SOMAXCONN), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    const std::string silent = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    constexpr std::size_t kRequests = 40;
    for (std::size_t i = 0; i < kRequests; ++i) send({silent});
    EXPECT_FALSE(http.waitForAnswers(0.2));
    std::vector<int> connections;
    // The listener does not block, so accept4 fails once no connection is waiting, and that ends
    // the loop.
    for (int connection; (connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        connections.push_back(connection);
    }
    // With 40 requests under way at most four connections were opened; the others wait inside the
    // client.
    EXPECT_THAT(connections, testing::SizeIs(testing::AllOf(testing::Gt(0U), testing::Le(4U))));
    // Closing these ends the requests that hold them, and with the listener closed the waiting
    // ones are refused. So all 40 are answered soon, though none succeeds.
    for (const int connection : connections) close(connection);
    close(listener);

    EXPECT_TRUE(http.waitForAnswers(20));
    http.poll();
    EXPECT_EQ(answers.size(), kRequests);
}

TEST_F(HttpClient, ASlowRequestHoldsUpNoOtherAndARetryWaitsForTheNextPoll) {
    send({base + "/stall"});
    // The callback sends again from inside poll, as a caller that retries would. If the same poll
    // also delivered that answer, a request that keeps failing could hold it forever.
    http.send({""}, [this](const HttpResponse&) { send({""}); });
    // Not all answers are in, because the stalled request is still out, but the failed one is
    // ready to be delivered.
    EXPECT_FALSE(http.waitForAnswers(0.02));
    http.poll();
    // The first poll ran the callback that sends again, which records nothing; the second delivers
    // the retry's answer.
    EXPECT_EQ(answers.size(), 0U);
    http.poll();
    EXPECT_EQ(answers.size(), 1U);
    // What remains is the stalled request, which the fixture's destructor lets go.
    EXPECT_EQ(http.pendingCount(), 1U);
}

}  // namespace
