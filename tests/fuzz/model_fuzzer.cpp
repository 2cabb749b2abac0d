// libFuzzer target for the model reader. Each input is read as a model file; when it is
// accepted, it is placed in a world (every node an object, every part a renderer) and a frame
// is stepped. Nothing may crash, leak, read out of bounds or hang.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/model.hpp"
#include "engine/render/model_renderer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::LogCapture quiet;
    std::string error, warning;
    auto content = engine::ReadModel(std::span<const uint8_t>(data, size), error, warning);
    if (!content) return 0;
    engine::World world;
    auto model = std::make_shared<engine::Model>();
    model->SetContent(content);
    engine::SceneObject& object = world.CreateObject("model");
    auto& placer = object.AddComponent<engine::ModelRenderer>();
    placer.model = engine::AssetRef<engine::Model>(model);
    placer.Place();
    world.Instantiate(object);
    world.Step(0.02f);
    return 0;
}
