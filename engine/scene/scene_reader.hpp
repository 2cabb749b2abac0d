#pragma once
// The scene file reader: JSON in, a checked plan out. Split over three files: the file's
// structure and objects (scene_reader.cpp), field values and references (value_reader.cpp),
// and the asset sections (asset_reader.cpp).

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/scene_plan.hpp"

namespace engine::scene_detail {

using nlohmann::json;

class SceneReader {
  public:
    SceneReader(std::string_view label, ScenePlan& plan, std::vector<std::string>& errors);
    bool Read(std::string_view text);

    // What a listener in the file calls, once its keys and argument are read.
    struct ListenerCall {
        PlanRef target;
        const TypeInfo* type = nullptr;
        std::string opName;
        const OpInfo* op = nullptr;
        OpArg fixed;  // kind None: no fixed argument
        bool passEventValue = false;
        PlanRef objectArg;
    };

  private:
    static constexpr int kMaxFaults = 200;
    static constexpr int kMaxDepth = 32;

    void Fault(const std::string& path, const std::string& message);
    bool ok() const { return m_faults == 0; }

    // scene_reader.cpp
    void DeclareObjects(const json& list, const std::string& path, bool isTemplate);
    void ReadObject(const json& j, const std::string& path, int index);
    void ReadTransform(const json& j, const std::string& path, PlanObject& o);
    void ReadComponent(const json& j, const std::string& path, int object, int slot);
    void CheckParents();
    void MakeBuildOrder();

    // asset_reader.cpp
    void ReadTextures(const json& j, const std::string& path);
    void ReadMaterials(const json& j, const std::string& path);
    void ReadAudioClips(const json& j, const std::string& path);
    void ReadModels(const json& j, const std::string& path);
    bool ReadColor(const json& j, const std::string& path, Color& out);

    // value_reader.cpp
    bool ReadValue(const FieldInfo& f, const json& j, const std::string& path, PlanValue& out,
                   int depth);
    bool ReadRecord(const FieldInfo& f, const json& j, const std::string& path, PlanValue& out,
                    int depth);
    bool ReadListener(const TypeInfo& record, ArgKind eventValue, const json& j,
                      const std::string& path, PlanValue& out);
    // ReadListener's stages. Keys: false when reading must stop; `ok` false when a fault was
    // found but the argument is still worth checking.
    bool ReadListenerKeys(const json& j, const std::string& path, ListenerCall& call, bool& ok);
    bool ReadListenerArgument(const json& j, const std::string& path, ArgKind eventValue,
                              ListenerCall& call);
    void PlanListener(const TypeInfo& record, const ListenerCall& call, PlanValue& out);
    bool ReadVec3(const json& j, const std::string& path, Vec3& out, const char* expected);
    bool ReadObjectRef(const json& j, const std::string& path, PlanRef& out);
    // `fieldTarget` null: any component. `found` receives the referred component's type.
    bool ReadComponentRef(const json& j, const std::string& path, const TypeInfo* fieldTarget,
                          PlanRef& out, const TypeInfo** found);
    bool ReadAsset(const json& j, const std::string& path, const std::map<std::string, int>& names,
                   const char* section, int& out);
    int FindId(std::string_view id) const;

    std::string m_label;
    ScenePlan& m_plan;
    std::vector<std::string>& m_errors;
    int m_faults = 0;

    std::unordered_map<std::string, int> m_ids;         // object id -> index in m_plan.objects
    std::vector<std::string> m_paths;                   // each object's JSON path
    std::vector<const json*> m_values;                  // each object's JSON
    std::vector<std::vector<const TypeInfo*>> m_types;  // each object's component types
    std::vector<const json*> m_parentValues;            // each object's "parent", or null
    std::map<std::string, int> m_textureNames, m_materialNames, m_clipNames, m_modelNames;
};

// "#id" or "#id/Type": false when `text` is neither.
bool SplitReference(std::string_view text, std::string_view& id, std::string_view& type);
bool IsValidId(std::string_view id);

}  // namespace engine::scene_detail
