/*
 * Looks up how a service answers, in the default manner if none was set, and schedules that many
 * calls on the stage; with zero times nothing is scheduled.
 */
#include "standins/Answers.h"

#include "engine/scene/Stage.h"

namespace standins {

Manner Answers::mannerOf(Service service) const {
    const auto found = manners_.find(service);
    return found == manners_.end() ? Manner() : found->second;
}

void Answers::give(Service service, const std::function<void(bool ok)>& answer) const {
    const Manner manner = mannerOf(service);
    for (int i = 0; i < manner.times; ++i)
        engine::Stage::getInstance().after(manner.delay, std::bind_front(answer, !manner.fails));
}

}  // namespace standins
