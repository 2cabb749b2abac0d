#pragma once
// The player-name screen: shows the stored name and stores what the player typed under
// "nomedoplayer".

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class InputField;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class nomedoplayer : public engine::Behaviour {
  public:
    engine::Ref<engine::InputField> DIGITADORDETEXTO;
    engine::Ref<engine::Text> MOSTRARNOME;

    void Start() override;
    void salvar();

    static void Describe(engine::TypeBuilder<nomedoplayer>& t);
};

}  // namespace game
