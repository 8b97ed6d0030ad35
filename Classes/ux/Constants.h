// The fixed texts and numbers that more than one part of the game must agree on.
#pragma once

namespace quorvel {

inline constexpr int kLevelCount = 250;
inline constexpr int kMaxStars = 3;

// A piece's key in the effects catalogue is its picture name and one of these.
inline constexpr char JEWEL_FRAME_NORMAL[] = "normal";
inline constexpr char JEWEL_FRAME_HIGHLIGHTED[] = "Highlighted";
inline constexpr char JEWEL_FRAME_COLUMN[] = "column";
inline constexpr char JEWEL_FRAME_ROW[] = "row";
inline constexpr char JEWEL_FRAME_AROUND[] = "around";
inline constexpr char JEWEL_FRAME_BOMB[] = "bomb";

// Analytics.
inline constexpr char GA_CURRENCY_COIN[] = "Coin";
inline constexpr char GA_CURRENCY_USD[] = "USD";
inline constexpr char GA_CART_SHOP[] = "Shop";
inline constexpr char GA_ITEM_TYPE_COIN_PACK[] = "CoinPack";
inline constexpr char GA_ITEM_TYPE_ITEM_PACK[] = "ItemPack";
inline constexpr char GA_ITEM_TYPE_BOOST_PACK[] = "BoostPack";
inline constexpr char GA_ITEM_OUT_OF_MOVE[] = "OutOfMove";
inline constexpr char GA_ITEM_COIN_PACK_1[] = "CoinPack1";
inline constexpr char GA_ITEM_COIN_PACK_2[] = "CoinPack2";
inline constexpr char GA_ITEM_COIN_PACK_3[] = "CoinPack3";
inline constexpr char GA_ITEM_COIN_PACK_4[] = "CoinPack4";
inline constexpr char GA_ITEM_COIN_PACK_5[] = "CoinPack5";
inline constexpr char GA_ITEM_BOOST_MOVE[] = "BoostMove";
inline constexpr char GA_ITEM_BOOST_TIME[] = "BoostTime";
inline constexpr char GA_ITEM_BOOST_BOMB[] = "BoostBomb";
inline constexpr char GA_ITEM_BOOST_ALL[] = "BoostAll";
inline constexpr char GA_ITEM_ROW[] = "ItemRow";
inline constexpr char GA_ITEM_COLUMN[] = "ItemColumn";
inline constexpr char GA_ITEM_COLUMN_ROW[] = "ItemCR";
inline constexpr char GA_ITEM_REFRESH[] = "ItemRefresh";
inline constexpr char GA_ITEM_BREAK[] = "ItemBreak";

// The keys of a billing answer.
inline constexpr char BILLING_KEY_SKU[] = "sku";
inline constexpr char BILLING_KEY_EXTRA_DATA[] = "extraData";
inline constexpr char BILLING_KEY_CONSUME[] = "consume";
inline constexpr char BILLING_KEY_RESULT[] = "result";

// The game server's protocol.
inline constexpr char SERVER_API_KEY[] = "api_key=";
inline constexpr char SERVER_TYPE[] = "type=";
inline constexpr char SERVER_PATH_MEMBER[] = "member/?";
inline constexpr char SERVER_PATH_COMPLETE[] = "complete/?";
inline constexpr char SERVER_TYPE_GET[] = "get";
inline constexpr char SERVER_TYPE_APPEND[] = "append";
inline constexpr char SERVER_TYPE_UPDATE[] = "update";
inline constexpr char SERVER_KEY_MULTY[] = "multy";
inline constexpr char SERVER_KEY_ID[] = "id";
inline constexpr char SERVER_KEY_FBID[] = "fbid";
inline constexpr char SERVER_KEY_NAME[] = "name";
inline constexpr char SERVER_ID_ALL[] = "all";
inline constexpr char SERVER_KEY_NUMBER[] = "number";
inline constexpr char SERVER_KEY_STAR[] = "star";
inline constexpr char SERVER_KEY_SCORE[] = "score";
inline constexpr char SERVER_KEY_LEVEL[] = "level";
inline constexpr char SERVER_KEY_COIN[] = "coin";
inline constexpr char SERVER_KEY_LEVEL_LIST[] = "level[]";

/// The tags of dialogs on the running scene. The board, the clock, the item bar and the back key look for them.
struct SceneOverlayTag {
    enum : int {
        Mission = 1111,
        ItemShop = Mission,  ///< The same tag, so that the shop holds up the level as the mission dialog does.
        Pause = 1112,
        Loss = 1113,  ///< The game-over dialog and both continue offers.
        Win = 1114,
        CoinShop = 1116,
        PackOffer = 1213,
    };
};

/// The ids of the catalogue's items. They are part of stored keys.
struct BoosterItemIds {
    enum : int { Breaker = 1, Refresh, BlastColumn, BlastRow, MagicBomb, Moves, Seconds, BigBomb, MagicAll };
};

// The catalogue's names for them.
inline constexpr char ITEM_NAME_BREAKER[] = "Breaker";
inline constexpr char ITEM_NAME_REFRESH[] = "Refresh";
inline constexpr char ITEM_NAME_BLAST_COLUMN[] = "blast_Col";
inline constexpr char ITEM_NAME_BLAST_ROW[] = "blast_Row";
inline constexpr char ITEM_NAME_MAGIC_BOMB[] = "Magic Bomb";
inline constexpr char ITEM_NAME_MOVES[] = "+5 Moves";
inline constexpr char ITEM_NAME_SECONDS[] = "+30 Seconds";
inline constexpr char ITEM_NAME_BIG_BOMB[] = "Big bom";
inline constexpr char ITEM_NAME_MAGIC_ALL[] = "Magic All";

// Item ids that belong to no item: their "amounts" mirror other values.
inline constexpr int ITEM_SLOT_FRIENDS_INVITED = 16;
inline constexpr int ITEM_SLOT_SIGN_IN_DAY = 17;
inline constexpr int ITEM_SLOT_ADS_REMOVED = 18;
inline constexpr int ITEM_SLOT_MAX_LIVES = 19;

}  // namespace quorvel
