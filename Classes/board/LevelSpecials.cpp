// Special pieces: how they come about, what they reach, and what two of them do together.
#include "Classes/board/LevelScans.h"
#include "Classes/state/SaveLoadData.h"

using namespace engine;

namespace quorvel {
namespace {

// The centre comes first, then the four sides, then the corners; getAllTileAround returns its
// tiles in this order.
constexpr std::array<Cell, 9> kAroundSteps{
    {{0, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};

bool isBlastable(const Jewel& jewel) {
    return !jewel.is(JewelGroup::Collect);
}

// The shape is asked before the length, so an L-shaped run earns Around however long it is. A
// horizontal run earns a Column piece and a vertical one a Row piece, so the blast crosses the run
// that made it.
JewelGroup groupEarnedBy(const Chain& run) {
    if (run.getChainType() == ChainType::LShape) return JewelGroup::Around;
    if (std::ssize(run.getJewels()) > kLongestBlasterRun) return JewelGroup::All;
    return run.getChainType() == ChainType::Horizontal ? JewelGroup::Column : JewelGroup::Row;
}

RefPtr<Chain> blast(ChainType type, const JewelList& first, const JewelList& reached) {
    auto chain = Chain::create(type, first);
    chain->addJewels(reached);
    return chain;
}

// A new piece that only carries a cell. It is never put into the grid, so a search of the board
// does not find it.
RefPtr<Jewel> markerAt(Cell cell) {
    auto marker = Jewel::create();
    marker->setCell(cell);
    return marker;
}

}  // namespace

JewelList Level::jewelsAtRow(int row) const {
    return jewelsByRow(row, row + 1, isBlastable);
}

JewelList Level::jewelsAtColumn(int column) const {
    return windowJewelsByColumn([=](const Jewel& jewel) { return jewel.getColumn() == column && isBlastable(jewel); });
}

JewelList Level::jewelsAtAroundCoord(int column, int row) const {
    JewelList jewels;
    for (const auto& tile : getAllTileAround(column, row)) {
        Jewel* jewel = jewelAt(tile->getCell());
        if (jewel && isBlastable(*jewel)) jewels.emplace_back(jewel);
    }
    return jewels;
}

JewelList Level::jewelsWithTypeId(int type) const {
    return windowJewelsByColumn([=](const Jewel& jewel) { return jewel.getJewelType() == type && isBlastable(jewel); });
}

TileList Level::getAllTileRow(int row) const {
    TileList tiles;
    for (int column = 0; column < numColumns_; ++column) addOnce(tiles, tileAtCoord(column, row));
    return tiles;
}

TileList Level::getAllTileColumn(int column) const {
    TileList tiles;
    for (int row = startNumRows_; row < endNumRows_; ++row) addOnce(tiles, tileAtCoord(column, row));
    return tiles;
}

// Includes the centre tile. In the window's bottom row the three steps downwards fall away, which
// leaves six tiles at most.
TileList Level::getAllTileAround(int column, int row) const {
    TileList tiles;
    for (const Cell step : kAroundSteps) {
        const Cell cell = Cell{column, row} + step;
        if (isInWindow(cell)) addOnce(tiles, tileAt(cell));
    }
    return tiles;
}

// Has to run after the chains' pieces have left the grid, because a special needs an emptied cell.
// It takes the first such cell in the run's own order, and a run with none earns nothing. The
// chain still holds the removed piece, which is where the special's colour comes from.
JewelList Level::createSpecialJewels(const ChainList& chains) {
    // A cell that still holds a piece has just lost its cage, or has been taken by the special of another run.
    const auto isEmptied = [this](const auto& jewel) {
        return isUncagedCell(jewel->getCell()) && !jewelAt(jewel->getCell());
    };

    JewelList specials;
    for (const auto& chain : chains) {
        const JewelList& run = chain->getJewels();
        if (!chain->isMatch() || std::ssize(run) <= kShortestRun) continue;
        const auto site = std::ranges::find_if(run, isEmptied);
        if (site == run.end()) continue;

        const JewelGroup group = groupEarnedBy(*chain);
        const int type = group == JewelGroup::All ? kColourAllType : (*site)->getJewelType();
        specials.emplace_back(createJewelAtCoord((*site)->getColumn(), (*site)->getRow(), type, group));
    }
    return specials;
}

// Follows the chain reaction breadth first. The queue takes each special once, so two that reach
// each other do not go round for ever: a Row piece that hits a Column piece gives one row blast
// and one column blast, although the second reaches the Row piece again.
ChainList Level::removeSpecialJewel(const ChainList& chains) {
    JewelList queue;
    const auto queueSpecialsOf = [&](const Chain& chain) {
        for (const auto& jewel : chain.getJewels()) {
            if (jewel->isSpecial() && !isCaged(jewel->getCell())) addOnce(queue, jewel);
        }
    };
    for (const auto& chain : chains) queueSpecialsOf(*chain);

    ChainList blasts;
    // Goes by index because queueSpecialsOf lengthens the queue inside the loop, which could
    // invalidate iterators.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        Jewel& special = *queue[next];
        const Chain& reached = *blasts.emplace_back(blastOf(special));
        // An All piece clears by colour, so one that is hit takes the colour of the special that
        // hit it. This has to happen before its own turn in the queue, where blastOf reads the
        // type.
        for (const auto& jewel : reached.getJewels()) {
            // A caged one stays on the board, and so must stay colourless.
            if (jewel->is(JewelGroup::All) && !isCaged(jewel->getCell())) jewel->setJewelType(special.getJewelType());
        }
        queueSpecialsOf(reached);
    }
    return blasts;
}

RefPtr<Chain> Level::blastOf(Jewel& special) {
    const Cell cell = special.getCell();
    switch (special.getJewelGroup()) {
        case JewelGroup::Column:
            return blast(ChainType::Column, {markerAt(cell), &special}, jewelsAtColumn(cell.column));
        case JewelGroup::Row: return blast(ChainType::Row, {markerAt(cell), &special}, jewelsAtRow(cell.row));
        case JewelGroup::Around:
            return blast(ChainType::Around, {&special}, jewelsAtAroundCoord(cell.column, cell.row));
        default: break;
    }
    // Column, Row and Around have returned by now, so what is left clears every blastable piece of
    // its present colour in the window.
    countColourAll(1);
    return blast(ChainType::All, {&special}, jewelsWithTypeId(special.getJewelType()));
}

// removeSpecialJewel has finished before the first chain is appended and has already followed the
// reactions, so the new chains need no second pass.
ChainList Level::withBlasts(ChainList chains) {
    for (auto& chain : removeSpecialJewel(chains)) chains.push_back(std::move(chain));
    return chains;
}

void Level::countColourAll(int firings) const {
    // A dry run only asks what would happen, so it must not add to the player's saved count.
    if (!dryRun_) SaveLoadData::getInstance().addDaily(daily::kRainbowFruit, firings);
}

// The combination takes the place of the two pieces' own blasts. A caged piece under an item is not used up.
void Level::turnPlain(const Swap& swap) const {
    for (Jewel* jewel : {swap.getJewelA(), swap.getJewelB()}) {
        if (!isCaged(jewel->getCell())) jewel->setJewelGroup(JewelGroup::Normal);
    }
}

ChainList Level::removeMatchForSwap(const Swap& swap) {
    switch (swap.combination()) {
        case Combination::AllAll: return removeMatchJewel_All_All(swap);
        case Combination::AllOther: return removeMatchJewel_All_Other(swap);
        case Combination::TwoLines: return removeMatchJewel_Hori_Vert(swap);
        case Combination::AroundOther: return removeMatchJewel_Around_HoriOrVert(swap);
        case Combination::None: break;
    }
    return removeMatchNornal(swap);
}

// The two pieces are made Normal before the scan. The chains do not go through withBlasts, so this
// combination sets off no other special.
ChainList Level::removeMatchJewel_All_All(const Swap& swap) {
    turnPlain(swap);
    countColourAll(2);
    const JewelList plain = windowJewelsByColumn([](const Jewel& jewel) { return jewel.isPlain(); });
    return {blast(ChainType::All, {swap.getJewelA(), swap.getJewelB()}, plain)};
}

ChainList Level::removeMatchJewel_All_Other(const Swap& swap) {
    countColourAll(1);
    const bool touchedColourAll = swap.getJewelB()->is(JewelGroup::All);
    Jewel* colourAll = touchedColourAll ? swap.getJewelB() : swap.getJewelA();
    Jewel* other = touchedColourAll ? swap.getJewelA() : swap.getJewelB();
    // Its effect is the All chain built below, so it must not be found as a special and fire again
    // in withBlasts.
    colourAll->setJewelGroup(JewelGroup::Normal);

    const JewelList sameColour = jewelsWithTypeId(other->getJewelType());
    auto converted = Chain::create(ChainType::Consumed);
    // A blaster passes its group on to the Normal pieces of its colour, and withBlasts then fires
    // them. Beside a Row piece of colour 3 with five Normal pieces of that colour, one of them
    // under a cage picture, four are converted. Normal and Bomb pieces convert nothing, and the
    // Consumed chain stays empty.
    if (!other->is(JewelGroup::Normal) && !other->is(JewelGroup::Bomb)) {
        for (const auto& jewel : sameColour) {
            if (!jewel->is(JewelGroup::Normal) || hasCagePicture(jewel->getCell())) continue;
            jewel->setJewelGroup(other->getJewelGroup());
            converted->addJewel(jewel);
        }
    }
    return withBlasts({converted, blast(ChainType::All, {colourAll, other}, sameColour)});
}

// The Row chain carries the column's pieces and the Column chain the row's, which decides how the cap splits the score.
ChainList Level::removeMatchJewel_Hori_Vert(const Swap& swap) {
    turnPlain(swap);
    const Cell centre = swap.getJewelB()->getCell();
    return withBlasts({blast(ChainType::Row, {markerAt(centre), swap.getJewelA()}, jewelsAtColumn(centre.column)),
                       blast(ChainType::Column, {markerAt(centre), swap.getJewelB()}, jewelsAtRow(centre.row))});
}

// Clears up to three columns and three rows centred on piece B. With B in column 0, the column to
// the left is off the map, which leaves two columns and up to three rows.
ChainList Level::removeMatchJewel_Around_HoriOrVert(const Swap& swap) {
    turnPlain(swap);
    const Cell centre = swap.getJewelB()->getCell();
    ChainList chains{Chain::create(ChainType::Consumed, {swap.getJewelB(), swap.getJewelA()})};
    for (const int offset : {-1, 0, 1}) {
        const Cell beside = centre + Cell{offset, 0};
        const Cell above = centre + Cell{0, offset};
        if (isOnMap(beside)) {
            chains.push_back(blast(ChainType::Column, {markerAt(beside)}, jewelsAtColumn(beside.column)));
        }
        // Rows need the window test here, as jewelsAtRow reads whatever row it is given.
        // jewelsAtColumn keeps to the window by itself.
        if (isInWindow(above)) chains.push_back(blast(ChainType::Row, {markerAt(above)}, jewelsAtRow(above.row)));
    }
    return withBlasts(std::move(chains));
}

// Sets off at most one special in each row, the leftmost that can fire. Others in that row go off
// only if a blast reaches them, and otherwise stay for another call. An empty result means that no
// special in the window can fire.
ChainList Level::matchRemoveWinGame() {
    const auto canFire = [this](const Jewel& jewel) {
        return jewel.isJewel() && jewel.isSpecial() && isUncagedCell(jewel.getCell());
    };

    JewelList taken;
    for (int row = startNumRows_; row < endNumRows_; ++row) {
        const JewelList specials = jewelsByRow(row, row + 1, canFire);
        if (specials.empty()) continue;
        // An All piece has no colour of its own to clear, so it is given one before it fires.
        if (specials.front()->is(JewelGroup::All)) specials.front()->setJewelType(randomJewelType());
        taken.push_back(specials.front());
    }
    if (taken.empty()) return {};
    return withBlasts({Chain::create(ChainType::Consumed, taken)});
}

// Runs a removal rule and then puts back each piece's type and group. Nothing else is undone, so
// the rule must not move, add or remove pieces. The returned chains point to the real pieces,
// which by then show their old types and groups again. Calls must not be nested, since the inner
// one would clear dryRun_ for the outer.
ChainList Level::dryRun(const std::function<ChainList()>& rule) {
    struct Before {
        RefPtr<Jewel> jewel;
        int type;
        JewelGroup group;
    };
    std::vector<Before> pieces;
    for (const auto& jewel : getAllJewels()) pieces.push_back({jewel, jewel->getJewelType(), jewel->getJewelGroup()});

    dryRun_ = true;
    ChainList chains = rule();
    dryRun_ = false;

    for (const auto& [jewel, type, group] : pieces) {
        jewel->setJewelType(type);
        jewel->setJewelGroup(group);
    }
    return chains;
}

}  // namespace quorvel
