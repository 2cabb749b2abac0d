// The script fuzzer reads and plays scripts against a scene without characters or cars, so the
// walking and driving steps need none of their machinery here: each ends at once, unfinished.

#include "app/script_drivers.hpp"

namespace app {
namespace {

class EndsAtOnce final : public ScriptTask {
  public:
    bool Step(engine::World&) override {
        failed = true;
        return true;
    }
};

}  // namespace

std::unique_ptr<ScriptTask> WalkTo(std::string, engine::Vec3, float) {
    return std::make_unique<EndsAtOnce>();
}

std::unique_ptr<ScriptTask> DriveTo(std::string, float) {
    return std::make_unique<EndsAtOnce>();
}

}  // namespace app
