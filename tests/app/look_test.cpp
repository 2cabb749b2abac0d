// The game's look, in the window at the default quality: every model of data/models on a
// turntable, seen from four sides, in sheets by kind; and five views of the city (home, the
// avenue with its traffic, the dealership, the workshop, the beach). Each cell and view must
// show what it is for (the model fills its cell, the city fills the view with more than a
// couple of colours) and nothing may log an error. The pictures are saved for a look
// (AVENIDA_SHOTS names the folder); docs/look/ holds the ones shown as the game's look.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ads/local_ads_sdk.hpp"
#include "engine/core/log.hpp"
#include "engine/core/quality.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl/screenshot.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/model.hpp"
#include "engine/render/model_renderer.hpp"
#include "engine/scene/game_settings.hpp"
#include "engine/scene/project_files.hpp"
#include "engine/scene/scene_list.hpp"
#include "engine/ui/canvas.hpp"
#include "game/ads/ControlAd.hpp"
#include "game/state/DataGame.hpp"
#include "game/stores/SelectionCar.hpp"
#include "game/stores/escolhercarro.hpp"
#include "tests/app/window_fixture.hpp"

namespace app_test {
namespace {

namespace fs = std::filesystem;
using engine::Vec3;

fs::path ShotsFolder() {
    const char* chosen = std::getenv("AVENIDA_SHOTS");
    const fs::path folder =
        chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path() / "avenida-shots";
    fs::create_directories(folder);
    return folder;
}

void Save(const engine::gl::Image& image, const std::string& file) {
    std::string error;
    const fs::path path = ShotsFolder() / file;
    ASSERT_TRUE(engine::gl::WritePng(path, image, error)) << error;
    std::printf("picture %s\n", path.string().c_str());
}

// Pixels of the rectangle that differ from `background`, and how many colours they take
// (counted coarsely: 32 levels a channel).
struct Coverage {
    int pixels = 0;
    int colours = 0;
};
Coverage CoverageOf(const engine::gl::Image& image, int x0, int y0, int w, int h, Rgb background) {
    Coverage c;
    std::set<int> colours;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint8_t* p = image.At(x, y);
            const int d = std::abs(p[0] - background.r) + std::abs(p[1] - background.g) +
                          std::abs(p[2] - background.b);
            if (d > 24) ++c.pixels;
            colours.insert((p[0] / 8) << 10 | (p[1] / 8) << 5 | (p[2] / 8));
        }
    c.colours = static_cast<int>(colours.size());
    return c;
}

class Look : public WindowTest {
  protected:
    // The shipped settings' quality levels, the default one in use.
    void UseShippedQuality() {
        const auto config = engine::FindProjectFolder("config");
        ASSERT_TRUE(config) << "run with AVENIDA_SOURCE_DIR or from the repository";
        engine::GameSettings::Load(world(), *config / "settings.json", std::nullopt);
        engine::QualitySettings::SetQualityLevel(world().quality().defaultLevel);
    }
    std::string Errors() const {
        std::string all;
        for (const engine::LogLine& line : log.lines())
            if (line.level == engine::LogLevel::Error) all += line.text + "\n";
        return all;
    }
    engine::LogCapture log;
};

// ---------------------------------------------------------------------------------------------
// The model sheets

constexpr int kCell = 140;         // pixels a side of one view of a model
constexpr int kSides = 4;          // views round the turntable
constexpr int kModelsInARow = 2;   // models side by side in a sheet
const Rgb kStudio{158, 161, 166};  // the studio's backdrop, as the cameras clear to it

// Which sheet a model goes on, by its file name.
std::string SheetOf(const std::string& model) {
    for (const char* prefix : {"building_", "shop_", "house", "tollbooth"})
        if (model.rfind(prefix, 0) == 0) return "buildings";
    for (const char* prefix :
         {"hatchback", "sedan", "sports", "suv", "pickup", "van", "truck", "towtruck", "motorcycle",
          "motowheel", "jetski", "trailer", "soundtrailer", "wheel", "hubcap"})
        if (model.rfind(prefix, 0) == 0) return "vehicles";
    return "street-and-people";  // walker, rider, trees, lamps, lights, signs, ground pieces
}

// The world box of everything drawn under `o`.
void AddBounds(const engine::SceneObject& o, engine::Bounds& box, bool& any) {
    std::vector<engine::MeshRenderer*> renderers;
    o.GetComponents(renderers);
    for (const engine::MeshRenderer* r : renderers) {
        const engine::Bounds local = r->DrawnMesh().bounds();
        const engine::Mat4 m = r->transform().localToWorldMatrix();
        for (int k = 0; k < 8; ++k) {
            const Vec3 corner{k & 1 ? local.max.x : local.min.x, k & 2 ? local.max.y : local.min.y,
                              k & 4 ? local.max.z : local.min.z};
            const Vec3 w = Vec3(m * engine::Vec4(corner, 1.0f));
            box.Add(w);
            any = true;
        }
    }
    for (const auto& child : o.children())
        AddBounds(*child, box, any);
}

TEST_F(Look, EveryModelOnATurntableFromFourSides) {
    const auto data = engine::FindProjectFolder("data");
    ASSERT_TRUE(data) << "run with AVENIDA_SOURCE_DIR or from the repository";
    std::vector<std::string> models;
    for (const auto& entry : fs::directory_iterator(*data / "models"))
        if (entry.path().extension() == ".glb") models.push_back(entry.path().stem().string());
    std::sort(models.begin(), models.end());
    ASSERT_GE(models.size(), 40u);

    ASSERT_NO_FATAL_FAILURE(Open(R"({"objects": []})", kCell * kSides, kCell));
    UseShippedQuality();
    engine::World& w = world();
    // Four cameras round the turntable, in the four quarters of the window.
    std::vector<engine::Camera*> cameras;
    for (int k = 0; k < kSides; ++k) {
        engine::SceneObject& o = w.CreateObject("camera" + std::to_string(k));
        engine::Camera& c = o.AddComponent<engine::Camera>();
        c.viewport = {float(k) / kSides, 0, 1.0f / kSides, 1};
        c.clearColor = {kStudio.r / 255.0f, kStudio.g / 255.0f, kStudio.b / 255.0f, 1};
        c.fieldOfView = 30;
        c.depth = float(k);
        cameras.push_back(&c);
    }
    auto turntableLook = std::make_shared<engine::Material>();
    turntableLook->color = {0.30f, 0.31f, 0.33f, 1};

    std::map<std::string, std::vector<std::string>> sheets;
    for (const std::string& name : models)
        sheets[SheetOf(name)].push_back(name);
    for (const auto& [sheet, names] : sheets) {
        SCOPED_TRACE(sheet);
        const int rows = (static_cast<int>(names.size()) + kModelsInARow - 1) / kModelsInARow;
        engine::gl::Image picture;
        picture.width = kCell * kSides * kModelsInARow;
        picture.height = kCell * rows;
        picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
        for (std::size_t p = 0; p < picture.rgb.size(); p += 3) {
            picture.rgb[p] = static_cast<uint8_t>(kStudio.r);
            picture.rgb[p + 1] = static_cast<uint8_t>(kStudio.g);
            picture.rgb[p + 2] = static_cast<uint8_t>(kStudio.b);
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string& name = names[i];
            SCOPED_TRACE(name);
            auto model = std::make_shared<engine::Model>();
            model->path = "data/models/" + name + ".glb";
            ASSERT_TRUE(model->Load(*data / "models" / (name + ".glb")));
            engine::SceneObject& placed = w.CreateObject(name);
            engine::ModelRenderer& renderer = placed.AddComponent<engine::ModelRenderer>();
            renderer.model = engine::AssetRef<engine::Model>(model);
            renderer.Place();
            engine::Bounds box;
            bool any = false;
            AddBounds(placed, box, any);
            ASSERT_TRUE(any) << "the model draws nothing";
            // A dark disc under it; the cameras a little above, far enough to hold it whole.
            const Vec3 centre = box.centre();
            const float radius = std::max(glm::length(box.max - box.min) / 2, 0.2f);
            engine::SceneObject& disc = w.CreateObject("turntable");
            // (The sea's waves rise and fall: its disc stays below them.)
            const float below = name.rfind("sea", 0) == 0 ? 0.6f : 0.011f;
            disc.transform().SetPosition({centre.x, box.min.y - below, centre.z});
            disc.transform().SetLocalScale({radius * 2.4f, 0.01f, radius * 2.4f});
            engine::MeshRenderer& d = disc.AddComponent<engine::MeshRenderer>();
            d.shape = engine::MeshShape::Cylinder;
            d.SetMaterial(engine::AssetRef<engine::Material>(turntableLook));
            const float distance = radius / std::sin(glm::radians(15.0f)) * 1.02f;
            for (int k = 0; k < kSides; ++k) {
                const float yaw = glm::radians(35.0f + 90.0f * float(k));
                const float up = glm::radians(20.0f);
                const Vec3 from =
                    centre + distance * Vec3{std::sin(yaw) * std::cos(up), std::sin(up),
                                             std::cos(yaw) * std::cos(up)};
                engine::Transform& t = cameras[static_cast<std::size_t>(k)]->transform();
                t.SetPosition(from);
                t.LookAt(centre, engine::math::kUp);
            }
            const engine::gl::Image& shot = Capture();
            for (int k = 0; k < kSides; ++k) {
                const Coverage c = CoverageOf(shot, k * kCell, 0, kCell, kCell, kStudio);
                EXPECT_GT(c.pixels, kCell * kCell / 150) << "side " << k << " shows the model";
            }
            const int x0 = static_cast<int>(i % kModelsInARow) * kCell * kSides;
            const int y0 = static_cast<int>(i / kModelsInARow) * kCell;
            for (int y = 0; y < kCell; ++y)
                std::copy_n(
                    shot.At(0, y), kCell * kSides * 3,
                    &picture.rgb[(static_cast<std::size_t>(y0 + y) * picture.width + x0) * 3]);
            w.Destroy(placed);
            w.Destroy(disc);
            Frames(1);
        }
        Save(picture, "models-" + sheet + ".png");
    }
    EXPECT_EQ(Errors(), "");
}

// ---------------------------------------------------------------------------------------------
// The city

struct View {
    const char* name;
    Vec3 eye, target;
    Vec3 player;  // where the walking player stands (the traffic gathers round them)
    float playerYaw;
    float seconds;  // of game time before the picture: traffic to drive in
};

// The places of the plan (docs/city.md): home's block west of the avenue, the dealership and
// the workshop east of it, the beach to the south.
constexpr View kViews[] = {
    {"home", {-6, 4.5f, -58}, {-24, 0.5f, -38}, {-18, 0.2f, -45}, 300, 1},
    {"avenue", {1.5f, 5, -99}, {-2, 0.5f, -62}, {7.5f, 0.2f, -88}, 0, 20},
    {"dealership", {1, 5, -62}, {30, 1.5f, -33}, {8, 0.2f, -44}, 60, 1},
    {"workshop", {-3, 5, 56}, {24, 1.5f, 33}, {6, 0.2f, 40}, 90, 1},
    {"beach", {22, 7, -200}, {-8, 0, -252}, {10, 0.2f, -215}, 200, 3},
};

TEST_F(Look, FiveViewsOfTheCity) {
    game::DataGame::ResetStatics();
    game::SelectionCar::ResetStatics();
    game::escolhercarro::ResetStatics();
    game::ControlAd::visualizacaoreward = false;
    ASSERT_NO_FATAL_FAILURE(Open(R"({"objects": []})", 1280, 720));
    UseShippedQuality();
    // The test ads fill no banner: the pictures show the city, not the ad's placeholder.
    engine::ads::LocalAdsSettings ads;
    ads.bannerFill = 0;
    ads.callbacksFromAnotherThread = false;
    engine::ads::InstallSdk(std::make_unique<engine::ads::LocalAdsSdk>(ads));
    const auto scenes = engine::FindProjectFolder("scenes");
    ASSERT_TRUE(scenes);
    ASSERT_TRUE(engine::InstallSceneFiles(world(), *scenes));
    ASSERT_TRUE(world().LoadSceneNow("city"));
    Frames(2);
    engine::SceneObject* character = world().Find("character");
    ASSERT_TRUE(character);
    // A camera of our own over the game's: the same sky, no interface over the picture.
    engine::SceneObject* onFoot = world().Find("on-foot-camera");
    ASSERT_TRUE(onFoot);
    const engine::Camera* game = onFoot->GetComponent<engine::Camera>();
    ASSERT_TRUE(game);
    engine::SceneObject& eye = world().CreateObject("photographer");
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    camera.depth = 100;
    camera.drawSky = game->drawSky;
    camera.clearColor = game->clearColor;
    camera.fieldOfView = 50;
    camera.cullingMask = game->cullingMask;  // the map's icons float out of the player's sight
    for (const View& v : kViews) {
        SCOPED_TRACE(v.name);
        character->transform().SetPositionAndRotation(
            v.player, engine::math::AngleAxis(v.playerYaw, engine::math::kUp));
        engine::Physics::SyncTransforms();
        eye.transform().SetPosition(v.eye);
        eye.transform().LookAt(v.target, engine::math::kUp);
        world().ForEachObject([](engine::SceneObject& o) {
            if (engine::Canvas* c = o.GetComponent<engine::Canvas>()) c->SetEnabled(false);
        });
        // The wait at the quickest level; the picture at the default one.
        engine::QualitySettings::SetQualityLevel(0);
        Frames(static_cast<int>(v.seconds / engine::World::kFixedDeltaTime));
        engine::QualitySettings::SetQualityLevel(world().quality().defaultLevel);
        Frames(2);
        world().ForEachObject([](engine::SceneObject& o) {
            if (engine::Canvas* c = o.GetComponent<engine::Canvas>()) c->SetEnabled(false);
        });
        const engine::gl::Image& shot = Capture();
        const Coverage c = CoverageOf(shot, 0, 0, shot.width, shot.height, {0, 0, 0});
        EXPECT_GT(c.colours, 150) << "a view of the dressed city, not a flat colour";
        Save(shot, std::string("city-") + v.name + ".png");
    }
    EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace app_test
