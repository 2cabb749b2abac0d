// The asset sections of a scene file: "textures", "materials", "audioClips" and "models", each
// an object of named entries that fields refer to by name.

#include <cctype>

#include "engine/scene/json_text.hpp"
#include "engine/scene/scene_reader.hpp"

namespace engine::scene_detail {

using json_text::Child;
using json_text::Quote;

namespace {

// A relative path inside the project: no "..", no root, no backslashes, no empty parts.
bool IsProjectPath(std::string_view p) {
    // The colon check turns away drive letters and address schemes as well, so "C:/a.png" fails
    // here before it is split into parts.
    if (p.empty() || p.front() == '/' || p.find('\\') != p.npos || p.find(':') != p.npos)
        return false;
    // Walks the parts between slashes. For "a/b" (size 3) the parts are [0,1) and [2,3), then
    // start becomes 4 and the loop ends. The condition is <= rather than < so that a trailing
    // slash is caught: for "a/" start reaches 2, equal to the size, and the empty last part is
    // refused. An empty part in the middle, as in "a//b", fails the same way.
    std::size_t start = 0;
    while (start <= p.size()) {
        const std::size_t end = std::min(p.find('/', start), p.size());
        const std::string_view part = p.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// A model file: a project path of plain characters, ending in .glb or .gltf, so that its error
// lines can name it.
bool IsModelPath(std::string_view p) {
    // The shared rules come first, so what follows only has to narrow the character set and check
    // the ending.
    if (!IsProjectPath(p)) return false;
    for (char c : p)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '/' && c != '_' && c != '-' &&
            c != '.')
            return false;
    // The size must be greater than the ending's, not equal, so a bare ".glb" is no model name.
    // The comparison is case-sensitive: "car.GLB" is refused.
    const auto endsWith = [&](std::string_view tail) {
        return p.size() > tail.size() && p.substr(p.size() - tail.size()) == tail;
    };
    return endsWith(".glb") || endsWith(".gltf");
}

// Turns a JSON string into the enum value whose entry has exactly that name. On a false return
// `out` is untouched, so the caller's field keeps its default; the caller reports the fault, since
// it alone knows the path.
template <class Entry>
bool ReadEnumName(const json& j, std::span<const EnumEntry> entries, Entry& out) {
    if (!j.is_string()) return false;
    for (const EnumEntry& e : entries)
        if (j.get_ref<const std::string&>() == e.name) {
            out = static_cast<Entry>(e.value);
            return true;
        }
    return false;
}

// Joins the entry names for an error line, each in quotes and with a comma before all but the
// first, as in "A", "B". An empty table gives an empty string.
std::string Names(std::span<const EnumEntry> entries) {
    std::string out;
    for (const EnumEntry& e : entries)
        out += (out.empty() ? "\"" : ", \"") + std::string(e.name) + "\"";
    return out;
}

}  // namespace

// Appends one Texture to the plan for each named entry and checks its keys. Faults are recorded
// and reading goes on, so one pass can report several mistakes in a section; only a section that
// is not an object ends it early.
void SceneReader::ReadTextures(const json& section, const std::string& path) {
    if (!section.is_object()) {
        Fault(path, std::string("expected an object of named textures, got ") +
                        json_text::KindName(section));
        return;
    }
    for (const auto& [name, j] : section.items()) {
        const std::string at = Child(path, name);
        // The size before emplace_back is the index the new texture gets, so these two lines must
        // stay in this order. Name and slot are both made before the body is checked: an entry
        // with faults still resolves by name, and the indices of later entries still match the
        // plan.
        m_textureNames[name] = static_cast<int>(m_plan.textures.size());
        Texture& t = m_plan.textures.emplace_back();
        t.SetName(name);
        if (!j.is_object()) {
            Fault(at, std::string("expected a texture {\"width\", \"height\", \"content\", ...}, "
                                  "got ") +
                          json_text::KindName(j));
            continue;
        }
        for (const auto& [key, value] : j.items()) {
            const std::string kpath = Child(at, key);
            if (key == "width" || key == "height") {
                // One range check serves both keys, with `side` bound to the field the key names.
                // ToInt writes straight into the texture and the range is tested afterwards, so an
                // out-of-range number is reported but not put back to the default.
                int& side = key == "width" ? t.width : t.height;
                if (!json_text::ToInt(value, side) || side < 1 || side > Texture::kMaxSize)
                    Fault(kpath, "expected a size in pixels from 1 to " +
                                     std::to_string(Texture::kMaxSize));
            } else if (key == "content") {
                if (!ReadEnumName(value, EnumEntriesOf(TextureContent{}), t.content))
                    Fault(kpath, "expected one of " + Names(EnumEntriesOf(TextureContent{})));
            } else if (key == "color") {
                ReadColor(value, kpath, t.color);
            } else if (key == "secondColor") {
                ReadColor(value, kpath, t.secondColor);
            } else if (key == "cellSize") {
                // The bounds are fixed and do not depend on the texture's own width and height,
                // whose keys may not have been read yet.
                if (!json_text::ToInt(value, t.cellSize) || t.cellSize < 1 || t.cellSize > 4096)
                    Fault(kpath, "expected a size in pixels from 1 to 4096");
            } else if (key == "imagePath") {
                // Checks only the form of the path. The file itself is not opened here, so one
                // that does not exist passes this step.
                if (value.is_string() && IsProjectPath(value.get_ref<const std::string&>()))
                    t.imagePath = value.get<std::string>();
                else
                    Fault(kpath, "expected a relative path inside the project, without \"..\"");
            } else if (key != "comment") {
                Fault(kpath, "unknown key " + Quote(key) +
                                 "; expected width, height, content, color, secondColor, "
                                 "cellSize or imagePath");
            }
        }
        // Has to wait until the loop is done, because "content" and "imagePath" may come in either
        // order. It asks whether the key is there, not whether t.imagePath was filled, so a
        // malformed path gets its one fault above and is not also called missing.
        if (t.content == TextureContent::Image && !j.contains("imagePath"))
            Fault(at, "an image texture needs an \"imagePath\"");
    }
}

// Works like ReadTextures, one plan slot per name, but reads each entry in two passes: the shader,
// then the other keys. Texture references go through m_textureNames, the table ReadTextures fills.
void SceneReader::ReadMaterials(const json& section, const std::string& path) {
    if (!section.is_object()) {
        Fault(path, std::string("expected an object of named materials, got ") +
                        json_text::KindName(section));
        return;
    }
    for (const auto& [name, j] : section.items()) {
        const std::string at = Child(path, name);
        m_materialNames[name] = static_cast<int>(m_plan.materials.size());
        PlanMaterial& m = m_plan.materials.emplace_back();
        m.material.SetName(name);
        if (!j.is_object()) {
            Fault(at, std::string("expected a material {\"shader\", \"color\", \"floats\", "
                                  "\"mainTexture\"}, got ") +
                          json_text::KindName(j));
            continue;
        }
        // The shader first: switching shaders brings in its properties' defaults.
        if (auto shader = j.find("shader"); shader != j.end()) {
            // An unknown shader is reported together with the list of known ones. The material
            // then keeps the shader it was made with, and its remaining keys are still read and
            // checked.
            if (!shader->is_string() || !FindShader(shader->get_ref<const std::string&>())) {
                std::string known;
                for (const ShaderInfo& s : KnownShaders())
                    known += (known.empty() ? "\"" : ", \"") + std::string(s.name) + "\"";
                Fault(Child(at, "shader"), "expected a shader the renderer knows: " + known);
            } else {
                m.material.SetShader(shader->get_ref<const std::string&>());
            }
        }
        for (const auto& [key, value] : j.items()) {
            const std::string kpath = Child(at, key);
            // "shader" was dealt with before the loop. It is skipped here so that it neither
            // counts as unknown nor sets the shader again over floats already read.
            if (key == "shader" || key == "comment") {
                continue;
            } else if (key == "color") {
                ReadColor(value, kpath, m.material.color);
            } else if (key == "emission") {
                // Read as a plain vector, and each component is raised to at least 0 without a
                // fault: [-0.5, 0.2, 3] becomes [0, 0.2, 3]. There is no upper limit, so a surface
                // can give off more than 1.
                Vec3 e{0};
                if (ReadVec3(value, kpath, e, "a linear colour [r, g, b] the surface gives off"))
                    m.material.emission = glm::max(e, Vec3{0});
            } else if (key == "doubleSided") {
                if (value.is_boolean())
                    m.material.doubleSided = value.get<bool>();
                else
                    Fault(kpath, "expected true or false");
            } else if (key == "mainTexture") {
                ReadAsset(value, kpath, m_textureNames, "textures", m.texture);
            } else if (key == "floats") {
                // The continue belongs to the loop over the material's keys, so only "floats" is
                // dropped and the other keys are still read.
                if (!value.is_object()) {
                    Fault(kpath, "expected an object of float properties {\"_Metallic\": 0.5}");
                    continue;
                }
                // Property names are passed on as written, without a check here against the
                // shader's own properties. A bad number is reported under its property and does
                // not stop the others.
                for (const auto& [property, number] : value.items()) {
                    float f = 0;
                    if (json_text::ToFloat(number, f))
                        m.material.SetFloat(property, f);
                    else
                        Fault(Child(kpath, property),
                              std::string("expected a float, got ") + json_text::KindName(number));
                }
            } else {
                Fault(kpath, "unknown key " + Quote(key) +
                                 "; expected shader, color, floats, mainTexture, emission or "
                                 "doubleSided");
            }
        }
    }
}

// Follows the same pattern as the textures: name and slot first, then the keys. All keys are
// optional here; one left out keeps the AudioClip's default.
void SceneReader::ReadAudioClips(const json& section, const std::string& path) {
    if (!section.is_object()) {
        Fault(path, std::string("expected an object of named audio clips, got ") +
                        json_text::KindName(section));
        return;
    }
    for (const auto& [name, j] : section.items()) {
        const std::string at = Child(path, name);
        m_clipNames[name] = static_cast<int>(m_plan.clips.size());
        AudioClip& c = m_plan.clips.emplace_back();
        c.SetName(name);
        if (!j.is_object()) {
            Fault(at, std::string("expected an audio clip {\"sound\", \"length\"}, got ") +
                          json_text::KindName(j));
            continue;
        }
        for (const auto& [key, value] : j.items()) {
            const std::string kpath = Child(at, key);
            if (key == "sound") {
                if (!ReadEnumName(value, EnumEntriesOf(GeneratedSound{}), c.sound))
                    Fault(kpath, "expected one of " + Names(EnumEntriesOf(GeneratedSound{})));
            } else if (key == "length") {
                // Written as !(length > 0) so that a value which compares false with everything,
                // such as NaN, would fail too. 0 is refused and 3600 is accepted.
                if (!json_text::ToFloat(value, c.length) || !(c.length > 0) || c.length > 3600)
                    Fault(kpath, "expected a length in seconds above 0, at most 3600");
            } else if (key == "frequency") {
                // Unlike the length, 0 is allowed here, since it selects the sound's own pitch.
                if (!json_text::ToFloat(value, c.frequency) || c.frequency < 0 ||
                    c.frequency > 20000)
                    Fault(kpath, "expected a pitch in Hz from 0 to 20000 (0: the sound's own)");
            } else if (key != "comment") {
                Fault(kpath, "unknown key " + Quote(key) + "; expected sound, length or frequency");
            }
        }
    }
}

}  // namespace engine::scene_detail

namespace engine::scene_detail {

// Records each model's name and file path in the plan without opening the file. As in the other
// sections, the slot is made before the entry is checked, so indices in m_modelNames match
// positions in m_plan.models even after a fault.
void SceneReader::ReadModels(const json& section, const std::string& path) {
    if (!section.is_object()) {
        Fault(path, std::string("expected an object of named models, got ") +
                        json_text::KindName(section));
        return;
    }
    for (const auto& [name, j] : section.items()) {
        const std::string at = Child(path, name);
        m_modelNames[name] = static_cast<int>(m_plan.models.size());
        PlanModel& m = m_plan.models.emplace_back();
        m.name = name;
        if (!j.is_object()) {
            Fault(at, std::string("expected a model {\"path\": \"data/models/name.glb\"}, got ") +
                          json_text::KindName(j));
            continue;
        }
        for (const auto& [key, value] : j.items()) {
            const std::string kpath = Child(at, key);
            if (key == "path") {
                if (value.is_string() && IsModelPath(value.get_ref<const std::string&>()))
                    m.path = value.get<std::string>();
                else
                    Fault(kpath,
                          "expected a .glb or .gltf file inside the project, without "
                          "\"..\" (letters, digits, '_', '-', '.' and '/')");
            } else if (key != "comment") {
                Fault(kpath, "unknown key " + Quote(key) + "; expected path");
            }
        }
        // Tests for the key rather than for an empty m.path, so a path refused above is not
        // reported a second time as missing.
        if (!j.contains("path")) Fault(at, "a model needs a \"path\"");
    }
}

}  // namespace engine::scene_detail
