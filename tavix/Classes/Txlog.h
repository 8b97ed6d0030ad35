// The game's diagnostics, which go to the host's log while Config::SHOW_LOG is set. Formats are printf's, and a line
// is cut at 16384 bytes. No key, secret or address of a service belongs in one.
#pragma once

namespace quorvel {

class Txlog {
public:
    [[gnu::format(printf, 1, 2)]] static void d(const char* format, ...);
    [[gnu::format(printf, 1, 2)]] static void e(const char* format, ...);
    [[gnu::format(printf, 1, 2)]] static void v(const char* format, ...);
    [[gnu::format(printf, 1, 2)]] static void i(const char* format, ...);
    [[gnu::format(printf, 1, 2)]] static void w(const char* format, ...);

    static void setEnabled(bool enabled);
};

}  // namespace quorvel
