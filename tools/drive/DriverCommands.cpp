// The verbs of a script, as text.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "Classes/state/Stored.h"
#include "engine/core/Clock.h"
#include "engine/io/Store.h"
#include "engine/scene/Stage.h"
#include "standins/StandIns.h"
#include "tools/drive/Driver.h"
#include "tools/drive/HeadlessGame.h"

using namespace engine;

namespace quorvel {
namespace {

/// What follows the verb on a line.
class Arguments {
public:
    // The text is kept beside the split words because from() must give back a tail with its own
    // blanks, which the words alone have lost.
    explicit Arguments(std::string text) : text_(std::move(text)) {
        std::istringstream stream(text_);
        for (std::string word; stream >> word;) words_.push_back(word);
    }

    /// Each letter of a shape stands for a word: n a number, i a whole number, w any word. A last * stands for whatever
    /// is left.
    bool fit(std::string_view shape) const {
        // The star comes off before counting, so "ww*" asks for at least two words and leaves any
        // others unchecked, while "ww" asks for exactly two.
        const bool open = shape.ends_with('*');
        shape.remove_suffix(open ? 1 : 0);
        // The count is checked before any word is read, since word() does no range check of its
        // own. A verb may therefore read the positions that its shape names without asking again.
        if (open ? words_.size() < shape.size() : words_.size() != shape.size()) return false;
        for (size_t i = 0; i < shape.size(); ++i) {
            // number() gives NAN for a word that is no number, and from_chars itself reads "inf"
            // and "nan", so the one test for a finite value turns all of these away.
            if (shape[i] == 'n' && !std::isfinite(number(i))) return false;
            if (shape[i] == 'i' && !parsed<int>(i)) return false;
        }
        return true;
    }

    // The index must lie within the words, which a successful fit() proves for each letter of its
    // shape. The getters below rest on the same rule.
    const std::string& word(size_t i) const { return words_[i]; }
    int whole(size_t i) const { return parsed<int>(i).value_or(0); }
    float number(size_t i) const { return parsed<float>(i).value_or(NAN); }
    Cell cell(size_t i) const { return {whole(i), whole(i + 1)}; }
    Vec2 point(size_t i) const { return {number(i), number(i + 1)}; }

    /// The line from word i on, with its blanks.
    std::string from(size_t i) const {
        if (i >= words_.size()) return {};
        size_t start = 0;
        // Each word is sought from the end of the one before it, because a word may occur inside
        // an earlier one. In "tap a a", from(2) passes "tap" to 3, finds the first "a" at 4 and
        // moves to 5, then takes the tail at 6; a search from the start would hit the "a" within
        // "tap".
        for (size_t k = 0; k < i; ++k) start = text_.find(words_[k], start) + words_[k].size();
        return text_.substr(text_.find(words_[i], start));
    }

private:
    template <class Number>
    std::optional<Number> parsed(size_t i) const {
        Number value{};
        const char* end = word(i).data() + word(i).size();
        const auto [stop, error] = std::from_chars(word(i).data(), end, value);
        // The whole word must be used up, so "12x" is no number and "1.5" is no whole one. The
        // error is tested as well, because a value too large for the type, such as 99999999999 for
        // an int, is still read to its end.
        return stop == end && error == std::errc() ? std::optional(value) : std::nullopt;
    }

    std::string text_;
    std::vector<std::string> words_;
};

// Holds references only, so it is good for the one run() that command() makes with it.
struct Call {
    Driver& driver;
    const Arguments& arguments;
    std::ostream& out;
};

/// Gives false for arguments that are wrong in a way that the shape cannot tell.
struct Verb {
    std::string_view name;
    std::string_view shape;
    std::string_view usage;
    std::function<bool(Call)> run;
};

// For verbs whose arguments cannot be wrong once the shape fits. The driver's own result is
// dropped here, as command() learns of a failure by comparing failures_ before and after.
template <class Function>
auto always(Function function) {
    return [function](Call call) {
        function(call);
        return true;
    };
}

// One form serves both meanings: a finite number is a time, and any other word is a node's name. A
// node whose name is a number thus cannot be awaited by this verb.
bool waitForTimeOrNode(Call call) {
    constexpr float kMostSeconds = 1e7F;
    if (!call.arguments.fit("n")) {
        // True even if the node never appears, for false would have command() complain about the
        // form of the line.
        call.driver.waitFor(call.arguments.word(0));
        return true;
    }
    const float seconds = call.arguments.number(0);
    // A negative or huge time is refused as a wrong argument, before any frame has passed.
    if (seconds < 0 || seconds > kMostSeconds) return false;
    call.driver.wait(seconds);
    return true;
}

/// Null when the table has no such name.
template <class T, size_t N>
const T* named(const std::pair<std::string_view, T> (&table)[N], std::string_view name) {
    // The result points into the caller's table, and is good only as long as that table is.
    const auto* entry = std::ranges::find(table, name, &std::pair<std::string_view, T>::first);
    return entry == std::end(table) ? nullptr : &entry->second;
}

bool pressKey(Call call) {
    constexpr std::pair<std::string_view, Key> kKeys[] = {
        {"back", Key::Back}, {"enter", Key::Enter}, {"backspace", Key::Backspace}};
    const Key* key = named(kKeys, call.arguments.word(0));
    if (key) call.driver.key(*key);
    return key != nullptr;
}

// Goes straight to the stage's input and steps no frame, so the parts of a touch can be spread
// over several lines with other verbs between them.
bool moveFinger(Call call) {
    constexpr std::pair<std::string_view, void (Input::*)(Vec2)> kMotions[] = {
        {"down", &Input::touchBegan}, {"move", &Input::touchMoved}, {"up", &Input::touchEnded}};
    const auto* motion = named(kMotions, call.arguments.word(0));
    if (motion) std::invoke(*motion, Stage::getInstance().input(), call.arguments.point(1));
    return motion != nullptr;
}

bool restart(Call call) {
    const std::string& network = call.arguments.word(0);
    // The shape takes any word, so the choice is checked here, before the running session is
    // touched.
    if (network != "online" && network != "offline") return false;
    call.driver.restart(network == "offline");
    return true;
}

bool setManner(Call call) {
    using standins::Manner;
    const std::pair<std::string_view, Manner> manners[] = {
        {"once", {}}, {"twice", Manner::twice()}, {"failing", Manner::failing()}, {"never", Manner::never()}};
    const standins::Service* service = named(standins::kServiceNames, call.arguments.word(0));
    const Manner* chosen = named(manners, call.arguments.word(1));
    if (!service || !chosen) return false;
    // A copy, since the table's entry is const and the delay comes from the line.
    Manner manner = *chosen;
    manner.delay = call.arguments.number(2);
    HeadlessGame::current().session().standIns().answers.set(*service, manner);
    return true;
}

// The kind decides how the value is read. For int and packed, fit() insists on three words with a
// whole number last, so "set k int 5 6" is refused; text takes the rest of the line with its
// blanks, and "set k text" stores an empty string.
bool setEntry(Call call) {
    const Arguments& arguments = call.arguments;
    const std::string& key = arguments.word(0);
    const std::string& kind = arguments.word(1);
    const std::string value = arguments.from(2);
    Store& store = Store::getInstance();
    if (kind == "int" && arguments.fit("wwi")) {
        store.setInt(key, arguments.whole(2));
    } else if (kind == "packed" && arguments.fit("wwi")) {
        StoredPacked(key).save(arguments.whole(2));
    } else if (kind == "bool" && (value == "true" || value == "false")) {
        store.setBool(key, value == "true");
    } else if (kind == "text") {
        store.setString(key, value);
    } else {
        return false;
    }
    return true;
}

// Built on the first call and kept. A verb with several forms has one row for each, told apart by
// shape: "tap 10 20" fits "nn", and "tap 10" fits "w" and is taken as a name. Rows are tried and
// listed in this order.
const std::vector<Verb>& verbs() {
    static const std::vector<Verb> table{
        {"wait", "w", "SECONDS|NAME", waitForTimeOrNode},
        {"tap", "nn", "X Y", always([](Call c) { c.driver.tap(c.arguments.point(0)); })},
        {"tap", "w", "NAME", always([](Call c) { c.driver.tap(c.arguments.word(0)); })},
        {"drag", "nnnn", "X Y X Y", always([](Call c) { c.driver.drag(c.arguments.point(0), c.arguments.point(2)); })},
        {"finger", "wnn", "down|move|up X Y", moveFinger},
        {"key", "w", "back|enter|backspace", pressKey},
        {"type", "w*", "TEXT", always([](Call c) { c.driver.type(c.arguments.from(0)); })},
        {"background", "i", "SECONDS", always([](Call c) { Driver::spendInBackground(c.arguments.whole(0)); })},
        {"clock", "i", "[-]SECONDS", always([](Call c) { Clock::getInstance().advance(c.arguments.whole(0)); })},
        {"restart", "w", "online|offline", restart},
        {"answer", "wwn", "SERVICE once|twice|failing|never DELAY", setManner},
        {"level", "i", "N", always([](Call c) { c.driver.enterLevel(c.arguments.whole(0)); })},
        {"swap", "iiii", "COLUMN ROW COLUMN ROW",
         always([](Call c) { c.driver.swapPieces(c.arguments.cell(0), c.arguments.cell(2)); })},
        {"autoplay", "", "", always([](Call c) { c.driver.autoplay(); })},
        {"autoplay", "i", "SEED", always([](Call c) { c.driver.autoplay(c.arguments.whole(0)); })},
        {"board", "", "", always([](Call c) { c.out << c.driver.boardJson() << '\n'; })},
        {"tree", "", "", always([](Call c) { c.out << c.driver.tree(); })},
        {"get", "w", "KEY",
         always([](Call c) { c.out << Store::getInstance().getString(c.arguments.word(0)) << '\n'; })},
        {"set", "ww*", "KEY int|packed|bool|text VALUE", setEntry},
        {"layout", "w*", "FILE", always([](Call c) { c.driver.showLayout(c.arguments.from(0)); })},
        {"draw", "", "", always([](Call) { Stage::getInstance().drawList(); })},
        {"shot", "w*", "FILE", always([](Call c) { c.driver.shot(c.arguments.from(0)); })},
    };
    return table;
}

}  // namespace

// Joins the matching rows, so "tap" gives "tap X Y, tap NAME". An unknown verb gives an empty
// string, which command() uses to tell a wrong name from wrong arguments.
std::string Driver::usage(std::string_view verbName) {
    std::string forms;
    for (const Verb& verb : verbs()) {
        if (!verbName.empty() && verb.name != verbName) continue;
        forms.append(forms.empty() ? "" : ", ")
            .append(verb.name)
            .append(verb.usage.empty() ? "" : " ")
            .append(verb.usage);
    }
    return forms;
}

bool Driver::command(const std::string& line, std::ostream& out) {
    const Arguments words(line);
    // The test for no words must come first, as word(0) does not exist on a blank line.
    if (words.fit("") || words.word(0).starts_with('#')) return true;
    const std::string& name = words.word(0);
    // The tail is split afresh, so that index 0 is the first argument and the shapes need not
    // count the verb.
    const Arguments arguments(words.from(1));
    const int failuresBefore = failures_;
    for (const Verb& verb : verbs()) {
        // A row that does not fit, or whose run() gives false, passes the line on to the next row.
        // The first to give true settles it, and the result then depends on whether the driver
        // counted a failure meanwhile.
        if (verb.name == name && arguments.fit(verb.shape) && verb.run({*this, arguments, out})) {
            return failures_ == failuresBefore;
        }
    }
    return fail(usage(name).empty() ? "no such command: " + name : "usage: " + usage(name));
}

}  // namespace quorvel
