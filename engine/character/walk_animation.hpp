#pragma once
// Poses a person's model from how fast it moves: the model's "Idle", "Walk" and "Run" clips
// blended by the speed over the ground, the stride's phase carried from walk to run so the feet
// never skip, each clip played faster or slower as the speed asks. In the air the pose holds.

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/model_animation.hpp"

namespace engine {

class CharacterController;
class ModelRenderer;

class WalkAnimation : public Behaviour {
  public:
    Ref<ModelRenderer> model;            // the person's model, whose nodes are posed
    Ref<CharacterController> character;  // the speed's source; empty: the object's own movement
    float walkSpeed = 1.6f;              // m/s at which the walk clip plays at its own pace
    float runSpeed = 5.0f;               // m/s at which the run clip plays at its own pace
    std::string idleClip = "Idle";
    std::string walkClip = "Walk";
    std::string runClip = "Run";

    // m/s along the ground, as last read; 0 to walkSpeed blends idle to walk, walkSpeed to
    // runSpeed walk to run.
    float speed() const { return m_speed; }
    // 0 to 1 through the stride.
    float phase() const { return m_phase; }

    void Start() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<WalkAnimation>& t);

  private:
    float GroundSpeed();

    std::vector<NodePose> m_rest, m_idle, m_walk, m_run, m_pose;
    float m_speed = 0, m_phase = 0, m_idleTime = 0;
    Vec3 m_lastPosition{0};
    bool m_hasLast = false;
};

}  // namespace engine
