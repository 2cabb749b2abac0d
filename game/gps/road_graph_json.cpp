/*
 * Turns the JSON text of a road graph into GPS points, all or nothing. ReadRoadGraph loads the
 * file under the size cap and passes the text to ParseRoadGraph, which checks the document from
 * the outside in and hands each entry to CheckPoint. The first fault found stops the work and
 * becomes the error line. Points gather in a local array that replaces the caller's only at the
 * end, so a refused file leaves the caller's points as they were.
 */
#include "game/gps/road_graph_json.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/asset_read.hpp"

namespace game {
namespace {

using Json = nlohmann::json;

bool ReadInt(const Json& v, int& out) {
    if (!v.is_number_integer()) return false;
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // kind is range-checked in its own type before it is narrowed. 3000000000 fails here, -5 goes
    // on to the signed branch, and 2.0 was already refused as a float.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT32_MAX)) return false;
        out = static_cast<int>(u);
        return true;
    }
    const auto i = v.get<int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) return false;
    out = static_cast<int>(i);
    return true;
}

bool ReadCoordinate(const Json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Checked as a double because converting a value beyond float's range is undefined: 1e39 is
    // refused here. The negated form also refuses NaN, for which every comparison is false.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

// The fault of point `i`, or an empty string.
std::string CheckPoint(const Json& p, int count, Point& out) {
    // Fields go into `out` as they pass, so after a fault it is partly filled and must be dropped,
    // as ParseRoadGraph does.
    if (!p.is_object()) return "is not an object";
    const auto position = p.find("position");
    if (position == p.end()) return "no \"position\"";
    if (!position->is_array() || position->size() != 3) return "\"position\" is not [x, y, z]";
    for (int axis = 0; axis < 3; ++axis)
        if (!ReadCoordinate((*position)[axis], out.position[axis]))
            return "\"position\" is not three numbers in float range";
    const auto weight = p.find("weight");
    if (weight == p.end()) return "no \"weight\"";
    if (!ReadInt(*weight, out.weight)) return "\"weight\" is not a 32-bit integer";
    const auto neighbours = p.find("neighbours");
    if (neighbours == p.end()) return "no \"neighbours\"";
    if (!neighbours->is_array()) return "\"neighbours\" is not an array";
    out.neighbours.resize(neighbours->size());
    for (std::size_t j = 0; j < neighbours->size(); ++j) {
        int to = 0;
        if (!ReadInt((*neighbours)[j], to))
            return "neighbour " + std::to_string(j) + " is not an integer index";
        // With 5 points, 0 to 4 pass and -1 or 5 is refused. A point naming itself, or the same
        // neighbour twice, is accepted.
        if (to < 0 || to >= count)
            return "neighbour " + std::to_string(j) + " is " + std::to_string(to) +
                   ", outside the " + std::to_string(count) + " points";
        out.neighbours.items()[j] = to;
    }
    return {};
}

}  // namespace

bool ParseRoadGraph(std::string_view text, std::string_view fileName, engine::Array<Point>& points,
                    std::string& error) {
    const std::string file(fileName);
    // The last argument turns exceptions off: bad text comes back as a discarded value.
    Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        // Parse again with exceptions on, only to say where the text goes wrong.
        std::string where = "not valid JSON";
        try {
            const Json again = Json::parse(text.begin(), text.end());
            (void)again;
        } catch (const Json::exception& e) {  // parse errors, and numbers out of range
            std::string what = e.what();
            // "[json.exception.parse_error.101] parse error at ..." keeps its words only.
            const auto at = what.find("] ");
            where += ": " + (at == std::string::npos ? what : what.substr(at + 2));
        }
        error = file + ": " + where;
        return false;
    }
    if (!doc.is_object()) {
        error = file + ": not a JSON object";
        return false;
    }
    const auto list = doc.find("points");
    if (list == doc.end() || !list->is_array()) {
        error = file + ": no \"points\" array";
        return false;
    }
    // Exactly kMaxRoadPoints still passes. The cap also keeps the cast to int below exact. An
    // empty array is valid and gives no points.
    if (list->size() > kMaxRoadPoints) {
        error = file + ": " + std::to_string(list->size()) + " points, more than the " +
                std::to_string(kMaxRoadPoints) + " a road graph may hold";
        return false;
    }
    const int count = static_cast<int>(list->size());
    engine::Array<Point> read;
    read.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::string fault = CheckPoint((*list)[static_cast<std::size_t>(i)], count,
                                             read.items()[static_cast<std::size_t>(i)]);
        if (!fault.empty()) {
            error = file + ": point " + std::to_string(i) + ": " + fault;
            return false;
        }
    }
    points = std::move(read);
    return true;
}

bool ReadRoadGraph(const std::string& path, engine::Array<Point>& points, std::string& error) {
    std::string text;
    if (!engine::ReadAsset(path, text, error, kMaxRoadGraphBytes, "a road graph")) {
        error = path + ": " + error;
        return false;
    }
    // The path serves as the file name, so faults from reading and from parsing both start with
    // it.
    return ParseRoadGraph(text, path, points, error);
}

}  // namespace game
