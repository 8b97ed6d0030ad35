// What a stand-in shows in place of another program's window. It lies over the running scene, and says what it is.
#pragma once

#include <functional>
#include <string>

namespace standins {

/// Shows a layout named "StandInCard" until its "btnFinish" or "btnCancel" is tapped, and answers once. The back key
/// cancels it, and so does losing its scene or finding none. `subject` is the text of its "lbSubject".
void showCard(const std::string& layout, const std::string& subject, std::function<void(bool finished)> answer);

/// A line that passes by itself and takes no touches, for what would otherwise leave no sign. Named "StandInNote".
void showNote(const std::string& text);

}  // namespace standins
