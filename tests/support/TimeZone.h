// Runs a test in a time zone of its own, and puts the one before back at the end.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace quorvel {

class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* before = std::getenv("TZ")) before_ = before;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (before_) {
            setenv("TZ", before_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

    /// A moment given in UTC.
    static std::time_t utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        std::tm time{second, minute, hour, day, month - 1, year - 1900};
        return timegm(&time);
    }

private:
    std::optional<std::string> before_;
};

}  // namespace quorvel
