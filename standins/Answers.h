// How the stand-ins answer: once, in the next frame and truthfully, unless a test has asked for something worse.
#pragma once

#include <functional>
#include <map>
#include <string_view>
#include <utility>

namespace standins {

enum class Service {
    // Over HTTP, whichever server is named. A failed one never reaches the server.
    LevelResults,
    UserRecords,
    Configuration,
    Pictures,
    Probe,
    // The social kit.
    Login,
    Friends,
    Graph,
    Share,
    // The billing kit.
    BillingStart,
    ProductList,
    Purchase,
    // The host, over the message bridge.
    Video,
    OtherMessages,
};

/// As a script writes them.
inline constexpr std::pair<std::string_view, Service> kServiceNames[] = {
    {"results", Service::LevelResults},
    {"records", Service::UserRecords},
    {"configuration", Service::Configuration},
    {"pictures", Service::Pictures},
    {"probe", Service::Probe},
    {"login", Service::Login},
    {"friends", Service::Friends},
    {"graph", Service::Graph},
    {"share", Service::Share},
    {"billing", Service::BillingStart},
    {"products", Service::ProductList},
    {"purchase", Service::Purchase},
    {"video", Service::Video},
    {"messages", Service::OtherMessages},
};

struct Manner {
    float delay = 0;
    int times = 1;
    bool fails = false;

    static Manner late(float seconds) { return {.delay = seconds}; }
    static Manner twice() { return {.times = 2}; }
    static Manner failing() { return {.fails = true}; }
    static Manner never() { return {.times = 0}; }
};

class Answers {
public:
    /// Holds for what is asked from now on. `{}` is the usual manner.
    void set(Service service, Manner manner) { manners_[service] = manner; }
    Manner mannerOf(Service service) const;

    void give(Service service, const std::function<void(bool ok)>& answer) const;

private:
    std::map<Service, Manner> manners_;
};

}  // namespace standins
