// The coins for dropping in at a meal time. The map's popup and the missions list both offer them, and share what
// DailyEvents keeps of each meal: at most one claim a local date.
#pragma once

#include <array>

namespace quorvel {

struct Meal {
    int flag;  ///< Its number for DailyEvents::isMealTaken.
    int hour;  ///< It is served for this one hour, local time.
    int coins;
    const char* description;
    const char* missionText;
    const char* picture;
};

inline constexpr std::array MealTimeBonus = std::to_array<Meal>({
    {.flag = 1,
     .hour = 12,
     .coins = 20,
     .description = "Lunch Time 12:00pm - 1:00pm",
     .missionText = "lunch time 12:00 to 1:00 pm",
     .picture = "meal_lunch.png"},
    {.flag = 2,
     .hour = 18,
     .coins = 30,
     .description = "Dinner Time 6:00pm - 7:00pm",
     .missionText = "dinner time 6:00 to 7:00 pm",
     .picture = "meal_dinner.png"},
});

}  // namespace quorvel
