#pragma once
// Small pieces for building test scenes in code: boxes that are static scenery, trigger zones or
// kinematic bodies moved through their transforms, frames stepped at a fixed time step, a
// tolerance check for positions, and a check of the names scene files bind components by.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace game_test {

using engine::Vec3;

enum class Kind { Scenery, Zone, Mover };

// A box of `size` centred on the new object at `position` (world, or local to `parent`).
// Zone: a trigger. Mover: a solid box on a kinematic body.
inline engine::SceneObject& Box(std::string name, Vec3 position, Vec3 size, Kind kind,
                                const char* tag = "Untagged",
                                engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = engine::World::Current().CreateObject(std::move(name), parent);
    o.SetTag(tag);
    o.transform().SetLocalPosition(position);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(kind == Kind::Zone);
    if (kind == Kind::Mover) o.AddComponent<engine::Rigidbody>().SetKinematic(true);
    return o;
}

inline void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i)
        engine::World::Current().Step(dt);
}

// Moves a kinematic mover to `to` in `steps` equal frames, so contacts come as it goes.
inline void Glide(engine::SceneObject& mover, Vec3 to, int steps) {
    const Vec3 from = mover.transform().position();
    for (int k = 1; k <= steps; ++k) {
        mover.transform().SetPosition(from + (to - from) * (static_cast<float>(k) / steps));
        Frames(1);
    }
}

// EXPECT_TRUE(Near(a, b)): every coordinate within `tolerance`.
inline ::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    const Vec3 d = glm::abs(actual - expected);
    if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
           << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// EXPECT_TRUE(Near(a, b)): the same turn, up to rounding (either sign of the quaternion).
inline ::testing::AssertionResult Near(engine::Quat actual, engine::Quat expected,
                                       float tolerance = 1e-6f) {
    const float d = std::abs(glm::dot(actual, expected));
    if (d >= 1.0f - tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the rotations differ: |dot| = " << d;
}

// A component type with the fields and operations that scene files name.
struct Registered {
    const char* type;
    std::vector<const char*> fields;
    std::vector<const char*> ops;
};

inline void ExpectRegistered(std::initializer_list<Registered> table) {
    for (const Registered& r : table) {
        const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(r.type);
        if (!type) {
            ADD_FAILURE() << r.type << " is not registered";
            continue;
        }
        for (const char* f : r.fields)
            EXPECT_NE(type->FindField(f), nullptr) << r.type << "." << f;
        for (const char* op : r.ops)
            EXPECT_NE(type->FindOp(op), nullptr) << r.type << "." << op;
    }
}

}  // namespace game_test
