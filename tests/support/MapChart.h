// The chart of levels on a page of the map: the line whose points are where the page's level buttons stand.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

/// The map's text with the points of its first chart changed so.
inline std::string withChartPoints(std::string map, const std::function<void(std::vector<std::string>&)>& change) {
    const std::string start = "<polyline points=\"";
    const std::size_t from = map.find(start) + start.size();
    const std::size_t to = map.find('"', from);
    std::vector<std::string> points;
    std::istringstream in(map.substr(from, to - from));
    for (std::string point; in >> point;) points.push_back(point);
    change(points);
    std::string joined;
    for (const std::string& point : points) joined += (joined.empty() ? "" : " ") + point;
    return map.replace(from, to - from, joined);
}

}  // namespace testing_support
