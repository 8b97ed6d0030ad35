// Which missions a day can bring.
#include <set>
#include <string>

#include "Classes/economy/DailyMissionKinds.h"
#include "Classes/state/DailyEvents.h"
#include "tests/support/BareTest.h"

namespace quorvel {
namespace {

using testing::Contains;
using testing::Not;
using testing::SizeIs;

struct MissionDraw : testing_support::BareTest {};

TEST_F(MissionDraw, NoDayBringsAMissionThatNothingCounts) {
    std::set<std::string> drawn;
    // The set gathers the texts drawn over 120 days, enough for every kind that can come up to do
    // so.
    for (int day = 1; day <= 120; ++day) {
        setClock(2027, 1, day);  // timegm carries the day over into the months that follow.
        DailyEvents& events = DailyEvents::getInstance();
        // Drawn after the clock has moved, so that each pass stands for a new day.
        events.initDailyMission();
        for (int slot = 0; slot < events.getTotalMissionDaily(); ++slot) {
            drawn.insert(DailyMissionKind::of(events.getMissionAtIndex(slot)).text);
        }
    }
    EXPECT_THAT(drawn, Not(Contains("send 5 invites (facebook)")));
    EXPECT_THAT(drawn, Not(Contains("send live to 5 friend (facebook)")));
    // The two kinds named above are the whole difference, so a third one that never came up would
    // fail the count.
    EXPECT_THAT(drawn, SizeIs(DailyEvents::kMissionKinds - 2)) << "every other kind comes up";
}

}  // namespace
}  // namespace quorvel
