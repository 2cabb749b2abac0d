/*
 * Joins the type registry, the scene files and the docs pages into one record per registered
 * component, with the gaps noted as faults. BuildComponentIndex drives it: ReadScenes gathers
 * which scenes hold each type and bind each operation, ReadDocs picks a page for each name, and
 * the registry's types are then matched to both by name. Types must be registered before the
 * build, or they are left out. Markdown and Listing only format the finished index. Sorted
 * containers keep the order the same from run to run, so the page can be compared as text.
 */
#include "app/component_index.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/type_registry.hpp"
#include "engine/scene/project_files.hpp"

namespace app {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// The caller is not told that a read failed; ReadScenes makes its fault from text that does not
// parse.
std::string ReadAll(const fs::path& file) {
    std::string text, error;
    engine::ReadTextFile(file, text, error);
    return text;
}

// What the shipped scenes use: component types placed, and operations bound ("Type.op", the type
// as the listener names it).
struct SceneUse {
    std::map<std::string, std::set<std::string>> types;     // type -> scenes
    std::map<std::string, std::set<std::string>> bindings;  // "Type.op" -> scenes
};

// Searches the whole tree, since components and listeners can sit at any depth. An object with a
// string "target" and a string "op" counts as a binding wherever it stands. The uses are sets, so
// a scene is listed once however often it repeats a type or a binding.
void Walk(const Json& node, const std::string& scene, SceneUse& use) {
    if (node.is_object()) {
        if (auto list = node.find("components"); list != node.end() && list->is_array())
            for (const Json& component : *list)
                if (component.is_object() && component.contains("type"))
                    use.types[component["type"].get<std::string>()].insert(scene);
        auto target = node.find("target");
        auto op = node.find("op");
        if (target != node.end() && op != node.end() && target->is_string() && op->is_string()) {
            const std::string ref = target->get<std::string>();
            // The type is what follows the last slash: target "Hud/Panel/Canvas" with op
            // "SetEnabled" gives "Canvas.SetEnabled". A target without a slash names no type and
            // is not counted.
            const auto slash = ref.rfind('/');
            if (slash != std::string::npos)
                use.bindings[ref.substr(slash + 1) + "." + op->get<std::string>()].insert(scene);
        }
        // Also goes into the components just noted, because a listener may lie among their fields.
        for (const auto& [key, value] : node.items())
            Walk(value, scene, use);
    } else if (node.is_array()) {
        for (const Json& item : node)
            Walk(item, scene, use);
    }
}

SceneUse ReadScenes(const fs::path& scenes, std::vector<std::string>& faults) {
    SceneUse use;
    // With exceptions turned off, bad text gives a discarded value, which is not an object and so
    // ends in the fault below.
    const Json list = Json::parse(ReadAll(scenes / "scenes.json"), nullptr, false);
    if (!list.is_object() || !list.contains("scenes")) {
        faults.push_back("scenes/scenes.json cannot be read");
        return use;
    }
    for (const Json& entry : list["scenes"]) {
        const std::string name = entry.value("name", ""), file = entry.value("file", "");
        const Json scene = Json::parse(ReadAll(scenes / file), nullptr, false);
        if (scene.is_discarded()) {
            // The other scenes are still read, but a component placed only in this one may then
            // also be reported as placed nowhere.
            faults.push_back("scene " + name + " (" + file + ") cannot be read");
            continue;
        }
        for (const char* part : {"objects", "templates"})
            if (scene.contains(part)) Walk(scene[part], name, use);
        // Every object has its transform without saying so.
        if (scene.contains("objects") && !scene["objects"].empty())
            use.types["Transform"].insert(name);
    }
    return use;
}

// A heading as a page anchor: lower case, letters, digits and hyphens, spaces as hyphens.
std::string Anchor(const std::string& heading) {
    // Characters that are dropped leave their neighbouring spaces behind, each as its own hyphen:
    // "Jobs & Pay (new)" becomes "jobs--pay-new".
    std::string out;
    // Unsigned, so that the bytes of accented UTF-8 letters compare as 0x80 and above and are
    // kept; as signed values they would be negative and fall out.
    for (unsigned char c : heading) {
        if (c >= 'A' && c <= 'Z')
            out += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                 c >= 0x80)
            out += static_cast<char>(c);
        else if (c == ' ')
            out += '-';
    }
    return out;
}

// Added to the count on every page but city.md: a single mention elsewhere scores 1001, which the
// wiring page could only pass with more than a thousand mentions.
constexpr int kOwnPageWeight = 1000;

struct DocPlace {
    std::string page, section;
};

// For each name in backticks, the page that names it most often (first by name on a tie; any
// page before docs/city.md, the city's wiring) and the section of its first mention there.
std::map<std::string, DocPlace> ReadDocs(const fs::path& docs, const std::set<std::string>& names) {
    std::vector<fs::path> pages;
    // With an error code, a missing docs folder gives an empty loop instead of an exception; each
    // component is then reported as named in no page.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(docs, ec))
        if (entry.path().extension() == ".md" && entry.path().filename() != "components.md")
            pages.push_back(entry.path());
    // Directory order is not specified. Sorting here, with the strict comparison of scores below,
    // is what gives a tie to the first page by name.
    std::sort(pages.begin(), pages.end());
    std::map<std::string, std::pair<int, DocPlace>> best;
    for (const fs::path& page : pages) {
        std::istringstream in(ReadAll(page));
        std::string section;
        std::map<std::string, std::pair<int, std::string>> here;  // count, first section
        for (std::string line; std::getline(in, line);) {
            // A heading of any level starts a new section; names in backticks within the heading
            // itself are not counted.
            if (line.rfind("#", 0) == 0) {
                section = line.substr(line.find_first_not_of("# "));
                continue;
            }
            // Backticks are paired within one line, and one left without a partner ends the scan
            // of that line.
            for (std::size_t a = line.find('`'); a != std::string::npos;) {
                const std::size_t b = line.find('`', a + 1);
                if (b == std::string::npos) break;
                std::string word = line.substr(a + 1, b - a - 1);
                // Cuts a mention down to its type name, so `Wallet`, `Wallet.Add` and
                // `Wallet::Add(5)` all count for Wallet.
                if (const auto dot = word.find_first_of(".(:"); dot != std::string::npos)
                    word.resize(dot);
                if (names.count(word)) {
                    // Adds an entry only at the first mention, so the section stays that of the
                    // first while the count goes on rising.
                    auto [it, added] = here.try_emplace(word, 0, section);
                    ++it->second.first;
                }
                a = line.find('`', b + 1);
            }
        }
        // The city's wiring page names nearly everything; a component's own page comes first.
        const bool wiring = page.filename() == "city.md";
        for (const auto& [name, seen] : here) {
            // A new entry starts with score 0, so the first page that mentions the name always
            // takes it.
            auto& current = best[name];
            const int score = wiring ? seen.first : seen.first + kOwnPageWeight;
            if (score > current.first) current = {score, {page.filename().string(), seen.second}};
        }
    }
    std::map<std::string, DocPlace> out;
    for (const auto& [name, found] : best)
        out[name] = found.second;
    return out;
}

// The registering file from the project's root, whatever form the compiler gave it.
std::string ProjectPath(std::string file, const fs::path& root) {
    // The path may start with the root in use or with the tree the program was built from. The
    // slash at the end of the prefix keeps "/work/avenida" from matching a file in
    // "/work/avenida2".
    for (const fs::path& tree : {root, fs::path(AVENIDA_BUILT_FROM)}) {
        const std::string prefix = tree.lexically_normal().string() + "/";
        if (file.rfind(prefix, 0) == 0) return file.substr(prefix.size());
    }
    // Strips one leading step per turn: "../../game/jobs/a.cpp" becomes "../game/jobs/a.cpp", then
    // "game/jobs/a.cpp".
    while (file.rfind("../", 0) == 0 || file.rfind("./", 0) == 0)
        file.erase(0, file.find('/') + 1);
    return file;
}

// The registered type among `type` and its bases that declares `op`.
const engine::TypeInfo* OwnerOf(const engine::TypeInfo& type, const std::string& op) {
    // Goes from the type itself towards its bases, so when several declare the operation the most
    // derived one owns it.
    for (const engine::TypeInfo* t = &type; t; t = t->base())
        for (const engine::OpInfo& o : t->ops)
            if (o.name == op) return t;
    return nullptr;
}

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items)
        out += (out.empty() ? "" : ", ") + s;
    return out;
}

// Scenes come first, then the other placer: "Garage, Harbour; placed by the shop". Both parts may
// be empty, which leaves an empty text.
std::string Placement(const IndexedComponent& c) {
    if (!c.placeable) return "(a base, not placed itself)";
    std::string out = Join(c.scenes);
    if (!c.placedBy.empty()) out += (out.empty() ? "" : "; ") + ("placed by " + c.placedBy);
    return out;
}

}  // namespace

ComponentIndex BuildComponentIndex(const fs::path& root) {
    ComponentIndex index;
    const SceneUse use = ReadScenes(root / "scenes", index.faults);
    // Bindings under the type that declares the operation (SetEnabled bound on a Canvas is
    // Behaviour's).
    std::map<std::string, std::set<std::string>> bound;
    for (const auto& [key, scenes] : use.bindings) {
        const auto dot = key.find('.');
        const engine::TypeInfo* named = engine::TypeRegistry::Instance().Find(key.substr(0, dot));
        const std::string op = key.substr(dot + 1);
        const engine::TypeInfo* owner = named ? OwnerOf(*named, op) : nullptr;
        if (owner) bound[owner->name + "." + op].insert(scenes.begin(), scenes.end());
    }

    // Borrowed pointers: the registry keeps its types, and sorting this list leaves the registry's
    // own order alone.
    std::vector<const engine::TypeInfo*> types;
    std::set<std::string> names;
    for (const auto& t : engine::TypeRegistry::Instance().types())
        if (t->isComponent) {
            types.push_back(t.get());
            names.insert(t->name);
        }
    // Bases: types that other registered components derive from and no scene places.
    std::set<std::string> bases;
    // A base that some scene does place stays out of the set, so it is still treated as placeable.
    for (const engine::TypeInfo* t : types)
        if (const engine::TypeInfo* base = t->base(); base && !use.types.count(base->name))
            bases.insert(base->name);
    std::sort(types.begin(), types.end(),
              [](const auto* a, const auto* b) { return a->name < b->name; });
    const auto docs = ReadDocs(root / "docs", names);

    for (const engine::TypeInfo* t : types) {
        IndexedComponent c;
        c.name = t->name;
        c.summary = t->summary;
        c.file = ProjectPath(t->file, root);
        // A type with no create function, or one known only as a base, is not expected in any
        // scene and is spared the placement fault below.
        c.placeable = static_cast<bool>(t->create) && !bases.count(t->name);
        c.placedBy = t->placedBy;
        if (auto d = docs.find(t->name); d != docs.end()) {
            c.docPage = d->second.page;
            c.docSection = d->second.section;
        }
        if (auto s = use.types.find(t->name); s != use.types.end())
            c.scenes.assign(s->second.begin(), s->second.end());
        for (const engine::OpInfo& o : t->ops) {
            IndexedOperation op{o.name, engine::ArgKindName(o.arg), {}, o.calledBy};
            if (auto b = bound.find(t->name + "." + o.name); b != bound.end())
                op.boundIn.assign(b->second.begin(), b->second.end());
            // One of the two is enough; a binding in a single scene makes a CalledBy line
            // unnecessary.
            if (op.boundIn.empty() && op.calledBy.empty())
                index.faults.push_back(t->name + "." + o.name +
                                       ": no shipped scene binds it; say who calls it "
                                       "(TypeBuilder::CalledBy beside its Op)");
            c.operations.push_back(std::move(op));
        }
        if (c.summary.empty())
            index.faults.push_back(t->name + ": no summary line (TypeBuilder::Summary)");
        if (c.docPage.empty()) index.faults.push_back(t->name + ": named in no page of docs/");
        if (c.placeable && c.scenes.empty() && c.placedBy.empty())
            index.faults.push_back(t->name + ": placed in no shipped scene");
        // Moved only now, since the checks above still read its fields.
        index.components.push_back(std::move(c));
    }
    return index;
}

// Cells are written as they are, so summaries, headings and CalledBy texts must hold no vertical
// bar or line break, which would split a table row.
std::string ComponentIndex::Markdown() const {
    std::ostringstream out;
    out << "# Component index\n\n"
           "Every component the registry knows, made from the registry itself by `./avenida "
           "components --write docs/components.md` (the tree test `ComponentIndex` fails when "
           "this page is stale, when a component is placed in no shipped scene or named in no "
           "page here, and when an operation is bound by no scene and nobody says who calls it). "
           "A component's line comes from its `Summary` beside `Describe`, an operation's caller "
           "from `CalledBy` beside its `Op`. Bases that are never placed themselves say so.\n\n"
           "## Components\n\n"
           "| component | what it does | file | told about in | shipped scenes |\n"
           "|---|---|---|---|---|\n";
    for (const IndexedComponent& c : components) {
        out << "| `" << c.name << "` | " << c.summary << " | `" << c.file << "` | ";
        // Without a page the cell stays empty but its bars are still written, so the row keeps
        // five columns.
        if (!c.docPage.empty())
            out << "[" << c.docPage << ": " << c.docSection << "](" << c.docPage << "#"
                << Anchor(c.docSection) << ")";
        out << " | " << Placement(c) << " |\n";
    }
    out << "\n## Operations\n\n"
           "| operation | argument | bound in | otherwise called by |\n"
           "|---|---|---|---|\n";
    for (const IndexedComponent& c : components)
        for (const IndexedOperation& o : c.operations)
            out << "| `" << c.name << "." << o.name << "` | " << o.argument << " | "
                << Join(o.boundIn) << " | " << o.calledBy << " |\n";
    return out.str();
}

std::string ComponentIndex::Listing() const {
    std::ostringstream out;
    int ops = 0;
    for (const IndexedComponent& c : components) {
        out << c.name << " (" << Placement(c) << ")\n";
        for (const IndexedOperation& o : c.operations) {
            ++ops;
            // Scene bindings win here: the caller is shown only when no scene binds the operation,
            // while Markdown gives each its own column.
            out << "    " << c.name << "." << o.name << ": "
                << (o.boundIn.empty() ? "called by " + o.calledBy : "bound in " + Join(o.boundIn))
                << "\n";
        }
    }
    out << components.size() << " components, " << ops << " operations\n";
    return out.str();
}

}  // namespace app
