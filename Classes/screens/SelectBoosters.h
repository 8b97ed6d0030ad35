// The booster buttons of the dialog before a level, in rows of three, and the tutorial that introduces a booster.
//
// Choosing costs nothing: the turn controller spends the chosen boosters when the level starts.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Widget;
}

namespace quorvel {

class Level;
struct StoreItem;
class TutorialBoosters;

class SelectBoosters : public engine::Node {
public:
    using Boosters = std::vector<engine::RefPtr<StoreItem>>;

    static engine::RefPtr<SelectBoosters> create();

    void setlevel(const Level* level) { level_ = level; }
    /// Builds the buttons for that level. False when a layout cannot be loaded.
    bool loadResource();
    /// Shows an unlocked booster as not chosen, with the amount that the player has now.
    void setupButtonItem(engine::Node* button, const StoreItem& item);
    void itemCallback(engine::Node& button);
    /// Makes the choice final: no tap is taken any more, and a tutorial that has yet to appear does not.
    void lock();

    /// In the order they were chosen.
    Boosters getBoosters() const { return chosen_; }
    TutorialBoosters* getTutBoosters() const { return tutorial_; }

private:
    Boosters offeredBoosters() const;
    bool setUpTutorial(const Boosters& offered);
    void addButton(engine::Node& row, const engine::RefPtr<engine::Widget>& button, const StoreItem& item);
    bool isTaught(const StoreItem& item) const;
    int available(const StoreItem& item) const;

    const Level* level_ = nullptr;
    Boosters chosen_;
    TutorialBoosters* tutorial_ = nullptr;
    bool locked_ = false;
};

}  // namespace quorvel
