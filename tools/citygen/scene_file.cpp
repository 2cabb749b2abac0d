/*
 * Builds a scene in memory as JSON nodes and writes it out as text. Scene::Make appends a node to
 * the objects or the templates and remembers its address by id; an Obj is a light handle that
 * edits the node in place, which lets Get return to an object made earlier. An Obj must therefore
 * not outlive its Scene. Generator mistakes, such as a repeated id or a lookup that finds nothing,
 * throw std::logic_error.
 */
#include "tools/citygen/scene_file.hpp"

#include <cassert>
#include <cmath>
#include <stdexcept>

namespace citygen {

// With a yaw of 90, cos is 0 and sin is 1, so (1, 0, 0) becomes (0, 0, 1). The height passes
// through unchanged.
V3 Unturn(V3 v, double yawDegrees) {
    // A turn by yaw takes forward (0, 0, 1) to (sin, 0, cos); this is its inverse.
    const double a = yawDegrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.z * s, v.y, v.x * s + v.z * c};
}

double Round(double v) {
    const double r = std::round(v * 1000.0) / 1000.0;
    // -0.0004 rounds to -0.0, which compares equal to 0.0 and so is replaced by plain zero.
    return r == 0.0 ? 0.0 : r;  // no "-0.0" in the file
}

Json Vec(V3 v) {
    return Json::array({Round(v.x), Round(v.y), Round(v.z)});
}

Json Vec(double x, double y, double z) {
    return Vec(V3{x, y, z});
}

// An alpha of 1 or more is left out and gives three numbers; a smaller one is written as the
// fourth.
Json Colour(double r, double g, double b, double a) {
    if (a >= 1.0) return Json::array({Round(r), Round(g), Round(b)});
    return Json::array({Round(r), Round(g), Round(b), Round(a)});
}

// An object with "x" and "y", unlike Vec, which gives an array.
Json Vec2(double x, double y) {
    Json v = Json::object();
    v["x"] = Round(x);
    v["y"] = Round(y);
    return v;
}

Json Call(const std::string& target, const std::string& op) {
    Json c = Json::object();
    c["target"] = target;
    c["op"] = op;
    return c;
}

// The argument is written whatever its value, so false stays distinct from no argument.
Json Call(const std::string& target, const std::string& op, Json arg) {
    Json c = Call(target, op);
    c["arg"] = std::move(arg);
    return c;
}

// ---- objects -----------------------------------------------------------------------------

Obj& Obj::Name(const std::string& name) {
    (*m_node)["name"] = name;
    return *this;
}

Obj& Obj::Tag(const std::string& tag) {
    (*m_node)["tag"] = tag;
    return *this;
}

// Layer 0 writes nothing, so it does not clear a layer set before.
Obj& Obj::Layer(int layer) {
    if (layer != 0) (*m_node)["layer"] = layer;
    return *this;
}

// Active is the unwritten default: true erases the key, so an object switched off and on again
// gives the same text as one left alone.
Obj& Obj::Active(bool active) {
    if (!active)
        (*m_node)["active"] = false;
    else
        m_node->erase("active");
    return *this;
}

// The parent need not exist yet, and its id is not checked. An empty id changes nothing.
Obj& Obj::Parent(const std::string& parentId) {
    if (!parentId.empty()) (*m_node)["parent"] = "#" + parentId;
    return *this;
}

Json& Obj::Transform() {
    Json& t = (*m_node)["transform"];
    if (t.is_null()) t = Json::object();
    return t;
}

Obj& Obj::Pos(V3 p) {
    Transform()["position"] = Vec(p);
    return *this;
}

// A turn that rounds to zero on all three axes is not written, and a rotation set before then
// stays.
Obj& Obj::Rot(V3 eulerDegrees) {
    if (Round(eulerDegrees.x) != 0 || Round(eulerDegrees.y) != 0 || Round(eulerDegrees.z) != 0)
        Transform()["rotation"] = Vec(eulerDegrees);
    return *this;
}

Obj& Obj::Scale(V3 s) {
    Transform()["scale"] = Vec(s);
    return *this;
}

Obj& Obj::Add(const std::string& type, Json fields) {
    Json& list = (*m_node)["components"];
    if (list.is_null()) list = Json::array();
    Json c = Json::object();
    c["type"] = type;
    if (!fields.empty()) c["fields"] = std::move(fields);
    list.push_back(std::move(c));
    return *this;
}

// Searches from the end, so with two components of one type the later is found. Use the reference
// at once: ordered_json stores its entries in vectors, so adding components or keys to the object
// can move them.
Json& Obj::Fields(const std::string& type) {
    Json& list = (*m_node)["components"];
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)["type"] == type) {
            Json& f = (*it)["fields"];
            if (f.is_null()) f = Json::object();
            return f;
        }
    throw std::logic_error("object " + id() + " has no component " + type);
}

// ---- the scene ---------------------------------------------------------------------------

Obj Scene::Make(std::deque<Json>& list, const std::string& id, const std::string& parent) {
    // Objects and templates share one set of ids. The check comes before anything is stored, so a
    // refused id leaves the lists as they were.
    if (!m_ids.insert(id).second) throw std::logic_error("duplicate object id " + id);
    Json node = Json::object();
    node["id"] = id;
    list.push_back(std::move(node));
    // A deque's push_back leaves references to its elements valid, so this address holds as the
    // scene grows. A vector would move its nodes and break m_byId and the Obj handles.
    Json& stored = list.back();
    m_byId[id] = &stored;
    Obj o(*this, stored);
    o.Parent(parent);
    return o;
}

Obj Scene::Object(const std::string& id, const std::string& parent) {
    return Make(m_objects, id, parent);
}

Obj Scene::Template(const std::string& id, const std::string& parent) {
    return Make(m_templates, id, parent);
}

Obj Scene::Get(const std::string& id) {
    auto it = m_byId.find(id);
    if (it == m_byId.end()) throw std::logic_error("no object " + id);
    return Obj(*this, *it->second);
}

// Returns the name so that a call can stand where a field needs it; the fields of a repeated name
// are dropped.
std::string Scene::Texture(const std::string& name, Json fields) {
    if (!m_textures.contains(name)) m_textures[name] = std::move(fields);
    return name;
}

std::string Scene::Material(const std::string& name, Json fields) {
    if (!m_materials.contains(name)) m_materials[name] = std::move(fields);
    return name;
}

std::string Scene::Model(const std::string& file) {
    if (!m_models.contains(file)) m_models[file] = {{"path", "data/models/" + file + ".glb"}};
    return file;
}

std::string Scene::Clip(const std::string& name, Json fields) {
    if (!m_clips.contains(name)) m_clips[name] = std::move(fields);
    return name;
}

namespace {
// A section of named assets: one entry per line.
void WriteNamed(std::string& out, const char* key, const Json& section) {
    out += "  \"";
    out += key;
    out += "\": {";
    bool first = true;
    for (auto it = section.begin(); it != section.end(); ++it) {
        out += first ? "\n" : ",\n";
        first = false;
        out += "    " + Json(it.key()).dump() + ": " + it.value().dump();
    }
    // `first` is still true when the section was empty, which then closes on the same line as
    // "{}".
    out += first ? "}" : "\n  }";
}

void WriteList(std::string& out, const char* key, const std::deque<Json>& list) {
    out += "  \"";
    out += key;
    out += "\": [";
    bool first = true;
    for (const Json& o : list) {
        out += first ? "\n" : ",\n";
        first = false;
        out += "    " + o.dump();
    }
    out += first ? "]" : "\n  ]";
}
}  // namespace

// The commas between sections are written here, so the optional models section brings its own and
// the last section has none. dump throws on strings that are not valid UTF-8, which matters for
// accented text.
std::string Scene::Text() const {
    std::string out = "{\n  \"comment\": " + Json(m_comment).dump() + ",\n";
    WriteNamed(out, "textures", m_textures);
    out += ",\n";
    WriteNamed(out, "materials", m_materials);
    out += ",\n";
    WriteNamed(out, "audioClips", m_clips);
    out += ",\n";
    if (!m_models.empty()) {
        WriteNamed(out, "models", m_models);
        out += ",\n";
    }
    WriteList(out, "objects", m_objects);
    out += ",\n";
    WriteList(out, "templates", m_templates);
    out += "\n}\n";
    return out;
}

}  // namespace citygen
