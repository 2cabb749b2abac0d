#pragma once
// The clothing store: steps through shirt and shorts textures for the walking character, shows
// the choice at once on the character's shared materials and stores it when the player leaves,
// which costs a fixed 500.

#include "engine/core/array.hpp"
#include "engine/core/asset.hpp"
#include "engine/core/component.hpp"

namespace engine {
class Material;
class Texture;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class lojaroupa : public engine::Behaviour {
  public:
    static constexpr float kExitFee = 500.0f;  // money units, charged on every exit

    int indexshort = 0;  // loaded from "shortperson"
    engine::AssetRef<engine::Material> materialshort;
    engine::Array<engine::AssetRef<engine::Texture>> texturasshort;
    int quantidadetexturashort = 0;
    int indexcamisa = 0;  // loaded from "camisaperson"
    engine::AssetRef<engine::Material> materialcamisa;
    engine::Array<engine::AssetRef<engine::Texture>> texturascamisa;
    int quantidadedetexturacamisa = 0;

    void Start() override;
    void Update() override;

    void proximoshort();
    void anteriorshort();
    void proximocamisa();
    void anteriorcamisa();
    void sair();

    static void Describe(engine::TypeBuilder<lojaroupa>& t);
};

}  // namespace game
