// Ray casts and sphere overlaps: the closest solid collider, layer masks, shapes, scale and
// parents, and colliders switched on, off or moved.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using namespace engine;

constexpr Vec3 kForward{0, 0, 1};

// Swapping the creation order and giving either box a body checks that the answer depends on
// distance alone. The ray starts at z = -10 and the near faces are at z = -1 and z = 4, so the
// right distance is 9 and the far box would give 14.
TEST(Raycast, HitsTheNearerOfTwoBoxes) {
    struct Case {
        const char* name;
        bool nearFirst;  // which one is made first
        Body nearBody, farBody;
    };
    const Case cases[] = {
        {"near made first", true, Body::None, Body::None},
        {"far made first", false, Body::None, Body::None},
        {"near is a kinematic body", false, Body::Kinematic, Body::None},
        {"far is a kinematic body", true, Body::None, Body::Kinematic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        auto makeNear = [&] { return &MakeBox("near", Vec3(0, 0, 0), Vec3(2), c.nearBody); };
        auto makeFar = [&] { return &MakeBox("far", Vec3(0, 0, 5), Vec3(2), c.farBody); };
        SceneObject* nearBox = c.nearFirst ? makeNear() : nullptr;
        makeFar();
        if (!nearBox) nearBox = makeNear();
        Steps(1);
        RaycastHit hit;
        ASSERT_TRUE(
            Physics::Raycast(Vec3(0.3f, 0.2f, -10), kForward, 100, kDefaultRaycastMask, hit));
        EXPECT_EQ(&hit.collider->gameObject(), nearBox);
        EXPECT_NEAR(hit.distance, 9, 1e-4f);
        EXPECT_NEAR(hit.point.z, -1, 1e-4f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-5f);
        EXPECT_EQ(hit.rigidbody() != nullptr, c.nearBody != Body::None);
    }
}

TEST_F(PhysicsTest, RaysSkipMaskedLayersAndTriggers) {
    SceneObject& nearBox = MakeBox("near", Vec3(0), Vec3(2));
    MakeBox("far", Vec3(0, 0, 5), Vec3(2));
    struct Case {
        const char* name;
        int nearLayer;
        bool nearIsTrigger;
        LayerMask mask;
        float expected;
    };
    // The ray starts at z = -10, with the near box's face 9 away and the far one's 14. An expected
    // 14 therefore means the ray went through the near box.
    const Case cases[] = {
        {"near on a layer in the mask", 8, false, LayerMask::Layer(8), 9},
        {"near on a layer outside the mask", 8, false, LayerMask{~LayerMask::Layer(8).value}, 14},
        {"near on the ignore-ray-casts layer, default mask", kIgnoreRaycastLayer, false,
         kDefaultRaycastMask, 14},
        {"near on the ignore-ray-casts layer, asked for", kIgnoreRaycastLayer, false,
         LayerMask::Everything(), 9},
        {"near is a trigger", 0, true, LayerMask::Everything(), 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nearBox.SetLayer(c.nearLayer);
        nearBox.GetComponent<BoxCollider>()->SetIsTrigger(c.nearIsTrigger);
        EXPECT_NEAR(RayDistance(Vec3(0, 0, -10), kForward, 100, c.mask), c.expected, 1e-4f);
    }
    EXPECT_EQ(RayDistance(Vec3(0, 0, -10), kForward, 100, LayerMask{0}), -1);
}

TEST(Raycast, ShapesAreHitOnTheirSurfaceWithScaleAndParents) {
    struct Case {
        const char* name;
        Vec3 origin, dir;
        float distance;
        Vec3 normal;
    };
    // Each shape stands alone at z = 5 (the last one is placed through a parent).
    const Case cases[] = {
        {"scaled sphere", Vec3(0), kForward, 3.5f, Vec3(0, 0, -1)},
        {"upright capsule, side", Vec3(0), kForward, 4.5f, Vec3(0, 0, -1)},
        {"upright capsule, from below", Vec3(0, -10, 5), Vec3(0, 1, 0), 8, Vec3(0, -1, 0)},
        {"capsule along the ray", Vec3(0), kForward, 3, Vec3(0, 0, -1)},
        {"turned box", Vec3(0), kForward, 4, Vec3(0, 0, -1)},
        {"box under a scaled parent", Vec3(0), kForward, 4, Vec3(0, 0, -1)},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        World world;
        SceneObject& o = world.CreateObject(c.name);
        o.transform().SetPosition(Vec3(0, 0, 5));
        // The shape is picked by row number, so adding or moving a row in the table means changing
        // these cases too. Rows 1 and 2 share one capsule and differ only in the ray.
        switch (i) {
            case 0:
                o.transform().SetLocalScale(Vec3(2, 1, 3));  // radius 0.5 x 3
                o.AddComponent<SphereCollider>().SetRadius(0.5f);
                break;
            case 1:
            case 2:
                // At height 4 the capsule spans y = -2 to 2, so the ray from y = -10 travels 8.
                // The radius is left at its default, which the side row expects to be 0.5, since 5
                // - 0.5 = 4.5.
                o.AddComponent<CapsuleCollider>().SetHeight(4);
                break;
            case 3: {
                auto& cap = o.AddComponent<CapsuleCollider>();
                cap.SetHeight(4);
                cap.SetDirection(2);
                break;
            }
            case 4:
                // Half of the Y size, 1, now faces the ray and gives 5 - 1 = 4; unturned, the Z
                // size of 4 would give 3.
                o.transform().SetRotation(math::AngleAxis(90, math::kRight));  // local Y along z
                o.AddComponent<BoxCollider>().SetSize(Vec3(1, 2, 4));
                break;
            case 5: {
                // Replaces the position set before the switch. The parent's scale of 2 acts on the
                // child's offset (10 - 2 x 2 = 6), on the collider's centre (6 - 0.5 x 2 = 5) and
                // on its default size, so the front face is at z = 4.
                o.transform().SetPosition(Vec3(0, 0, 10));
                o.transform().SetLocalScale(Vec3(2));
                SceneObject& child = world.CreateObject("child", &o);
                child.transform().SetLocalPosition(Vec3(0, 0, -2));  // world z = 6
                auto& box = child.AddComponent<BoxCollider>();
                box.SetCenter(Vec3(0, 0, -0.5f));  // world centre z = 5, half size 1
                break;
            }
        }
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.dir, 100, hit));
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1, 1e-4f);
        EXPECT_NEAR(math::Distance(hit.point, c.origin + c.dir * c.distance), 0, 1e-4f);
    }
}

TEST_F(PhysicsTest, ARayIgnoresTheColliderItStartsIn) {
    MakeBox("around", Vec3(0), Vec3(2));
    MakeBox("beyond", Vec3(0, 0, 5), Vec3(2));
    // The way out of the surrounding box, at z = 1, is not a hit either; 4 is the front of the
    // second box.
    EXPECT_NEAR(RayDistance(Vec3(0), kForward), 4, 1e-4f);
    MakeSphere("ball", Vec3(0, 3, 0), 1);
    EXPECT_EQ(RayDistance(Vec3(0, 3.5f, 0), Vec3(0, 1, 0)), -1);
}

TEST_F(PhysicsTest, RayLengthAndDirectionAreRespected) {
    MakeBox("box", Vec3(0, 0, 5), Vec3(2));
    EXPECT_EQ(RayDistance(Vec3(0), kForward, 3.9f), -1);
    // The limit is inclusive: a face exactly at the maximum distance still counts.
    EXPECT_NEAR(RayDistance(Vec3(0), kForward, 4.0f), 4, 1e-4f);
    EXPECT_NEAR(RayDistance(Vec3(0), Vec3(0, 0, 7)), 4, 1e-4f);  // need not be unit length
    EXPECT_EQ(RayDistance(Vec3(0), Vec3(0)), -1);
    EXPECT_EQ(RayDistance(Vec3(0), -kForward), -1);
    EXPECT_FALSE(Physics::Raycast(Vec3(0), kForward, 0.0f));
}

// Enabling, activating and destroying must show in the very next ray. Moves are followed by a step
// or by SyncTransforms before the ray is cast.
TEST_F(PhysicsTest, RaysSeeCollidersAsTheyAreSwitchedAndMoved) {
    SceneObject& box = MakeBox("box", Vec3(0, 0, 5), Vec3(2));
    EXPECT_NEAR(RayDistance(Vec3(0), kForward), 4, 1e-4f);  // at once, before any step
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(RayDistance(Vec3(0), kForward), -1);
    box.GetComponent<BoxCollider>()->SetEnabled(true);
    box.SetActive(false);
    EXPECT_EQ(RayDistance(Vec3(0), kForward), -1);
    box.SetActive(true);
    box.transform().SetPosition(Vec3(0, 0, 8));
    Steps(1);
    EXPECT_NEAR(RayDistance(Vec3(0), kForward), 7, 1e-4f);
    box.transform().SetPosition(Vec3(0, 0, 3));
    Physics::SyncTransforms();
    EXPECT_NEAR(RayDistance(Vec3(0), kForward), 2, 1e-4f);
    Destroy(box);
    EXPECT_EQ(RayDistance(Vec3(0), kForward), -1);  // gone from searches at once

    SceneObject& falling = MakeBox("falling", Vec3(0, 10, 0), Vec3(1), Body::Dynamic);
    Steps(25);
    const float top = falling.transform().position().y + 0.5f;
    EXPECT_LT(top, 10);
    EXPECT_NEAR(RayDistance(Vec3(0, 20, 0), Vec3(0, -1, 0)), 20 - top, 1e-3f);
}

TEST_F(PhysicsTest, SceneryFollowsWhatMovesItThroughItsParents) {
    // A sign (scenery) hangs under a post, first on one pole, then on another.
    SceneObject& poleA = World::Current().CreateObject("poleA");
    SceneObject& poleB = World::Current().CreateObject("poleB");
    poleB.transform().SetPosition(Vec3(20, 0, 0));
    SceneObject& post = World::Current().CreateObject("post", &poleA);
    // The sign's near face starts at z = 4. Pole A and the post stand at the origin, so hanging
    // the sign up does not move it.
    SceneObject& sign = MakeBox("sign", Vec3(0, 0, 5), Vec3(2));
    sign.transform().SetParent(&post.transform());
    auto distanceAhead = [](float x) { return RayDistance(Vec3(x, 0, 0), kForward); };
    Steps(1);
    EXPECT_NEAR(distanceAhead(0), 4, 1e-4f);

    poleA.transform().SetPosition(Vec3(0, 0, 3));
    Steps(1);
    EXPECT_NEAR(distanceAhead(0), 7, 1e-4f) << "moved with its grandparent";
    // The post is at z = 3 and the sign 5 x 2 further on, at 13; its half size is now 2, which
    // puts the face at 11.
    post.transform().SetLocalScale(Vec3(2));
    Steps(1);
    EXPECT_NEAR(distanceAhead(0), 11, 1e-4f) << "twice as big and twice as far along the post";

    // Passing false keeps the local values, so the post jumps to pole B with its scale of 2: the
    // sign's centre is at z = 10 and its face at 8.
    post.transform().SetParent(&poleB.transform(), false);
    Steps(1);
    EXPECT_NEAR(distanceAhead(20), 8, 1e-4f) << "now on the other pole";
    // The old pole moves as well, to show that the sign no longer follows it. Only pole B's 10 m
    // are added: 8 + 10 = 18.
    poleA.transform().SetPosition(Vec3(0, 0, -30));
    poleB.transform().SetPosition(Vec3(20, 0, 10));
    Steps(1);
    EXPECT_NEAR(distanceAhead(20), 18, 1e-4f);
    EXPECT_EQ(distanceAhead(0), -1);
}

// The query structures against a plain loop over every shape, on a crowd of boxes and balls
// (a third of them kinematic bodies) over a ground slab too big for the grid, through the
// changes they must follow: removal, switching off, moving scenery and new colliders.
class RayOracleTest : public PhysicsTest {
  protected:
    // The size and the live flag are kept here so that the loop need not ask the colliders being
    // tested. A destroyed object's pointer stays in the list, so `alive` must be checked before
    // `object` is used.
    struct Shape {
        SceneObject* object;
        bool sphere;
        Vec3 size;  // box size; x is the ball's radius
        bool alive = true;
    };

    void Add(Vec3 at, bool sphere, Body body) {
        const std::string name = "s" + std::to_string(shapes.size());
        if (sphere) {
            const float r = rng.Range(0.3f, 2.0f);
            shapes.push_back({&MakeSphere(name, at, r, body), true, Vec3(r)});
        } else {
            const Vec3 size(rng.Range(0.5f, 6.0f), rng.Range(0.5f, 6.0f), rng.Range(0.5f, 6.0f));
            shapes.push_back({&MakeBox(name, at, size, body), false, size});
        }
    }
    Vec3 RandomPlace() {
        return Vec3(rng.Range(-40.0f, 40.0f), rng.Range(0.0f, 10.0f), rng.Range(-40.0f, 40.0f));
    }

    // Distance to the closest live shape the ray enters, or -1; `name` names it.
    float Loop(Vec3 o, Vec3 d, float maxDistance, std::string& name) const {
        // Starting from the limit lets one comparison both enforce the range and find the closest
        // shape. `d` must be unit length for the ball formula, and boxes are taken as
        // axis-aligned, so shapes in the list must not be turned.
        float best = maxDistance;
        name.clear();
        for (const Shape& s : shapes) {
            if (!s.alive) continue;
            const Vec3 c = s.object->transform().position();
            float t = -1;
            if (s.sphere) {
                const Vec3 oc = o - c;
                // Solves for the nearer point where the ray meets the surface. A ball of radius 1
                // centred 5 ahead gives b = -5 and cc = 24, so t = 5 - sqrt(25 - 24) = 4. cc > 0
                // means the ray starts outside, matching the rule that a ray ignores the collider
                // it starts in.
                const float b = glm::dot(oc, d), cc = glm::dot(oc, oc) - s.size.x * s.size.x;
                if (cc > 0 && b * b - cc >= 0) t = -b - std::sqrt(b * b - cc);
            } else {
                // t0 to t1 is the stretch of the ray lying between the box's faces on the axes
                // handled so far. A 2 m box centred 5 ahead along z leaves 4 to 6, so t = 4. When
                // t0 ends up beyond t1 the ray passes by.
                float t0 = -1e30f, t1 = 1e30f;
                bool inside = true;
                for (int k = 0; k < 3; ++k) {
                    const float lo = c[k] - s.size[k] / 2, hi = c[k] + s.size[k] / 2;
                    inside = inside && o[k] >= lo && o[k] <= hi;
                    if (d[k] == 0) {
                        // A ray parallel to these two faces can't cross them, and dividing by its
                        // zero component must be avoided. If it starts outside them, t0 goes
                        // beyond the reach of t1 and the box is missed.
                        if (o[k] < lo || o[k] > hi) t0 = 1e30f;
                        continue;
                    }
                    float a = (lo - o[k]) / d[k], b = (hi - o[k]) / d[k];
                    if (a > b) std::swap(a, b);
                    t0 = std::max(t0, a);
                    t1 = std::min(t1, b);
                }
                if (!inside && t0 <= t1) t = t0;
            }
            if (t >= 0 && t < best) {
                best = t;
                name = s.object->name();
            }
        }
        return name.empty() ? -1.0f : best;
    }

    // Casts rays of every kind (slanted, along the axes, endless, from outside the crowd) and
    // compares each with the loop; returns how many hit.
    int Compare(const char* phase) {
        SCOPED_TRACE(phase);
        const Vec3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        int hits = 0;
        for (int i = 0; i < 400; ++i) {
            // The remainders by 7, 10 and 3 choose the start area, the kind of direction and the
            // length. These numbers share no factor, so all mixes occur within 210 rays. A reach
            // of 120 goes well outside the crowd, which is placed within 40 of the middle on X and
            // Z.
            const float reach = i % 7 == 0 ? 120.0f : 50.0f;
            const Vec3 o(rng.Range(-reach, reach), rng.Range(-2.0f, 12.0f),
                         rng.Range(-reach, reach));
            const Vec3 d =
                i % 10 == 0 ? axes[i / 10 % 6]
                            : math::Normalized(Vec3(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f),
                                                    rng.Range(-1.0f, 1.0f)));
            const float maxDistance =
                i % 3 == 0 ? Physics::kInfinity : (i % 3 == 1 ? 30.0f : 200.0f);
            std::string expectedName;
            const float expected = Loop(o, d, maxDistance, expectedName);
            RaycastHit hit;
            const bool got = Physics::Raycast(o, d, maxDistance, kDefaultRaycastMask, hit);
            EXPECT_EQ(got, expected >= 0) << "ray " << i;
            // With a miss on either side there is no hit or no name to compare; a disagreement has
            // already been reported above.
            if (!got || expected < 0) continue;
            ++hits;
            EXPECT_NEAR(hit.distance, expected, 1e-3f) << "ray " << i;
            EXPECT_EQ(hit.collider->gameObject().name(), expectedName) << "ray " << i;
        }
        return hits;
    }

    // One generator with a fixed seed feeds both the crowd and the rays, so a failing ray number
    // can be met again. An extra draw anywhere shifts all that follow.
    Pcg32 rng{7};
    std::vector<Shape> shapes;
};

TEST_F(RayOracleTest, RaysFindTheSameClosestHitAsALoopOverEveryShape) {
    // The slab is entry 0. Its top at y = -3 lies below the lowest ray start, -2, so no ray starts
    // inside it. The indices changed below begin at 7, so the slab stays throughout.
    shapes.push_back(
        {&MakeBox("slab", Vec3(0, -3.5f, 0), Vec3(400, 1, 400)), false, Vec3(400, 1, 400)});
    for (int i = 0; i < 400; ++i)
        Add(RandomPlace(), i % 4 == 0, i % 3 == 0 ? Body::Kinematic : Body::None);
    Steps(1);
    for (Shape& s : shapes)  // the bodies move; a step carries them along
        if (s.object->GetComponent<Rigidbody>())
            s.object->transform().SetPosition(s.object->transform().position() +
                                              Vec3(1.5f, 0, -0.7f));
    Steps(1);
    // Guards against hollow agreement: if nearly all rays missed on both sides, the comparison
    // would pass while testing little.
    EXPECT_GT(Compare("as built"), 100);

    // Changes seen at once, before any step.
    for (int i = 1; i <= 20; ++i) {
        Destroy(*shapes[static_cast<std::size_t>(i * 7)].object);
        shapes[static_cast<std::size_t>(i * 7)].alive = false;
    }
    for (int i = 1; i <= 10; ++i) {
        Shape& s = shapes[static_cast<std::size_t>(i * 11 + 3)];
        // The indices run 14, 25 and so on to 113. Entries 14 and 91 are multiples of 7 destroyed
        // above, so they must be skipped before their pointer is used.
        if (!s.alive) continue;
        s.object->GetComponent<Collider>()->SetEnabled(false);
        s.alive = false;
    }
    for (int i = 1; i <= 20; ++i) {
        Shape& s = shapes[static_cast<std::size_t>(i * 13 + 1)];
        if (s.alive && !s.object->GetComponent<Rigidbody>())
            s.object->transform().SetPosition(RandomPlace());
    }
    // Brings the moved scenery into the search without a step. The shapes added next have to be
    // found without even this call.
    Physics::SyncTransforms();
    for (int i = 0; i < 20; ++i)
        Add(RandomPlace(), i % 2 == 0, i % 3 == 0 ? Body::Kinematic : Body::None);
    Compare("changed, before a step");
    Steps(1);
    Compare("changed, after a step");

    for (int i = 0; i < 150; ++i)
        Add(RandomPlace(), i % 4 == 0, Body::None);  // enough to rebuild
    Compare("many more");
}

TEST_F(PhysicsTest, OverlapSphereFindsTheSolidsItTouches) {
    MakeBox("box", Vec3(3, 0, 0), Vec3(2));  // nearest face at x = 2
    MakeSphere("ball", Vec3(0, 0, 4), 1);    // nearest point at z = 3
    MakeBox("trigger", Vec3(0), Vec3(1), Body::None, true);
    MakeBox("far", Vec3(20, 0, 0), Vec3(2));
    MakeBox("wall", Vec3(0, 0, -10), Vec3(60, 2, 1));  // across many cells; nearest at z = -9.5
    for (int i = 0; i < 40; ++i)
        MakeBox("filler", Vec3(100 + 3 * i, 0, 100), Vec3(2));  // a grid
    struct Case {
        float radius;
        std::vector<std::string> found;
    };
    // Names are compared in order, and the expected order is the one the shapes were made in. The
    // radii go just past the nearest points at 2, 3 and 9.5. The trigger surrounds the sphere's
    // centre yet appears in no row.
    const Case cases[] = {
        {1.9f, {}},
        {2.1f, {"box"}},
        {3.1f, {"box", "ball"}},
        {9.6f, {"box", "ball", "wall"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        std::vector<Collider*> found;
        Physics::OverlapSphere(Vec3(0), c.radius, found);
        std::vector<std::string> names;
        for (Collider* col : found)
            names.push_back(col->gameObject().name());
        EXPECT_EQ(names, c.found);
    }
}

TEST_F(PhysicsTest, CheckBoxTellsWhetherASolidColliderTouchesATurnedBox) {
    // A box 4 long and 1 wide, turned 45 degrees about up: its corners reach about 1.77 out
    // along X and Z, its sides pass nearer the diagonal.
    MakeBox("crate", Vec3(3, 0, 3), Vec3(1));
    MakeSphere("ball", Vec3(-2.3f, 0, 2.3f), 1);
    MakeBox("trigger", Vec3(0, 0, -2), Vec3(1), Body::None, true);
    SceneObject& pole = World::Current().CreateObject("pole");
    pole.transform().SetPosition(Vec3(0, 5, 0));
    auto& capsule = pole.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(3);
    SceneObject& car = MakeBox("car", Vec3(0, -3, 0), Vec3(2, 1, 4), Body::Kinematic);
    car.SetLayer(8);
    const Quat diagonal = math::AngleAxis(45, math::kUp);
    struct Case {
        const char* what;
        Vec3 center, half;
        Quat turn;
        LayerMask mask;
        bool touches;
    };
    // Along the diagonal the crate's corner is 3.54 from the origin: the long box reaches 2 from
    // the middle, and 1.70 + 2 = 3.70 once shifted. Laid across the diagonal, the thin box reaches
    // 2.83 + 0.3 = 3.13 and misses, though the axis-aligned bounds of the two overlap. For the
    // ball, the first box's near corner is 0.6 off on both X and Z, 0.85 in all and within the
    // radius of 1; the second's is 0.8 off on both, 1.13 in all, although that box lies inside the
    // ball's bounds.
    const Case cases[] = {
        {"empty space between them", Vec3(0), Vec3(0.5f, 0.5f, 2), diagonal, kDefaultRaycastMask,
         false},
        {"reaching the crate along the diagonal", Vec3(1.2f, 0, 1.2f), Vec3(0.5f, 0.5f, 2),
         diagonal, kDefaultRaycastMask, true},
        {"across the diagonal, the crate's corner just beyond its side", Vec3(2, 0, 2),
         Vec3(0.3f, 0.5f, 1.5f), math::AngleAxis(-45, math::kUp), kDefaultRaycastMask, false},
        {"a face exactly on the crate's face", Vec3(1.5f, 0, 3), Vec3(1, 0.5f, 0.5f),
         math::Identity(), kDefaultRaycastMask, true},
        {"the ball, nearer than its radius", Vec3(-1.4f, 0, 1.4f), Vec3(0.3f), math::Identity(),
         kDefaultRaycastMask, true},
        {"the ball's box corner, outside the ball", Vec3(-1.4f, 0, 3.2f), Vec3(0.1f),
         math::Identity(), kDefaultRaycastMask, false},
        {"a trigger never counts", Vec3(0, 0, -2), Vec3(2), math::Identity(), kDefaultRaycastMask,
         false},
        {"the capsule's end", Vec3(0, 3.4f, 0), Vec3(0.2f), math::Identity(), kDefaultRaycastMask,
         true},
        {"the car on its own layer", Vec3(0, -3, 1.8f), Vec3(0.5f), math::Identity(),
         LayerMask::Layer(8), true},
        {"the car is not on layer 9", Vec3(0, -3, 1.8f), Vec3(0.5f), math::Identity(),
         LayerMask::Layer(9), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Physics::CheckBox(c.center, c.half, c.turn, c.mask), c.touches) << c.what;
}

}  // namespace
}  // namespace physics_test
