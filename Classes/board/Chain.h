// Pieces that are removed together, the cells that their removal damaged, and the points it earns.
//
// No piece or cell is in a chain twice. The first piece of a Row or Column chain is a marker: it only says where the
// blast starts, is not on the board and has no picture.
#pragma once

#include "Classes/board/BoardTypes.h"

namespace quorvel {

enum class ChainType {
    None,
    All,           ///< Every piece of one colour.
    Horizontal,    ///< A run along a row.
    Column,        ///< A column blast.
    Vertical,      ///< A run along a column, or the one piece that an item sets off.
    Row,           ///< A row blast.
    LShape,        ///< Two runs of at most four that share a piece.
    Around,        ///< A 3 by 3 blast.
    Consumed,      ///< Pieces taken without score.
    BlockFalling,  ///< Bricks broken by a run beside them.
};

class Chain : public engine::Ref {
public:
    static engine::RefPtr<Chain> create(ChainType type = ChainType::None, const JewelList& jewels = {});

    ChainType getChainType() const { return chainType_; }
    void setChainType(ChainType type) { chainType_ = type; }
    /// A run of matching pieces.
    bool isMatch() const;
    /// An effect chain: one of any type that is not a match.
    bool isChainNormal() const { return chainType_ != ChainType::None && !isMatch(); }
    bool hasMarker() const { return chainType_ == ChainType::Row || chainType_ == ChainType::Column; }

    const JewelList& getJewels() const { return jewels_; }
    void addJewel(const engine::RefPtr<Jewel>& jewel) { addOnce(jewels_, jewel); }
    void addJewels(const JewelList& jewels);
    void removeJewel(engine::RefPtr<Jewel> jewel) { std::erase(jewels_, jewel); }
    void removeJewels(JewelList jewels);

    /// A copy, so that a caller can take cells out as it goes through them.
    TileList getTiles() const { return tiles_; }
    void addTile(const engine::RefPtr<Tile1>& tile) { addOnce(tiles_, tile); }
    void addTiles(const TileList& tiles);
    void removeTile(engine::RefPtr<Tile1> tile) { std::erase(tiles_, tile); }

    int getScore() const { return score_; }
    void setScore(int score) { score_ = score; }

private:
    ChainType chainType_ = ChainType::None;
    JewelList jewels_;
    TileList tiles_;
    int score_ = 0;
};

}  // namespace quorvel
