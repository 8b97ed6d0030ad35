// A player's hands and eyes, for the game that is running in this process on a stepped clock.
//
// Touches are real: they go through the dispatcher, and get whatever lies on top. A verb that cannot be carried out
// reports why, and returns false. quorvel-drive and the tests' fixture are both a Driver.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "Classes/board/BoardTypes.h"
#include "engine/scene/Node.h"

namespace quorvel {

class Bot;
class Level;

class Driver {
public:
    virtual ~Driver() = default;

    /// Carries out one line of a script, printing to `out`. Blank lines and those that begin with # do nothing.
    bool command(const std::string& line, std::ostream& out);
    /// The forms of one verb, or of them all.
    static std::string usage(std::string_view verb = {});

    /// One frame, after the answers that servers on this machine still owe.
    virtual void step();
    void wait(float seconds);
    bool waitUntil(const std::function<bool()>& condition, float mostSeconds = 30,
                   std::string_view what = "a condition");
    /// Until a node of that name is on show, and no scene is changing.
    bool waitFor(std::string_view path, float mostSeconds = 30);

    /// The topmost visible node of that name; in "parent/child" the parent is any ancestor. Null when there is none.
    template <class T = engine::Node>
    T* find(std::string_view path) const {
        return dynamic_cast<T*>(topmost(path));
    }
    bool isShown(std::string_view path) const { return topmost(path) != nullptr; }
    /// Of the label that find() gives.
    std::string text(std::string_view path);
    /// Whether some visible label holds these words.
    bool showsText(std::string_view words) const;
    std::string tree() const;

    /// Each takes a frame or a few.
    bool tap(std::string_view path);
    bool tap(const engine::Node& node);
    void tap(engine::Vec2 point);
    /// The finger rests before it lifts, so nothing is flung.
    void drag(engine::Vec2 from, engine::Vec2 to);
    void key(engine::Key key);
    void type(std::string_view text);

    /// Each takes no frame.
    static void spendInBackground(int seconds);
    bool restart(bool offline);

    /// Shows a layout file on top of the scene, in the middle of the screen, and plays its "in" if it has one.
    bool showLayout(const std::string& path);
    bool shot(const std::string& file);

    // Playing a level (DriverLevel.cpp). A turn is over when the board takes input again, or the level has ended and
    // its bonus time with it.

    /// Locked or not, and without the dialog before it. Waits until the board takes input.
    bool enterLevel(int number);
    bool enterLevel(const engine::RefPtr<Level>& level, const std::vector<std::string>& boosterNames = {});
    enum class TurnEnd { BeforeBonus, AfterBonus };
    bool waitForTurn(TurnEnd end = TurnEnd::AfterBonus);
    /// Where the middle of a cell is on the screen.
    static engine::Vec2 pointOf(Cell cell);
    /// A drag that takes no time.
    static void flick(engine::Vec2 from, engine::Vec2 to);
    /// Each drags, and waits until the turn is over.
    bool swapPieces(Cell from, Cell to);
    bool useItem(std::string_view name, Cell cell = {0, 0});
    /// One line: level, score, moves, seconds, ended, and the map's rows of pieces from the bottom.
    std::string boardJson();

    /// One move of the bot's, or one step of a tutorial.
    bool playTurn(Bot& bot, TurnEnd end = TurnEnd::AfterBonus);
    /// Until the level is decided; the controller's phase() says how.
    bool playOut(Bot& bot);
    /// Until a dialog has ended the level.
    bool autoplay(std::uint64_t seed = 0);

protected:
    virtual void reportFailure(const std::string& why) = 0;
    bool fail(const std::string& why);

private:
    engine::Node* topmost(std::string_view path) const;

    std::size_t unanswered_ = 0;
    int failures_ = 0;
};

}  // namespace quorvel
