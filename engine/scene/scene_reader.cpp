/*
 * Turns the text of a scene file into a ScenePlan, listing faults as it goes instead of stopping
 * at the first. Read fills the asset name tables, then DeclareObjects gives each object and
 * template an index, its id and its component types; ReadObject reads the values, CheckParents
 * links the parents and MakeBuildOrder sorts the result. Declaring must be finished before values
 * are read, since a value may name an object further down. The reader's lists of paths, JSON
 * values, types and parents share their index with the plan's objects. The JSON pointers in them
 * lead into a local of Read and hold good only while it runs.
 */
#include "engine/scene/scene_reader.hpp"

#include "engine/core/transform.hpp"
#include "engine/scene/json_text.hpp"

namespace engine::scene_detail {

using json_text::Child;
using json_text::Quote;

// Cuts at the first '/': "#door/Light" gives the id "door" and the type "Light", while "#door"
// gives an empty type, which callers use to tell the two forms apart. Both results are views into
// `text`, so it must outlive them. They may have been written even when the answer is false.
bool SplitReference(std::string_view text, std::string_view& id, std::string_view& type) {
    if (text.size() < 2 || text[0] != '#') return false;
    text.remove_prefix(1);
    const std::size_t slash = text.find('/');
    // Without a slash the count is npos, and substr then takes the whole rest as the id.
    id = text.substr(0, slash);
    type = slash == std::string_view::npos ? std::string_view{} : text.substr(slash + 1);
    // A slash must be followed by exactly one type name, so "#door/" and "#a/b/c" are both
    // refused.
    if (slash != std::string_view::npos && (type.empty() || type.find('/') != type.npos))
        return false;
    return IsValidId(id);
}

// Takes 1 to 64 ASCII characters. As '/' is not among them, the first slash in a reference can
// only be the end of the id.
bool IsValidId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

int ScenePlan::sceneObjectCount() const {
    int n = 0;
    for (const auto& o : objects)
        n += !o.isTemplate;
    return n;
}

// Parents stay -1 until CheckParents links them, so before that step each template would count as
// a root. Afterwards a template with two children counts once.
int ScenePlan::templateCount() const {
    int n = 0;
    for (const auto& o : objects)
        n += o.isTemplate && o.parent < 0;
    return n;
}

int ScenePlan::componentCount() const {
    int n = 0;
    for (const auto& o : objects)
        n += static_cast<int>(o.components.size());
    return n;
}

// Keeps references to `plan` and `errors`, so both must outlive the reader. The plan must come
// without objects: an object's index in it also indexes the reader's own lists, which start empty.
// One reader serves one file, because neither the fault count nor the lists are ever cleared.
SceneReader::SceneReader(std::string_view label, ScenePlan& plan, std::vector<std::string>& errors)
    : m_label(label), m_plan(plan), m_errors(errors) {}

// Counts each fault but writes only the first 200; number 201 adds one closing line and later ones
// add nothing, so at most 201 lines come out. ok() goes by the count, so a fault that is not
// listed still fails the file.
void SceneReader::Fault(const std::string& path, const std::string& message) {
    ++m_faults;
    if (m_faults <= kMaxFaults)
        m_errors.push_back(m_label + ": " + (path.empty() ? "/" : path) + ": " + message);
    else if (m_faults == kMaxFaults + 1)
        m_errors.push_back(m_label + ": more faults follow; only the first " +
                           std::to_string(kMaxFaults) + " are listed");
}

// Gives -1 for an id that DeclareObjects has not stored. The view is copied because the map's keys
// are std::string.
int SceneReader::FindId(std::string_view id) const {
    auto it = m_ids.find(std::string(id));
    return it == m_ids.end() ? -1 : it->second;
}

// True only when no fault at all was counted. After a false the plan may be partly filled and must
// not be built.
bool SceneReader::Read(std::string_view text) {
    json root;
    std::string error;
    if (!json_text::Parse(text, root, error)) {
        Fault("", error);
        return false;
    }
    if (!root.is_object()) {
        Fault("",
              std::string("expected an object with \"objects\", got ") + json_text::KindName(root));
        return false;
    }
    // "comment" is accepted here and then never looked at. An unknown section counts as a fault,
    // but reading goes on so that the rest of the file is checked in the same run.
    static const std::vector<std::string_view> kSections = {
        "objects", "templates", "materials", "textures", "audioClips", "models", "comment"};
    for (const auto& [key, value] : root.items()) {
        bool known = false;
        for (auto s : kSections)
            known = known || s == key;
        if (!known) {
            const std::string near = json_text::Closest(key, kSections);
            Fault(Child("", key), "unknown section " + Quote(key) +
                                      (near.empty() ? "" : " (did you mean \"" + near + "\"?)") +
                                      "; expected objects, templates, materials, textures, "
                                      "audioClips or models");
        }
    }
    // Assets first: fields name them. Textures before materials: materials name textures.
    if (auto it = root.find("textures"); it != root.end()) ReadTextures(*it, "/textures");
    if (auto it = root.find("materials"); it != root.end()) ReadMaterials(*it, "/materials");
    if (auto it = root.find("audioClips"); it != root.end()) ReadAudioClips(*it, "/audioClips");
    if (auto it = root.find("models"); it != root.end()) ReadModels(*it, "/models");

    // Every id and component type first: references may point forward in the file.
    const json* objects = nullptr;
    const json* templates = nullptr;
    if (auto it = root.find("objects"); it != root.end()) objects = &*it;
    if (auto it = root.find("templates"); it != root.end()) templates = &*it;
    // Scene objects are declared before templates, which gives them the lower indices: with 3
    // objects and 2 templates, the templates get 3 and 4. ScenePlan::objects relies on this order.
    if (objects) DeclareObjects(*objects, "/objects", false);
    if (templates) DeclareObjects(*templates, "/templates", true);
    // Covers objects and templates alike, as both lists are now in the plan.
    for (std::size_t i = 0; i < m_plan.objects.size(); ++i)
        ReadObject(*m_values[i], m_paths[i], static_cast<int>(i));
    // Has to follow the ReadObject loop, which collects the "parent" values this step resolves.
    CheckParents();
    // The order is made only for a file without faults, so a failed read leaves buildOrder as it
    // was.
    if (ok()) MakeBuildOrder();
    return ok();
}

// Gives each array element a slot in the plan and in the reader's lists, even one that is
// malformed, so that indices keep matching. Ids and component types are settled here; everything
// else about an object waits for ReadObject.
void SceneReader::DeclareObjects(const json& list, const std::string& path, bool isTemplate) {
    if (!list.is_array()) {
        Fault(path, std::string("expected an array of objects, got ") + json_text::KindName(list));
        return;
    }
    for (std::size_t k = 0; k < list.size(); ++k) {
        const json& j = list[k];
        const std::string at = Child(path, k);
        const int index = static_cast<int>(m_plan.objects.size());
        m_plan.objects.emplace_back();
        m_paths.push_back(at);
        m_values.push_back(&j);
        m_types.emplace_back();
        m_parentValues.push_back(nullptr);
        // Taken after emplace_back, which can move the objects in memory. It must not be kept past
        // this turn of the loop for the same reason.
        PlanObject& o = m_plan.objects.back();
        o.isTemplate = isTemplate;
        if (!j.is_object()) continue;  // reported by ReadObject

        auto id = j.find("id");
        if (id == j.end()) {
            Fault(at, "the object has no \"id\"; expected a unique id");
        } else if (!id->is_string() || !IsValidId(id->get_ref<const std::string&>())) {
            Fault(Child(at, "id"), std::string("expected an id of letters, digits, '_', '-' or "
                                               "'.', got ") +
                                       (id->is_string() ? Quote(id->get_ref<const std::string&>())
                                                        : json_text::KindName(*id)));
        } else {
            // An object whose id is missing or malformed never gets here, so its id stays empty
            // and no reference can find it.
            o.id = id->get<std::string>();
            // emplace leaves an existing entry alone, so on a duplicate the id still leads to the
            // first object, and `it` gives the path of that one for the message.
            auto [it, fresh] = m_ids.emplace(o.id, index);
            if (!fresh)
                Fault(Child(at, "id"), "duplicate id " + Quote(o.id) + " (first at " +
                                           m_paths[static_cast<std::size_t>(it->second)] +
                                           "); expected a unique id");
        }

        auto components = j.find("components");
        // A "components" value of the wrong kind is passed over here because ReadObject reports
        // it.
        if (components == j.end() || !components->is_array()) continue;
        for (std::size_t c = 0; c < components->size(); ++c) {
            const json& cj = (*components)[c];
            const TypeInfo* type = nullptr;
            const std::string cpath = Child(Child(at, "components"), c);
            // For a component that is not a JSON object, end() merely gives `t` a value; the first
            // branch below then catches the case before `t` is used.
            auto t = cj.is_object() ? cj.find("type") : cj.end();
            if (!cj.is_object()) {
                Fault(cpath, std::string("expected a component {\"type\": ..., \"fields\": {...}}, "
                                         "got ") +
                                 json_text::KindName(cj));
            } else if (t == cj.end() || !t->is_string()) {
                Fault(Child(cpath, "type"), "expected the component's type name");
            } else {
                const std::string& name = t->get_ref<const std::string&>();
                const TypeInfo* found = TypeRegistry::Instance().Find(name);
                // Compared by C++ type rather than by name. Since Transform is refused here it
                // never has a slot in m_types, which is why ReadComponentRef treats it separately.
                if (found && found->cpp == std::type_index(typeid(Transform))) {
                    Fault(Child(cpath, "type"),
                          "every object has its Transform already; expected the object's "
                          "\"transform\" key instead");
                } else if (!found || !found->isComponent || !found->create) {
                    std::vector<std::string_view> names;
                    // Applies the same two conditions as the check above, so the suggestion is not
                    // a type that could not be created.
                    for (const auto& r : TypeRegistry::Instance().types())
                        if (r->isComponent && r->create) names.push_back(r->name);
                    const std::string near = json_text::Closest(name, names);
                    Fault(Child(cpath, "type"),
                          "unknown component type " + Quote(name) +
                              (near.empty() ? "" : " (did you mean \"" + near + "\"?)") +
                              "; expected a registered component type");
                } else {
                    type = found;
                }
            }
            // A faulty component still adds an entry, a null one. Slot c therefore stays the
            // component's position in the file, the number that ReadComponent and component
            // references use.
            m_types.back().push_back(type);
        }
    }
}

void SceneReader::ReadObject(const json& j, const std::string& path, int index) {
    PlanObject& o = m_plan.objects[static_cast<std::size_t>(index)];
    if (!j.is_object()) {
        Fault(path,
              std::string("expected an object {\"id\": ..., ...}, got ") + json_text::KindName(j));
        return;
    }
    // Set before the keys are read, so a "name" in the file replaces it and an object without one
    // is called by its id.
    o.name = o.id;
    for (const auto& [key, value] : j.items()) {
        const std::string at = Child(path, key);
        // The id was already checked and stored by DeclareObjects.
        if (key == "id" || key == "comment") {
            continue;
        } else if (key == "name" || key == "tag") {
            if (value.is_string())
                (key == "name" ? o.name : o.tag) = value.get<std::string>();
            else
                Fault(at, std::string("expected a string, got ") + json_text::KindName(value));
        } else if (key == "layer") {
            // A layer must fit one of the 32 bits of a layer mask, so 31 is the last one accepted.
            // ToInt writes directly to o.layer, but a refused number goes no further because the
            // fault fails the read.
            if (!json_text::ToInt(value, o.layer) || o.layer < 0 || o.layer > 31)
                Fault(at, "expected a layer from 0 to 31");
        } else if (key == "active") {
            if (value.is_boolean())
                o.active = value.get<bool>();
            else
                Fault(at, std::string("expected true or false, got ") + json_text::KindName(value));
        } else if (key == "parent") {
            // Only remembered here; CheckParents resolves it and treats both null and a missing
            // key as no parent.
            m_parentValues[static_cast<std::size_t>(index)] = &value;
        } else if (key == "transform") {
            ReadTransform(value, at, o);
        } else if (key == "components") {
            if (!value.is_array()) {
                Fault(at, std::string("expected an array of components, got ") +
                              json_text::KindName(value));
                continue;
            }
            // Gets as many slots as DeclareObjects stored types for this object. A faulty
            // component keeps its slot, with a null type.
            o.components.resize(value.size());
            for (std::size_t c = 0; c < value.size(); ++c)
                ReadComponent(value[c], Child(at, c), index, static_cast<int>(c));
        } else {
            Fault(at, "unknown key " + Quote(key) +
                          "; expected id, name, tag, layer, active, parent, transform or "
                          "components");
        }
    }
}

// Keys that are left out keep the defaults of PlanObject, so {"position": [0, 2, 0]} leaves the
// rotation at 0 and the scale at 1.
void SceneReader::ReadTransform(const json& j, const std::string& path, PlanObject& o) {
    if (!j.is_object()) {
        Fault(path, std::string("expected {\"position\", \"rotation\", \"scale\"}, got ") +
                        json_text::KindName(j));
        return;
    }
    for (const auto& [key, value] : j.items()) {
        const std::string at = Child(path, key);
        if (key == "position")
            ReadVec3(value, at, o.position, "a position [x, y, z]");
        else if (key == "rotation")
            ReadVec3(value, at, o.euler, "a rotation as Euler angles [x, y, z] in degrees");
        else if (key == "scale")
            ReadVec3(value, at, o.scale, "a scale [x, y, z]");
        else if (key != "comment")
            Fault(at, "unknown key " + Quote(key) + "; expected position, rotation or scale");
    }
}

// Takes the type from DeclareObjects instead of looking it up again. Fields that the file does not
// name get no entry in the plan.
void SceneReader::ReadComponent(const json& j, const std::string& path, int object, int slot) {
    const TypeInfo* type =
        m_types[static_cast<std::size_t>(object)][static_cast<std::size_t>(slot)];
    if (!type) return;  // already reported
    PlanComponent& pc =
        m_plan.objects[static_cast<std::size_t>(object)].components[static_cast<std::size_t>(slot)];
    pc.type = type;
    for (const auto& [key, value] : j.items()) {
        const std::string at = Child(path, key);
        if (key == "type" || key == "comment") continue;
        if (key != "fields") {
            Fault(at, "unknown key " + Quote(key) + "; expected type or fields");
            continue;
        }
        if (!value.is_object()) {
            Fault(at, std::string("expected an object of field values, got ") +
                          json_text::KindName(value));
            continue;
        }
        for (const auto& [name, fieldValue] : value.items()) {
            const std::string fpath = Child(at, name);
            const FieldInfo* f = type->FindField(name);
            if (!f) {
                std::vector<std::string> names;
                type->ForEachField([&](const FieldInfo& fi) { names.push_back(fi.name); });
                std::string list;
                for (const auto& n : names)
                    list += (list.empty() ? "" : ", ") + n;
                const std::string near = json_text::Closest(name, names);
                Fault(fpath, type->name + " has no field " + Quote(name) +
                                 (near.empty() ? "" : " (did you mean \"" + near + "\"?)") +
                                 "; expected one of: " + (list.empty() ? "(none)" : list));
                continue;
            }
            PlanValue v;
            // A field enters the plan only when its whole value was read. The plan keeps the
            // pointer `f`, not a copy, so the registered types must outlive it. Depth starts at 0
            // here and grows inside ReadValue.
            if (ReadValue(*f, fieldValue, fpath, v, 0)) pc.fields.push_back({f, std::move(v)});
        }
    }
}

// First resolves each "parent" to an index, then looks for loops. An object whose parent is
// refused keeps -1, so the loop search sees it as a root.
void SceneReader::CheckParents() {
    const std::size_t n = m_plan.objects.size();
    for (std::size_t i = 0; i < n; ++i) {
        const json* p = m_parentValues[i];
        if (!p || p->is_null()) continue;
        const std::string at = Child(m_paths[i], "parent");
        std::string_view id, type;
        // SplitReference also accepts "#id/Type", so a type is refused separately: a parent is an
        // object, not a component.
        if (!p->is_string() || !SplitReference(p->get_ref<const std::string&>(), id, type) ||
            !type.empty()) {
            Fault(at, "expected the parent's reference \"#id\" or null");
            continue;
        }
        const int parent = FindId(id);
        if (parent < 0) {
            Fault(at, Quote(p->get_ref<const std::string&>()) +
                          " refers to no object in this file; expected the id of an object");
            continue;
        }
        // Keeps scene objects and templates in separate trees, so a tree under a scene root holds
        // no template.
        if (m_plan.objects[static_cast<std::size_t>(parent)].isTemplate !=
            m_plan.objects[i].isTemplate) {
            Fault(at, m_plan.objects[i].isTemplate
                          ? "a template's parent must be a template; expected a template's id"
                          : "a scene object's parent must be a scene object; expected the id of "
                            "an object in \"objects\"");
            continue;
        }
        m_plan.objects[i].parent = parent;
    }
    // A parent chain that comes back to itself: reported once per loop.
    std::vector<int> state(n, 0);  // 0 unseen, 1 on the walk being followed, 2 finished
    // The objects passed since `start`, each followed by its parent.
    std::vector<int> walk;
    for (std::size_t start = 0; start < n; ++start) {
        walk.clear();
        int k = static_cast<int>(start);
        // Stops at a root (-1), at an object finished by an earlier walk (2), or at one already on
        // this walk (1). Each object leaves state 0 once, so the total work grows with the number
        // of objects, not with the depth of the chains.
        while (k >= 0 && state[static_cast<std::size_t>(k)] == 0) {
            state[static_cast<std::size_t>(k)] = 1;
            walk.push_back(k);
            k = m_plan.objects[static_cast<std::size_t>(k)].parent;
        }
        // Earlier walks were all marked 2, so a 1 can only belong to this walk, and k is certain
        // to be found in it below.
        if (k >= 0 && state[static_cast<std::size_t>(k)] == 1) {
            std::string chain;
            // The walk may enter the loop from outside. If a's parent is b, b's is c and c's is b,
            // the walk is a, b, c with k = b; first becomes 1 and the message reads "b" -> "c" ->
            // "b", without a.
            std::size_t first = 0;
            while (walk[first] != k)
                ++first;
            for (std::size_t w = first; w < walk.size(); ++w)
                chain += Quote(m_plan.objects[static_cast<std::size_t>(walk[w])].id) + " -> ";
            chain += Quote(m_plan.objects[static_cast<std::size_t>(k)].id);
            Fault(Child(m_paths[static_cast<std::size_t>(k)], "parent"),
                  "parent cycle " + chain + "; expected a parent chain that ends at a root");
            // Only the members of the loop lose their parent; an object that led into it, like a
            // above, keeps its own. After this each chain ends.
            for (std::size_t w = first; w < walk.size(); ++w)
                m_plan.objects[static_cast<std::size_t>(walk[w])].parent = -1;
        }
        for (int w : walk)
            state[static_cast<std::size_t>(w)] = 2;
    }
}

// Walks each tree depth first, so an object is placed before its children. Needs parents without
// loops: the members of a loop hang under no root and would be left out. The explicit stack keeps
// a deep hierarchy off the call stack.
void SceneReader::MakeBuildOrder() {
    const std::size_t n = m_plan.objects.size();
    // Filled by rising index, so both siblings and roots keep their file order, with the scene's
    // roots ahead of the templates'.
    std::vector<std::vector<int>> children(n);
    std::vector<int> roots;
    for (std::size_t i = 0; i < n; ++i) {
        const int p = m_plan.objects[i].parent;
        (p < 0 ? roots : children[static_cast<std::size_t>(p)]).push_back(static_cast<int>(i));
    }
    std::vector<int> stack;
    for (int root : roots) {
        stack.push_back(root);
        while (!stack.empty()) {
            const int o = stack.back();
            stack.pop_back();
            m_plan.buildOrder.push_back(o);
            const auto& c = children[static_cast<std::size_t>(o)];
            // Pushed in reverse because the stack gives back the last one first: for children 4
            // and 7, 7 goes on before 4, so 4 and everything under it is placed before 7.
            for (auto it = c.rbegin(); it != c.rend(); ++it)
                stack.push_back(*it);
        }
    }
}

}  // namespace engine::scene_detail
