// The shapes that a change can take over its time.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Ease { Linear, QuadIn, QuadOut, QuadInOut, SineInOut, BackIn, BackOut, ElasticOut, Step };

/// Takes 0 to 0 and 1 to 1; in between it may overshoot.
float eased(Ease ease, float progress);
/// "quadIn" names Ease::QuadIn.
std::optional<Ease> easeNamed(std::string_view name);

}  // namespace engine
