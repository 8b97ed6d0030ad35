// A line "entry KEY TEXT" is stored packed, as somebody who edits the saved game would store it, and a line
// "raw KEY TEXT" as it stands. The whole input is unpacked too.
#include "Classes/economy/LayerDailyMission.h"
#include "Classes/state/DailyEvents.h"
#include "Classes/state/GameServerRequest.h"
#include "Classes/state/SaveLoadData.h"
#include "Targets.h"
#include "engine/io/Store.h"
#include "engine/ui/ScrollView.h"
#include "tavix/Classes/TxGame.h"
#include "tavix/Classes/TxUtils.h"

using namespace engine;

namespace quorvel::fuzz {
namespace {

void unpack(std::string_view input) {
    TxUtils::deCompress(input);
    TxUtils::zLib_decompress_string(input);
    require(TxUtils::deCompress(TxUtils::compress(input)) == input, "a packed text does not come back");
}

void store(const std::string& line, bool packed) {
    const std::size_t blank = line.find(' ');
    const std::string text = line.substr(blank + 1);
    Store::getInstance().setString(line.substr(0, blank), packed ? TxUtils::compress(text) : text);
}

}  // namespace

void packedValues(Rig& rig, std::string_view input) {
    unpack(input);
    const Lines lines(input);
    // The day's counters are cleared when the day's missions are drawn.
    DailyEvents::getInstance();
    GameServerRequest::destroyInstance();
    for (const std::string& line : lines.all("entry")) store(line, true);
    for (const std::string& line : lines.all("raw")) store(line, false);
    stored::kHighestLevelWon.save(Rig::kLevel);

    // The server is out of reach, so this falls back on the last answer.
    TxGame::getInstance().requestData();
    GameServerRequest::getInstance().saveFriendInvited({"1001"});
    if (lines.first("map")) rig.showMap();
    if (lines.first("level")) {
        rig.openMission();
        rig.press("playBtn");
        rig.winLevel();
        rig.press("nextBtn");
    }
    rig.show(LayerDailyMission::create());
    if (const Node* row = rig.find<ListView>("listView")->item(1)) rig.tap(*row->find("btnOk"));

    // An entry that was edited may say anything, a negative balance too, so long as the game survives it.
    Store::getInstance().clear();
}

}  // namespace quorvel::fuzz
