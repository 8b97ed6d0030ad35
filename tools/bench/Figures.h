// What is measured. The times are per frame, per opening or per launch; other figures are counters.
#pragma once

#include <string_view>

namespace quorvel {

inline constexpr char kDrawCalls[] = "draw_calls";
inline constexpr char kSlowestFrame[] = "slowest_ms";
inline constexpr char kMemory[] = "MiB";
inline constexpr char kMemoryGrowth[] = "growth_percent";

/// frame/*, update/* and open/* (FrameFigures.cpp).
void registerFrameFigures();

/// launch/* and memory/*, each of which needs a process of its own (ProcessFigures.cpp).
void registerProcessFigures();
/// What such a process does, when this program is started with kJourneyOption and a journey's name.
inline constexpr std::string_view kJourneyOption = "--journey";
void makeJourney(std::string_view name);

}  // namespace quorvel
