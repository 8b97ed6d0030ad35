#include "engine/core/Log.h"

#include <gmock/gmock.h>

#include "tests/support/FaultWatch.h"

using namespace engine;
using testing::ElementsAre;

namespace {

// A name from a server could otherwise retitle the player's terminal, recolour it or rewrite the lines above.
TEST(TheLog, ShowsNoByteThatATerminalWouldObey) {
    testing_support::FaultWatch watch;
    logInfo("i: load \x1b]0;owned\x07\x1b[31mred\x1b[0m.png completed");
    logInfo(std::string("tab\tnew\nline\rnul\0del\x7f \xc3\xa9 \\x1b", 29));
    logFault("promotions/\x1b[2J.png", "cannot be read\n");
    // The same commands in their 8-bit forms, as UTF-8, beside letters whose bytes look like them.
    logInfo(
        "i: load \xc2\x9d"
        "0;owned\xc2\x9c\xc2\x9b"
        "31mred\xc2\x85.png \xc4\x9b\xc2\xa0\xc2\xc2\x80");
    EXPECT_THAT(watch.lines(), ElementsAre(R"(i: load \x1b]0;owned\x07\x1b[31mred\x1b[0m.png completed)",
                                           "tab\\x09new\\x0aline\\x0dnul\\x00del\\x7f \xc3\xa9 \\x1b",
                                           R"(i: load \xc2\x9d0;owned\xc2\x9c\xc2\x9b31mred\xc2\x85.png )"
                                           "\xc4\x9b\xc2\xa0\xc2\\xc2\\x80"));
    EXPECT_THAT(watch.takeFaults(), ElementsAre(R"(promotions/\x1b[2J.png: cannot be read\x0a)"));
}

}  // namespace
