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
    EXPECT_THAT(watch.lines(), ElementsAre(R"(i: load \x1b]0;owned\x07\x1b[31mred\x1b[0m.png completed)",
                                           "tab\\x09new\\x0aline\\x0dnul\\x00del\\x7f \xc3\xa9 \\x1b"));
    EXPECT_THAT(watch.takeFaults(), ElementsAre(R"(promotions/\x1b[2J.png: cannot be read\x0a)"));
}

}  // namespace
