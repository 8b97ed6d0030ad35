// The map's popup for a comeback, lunch or dinner bonus. Claiming is the only way to close it: the map's back key
// leaves it open.
#pragma once

#include "Classes/economy/ShopDialog.h"

namespace quorvel {

struct Meal;

class LayerBonus : public ShopDialog {
public:
    static constexpr char kName[] = "LayerBonus";

    /// Whether a bonus is due. It leaves what it found for create(). A comeback stays due until it has been claimed.
    static bool isRewared();
    /// Null when no bonus is due. A comeback goes before a meal.
    static engine::RefPtr<LayerBonus> create();
    bool init();

    void setDes(std::string text) { setText("board/lb_des", std::move(text)); }
    void setRib(std::string text) { setText("board/lb_rib", std::move(text)); }
    void setCoin(int coins);

private:
    void buyBtnCallback();
    void closeBtnCallBack() { close(); }

    int coins_ = 0;
    const Meal* meal_ = nullptr;  ///< Null for a comeback.
    int offeredOn_ = 0;           ///< The local date on which the bonus was offered.
};

}  // namespace quorvel
