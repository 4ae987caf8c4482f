#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class World;
}

namespace farmshop {

// A short burst of coloured paper over something just built: flat squares thrown up and out
// that tumble down under gravity, then the burst destroys itself.
//
//   Confetti::Burst(world, site.Position() + glm::vec3(0.0f, 1.5f, 0.0f));
//
// The pieces are parts of one object, so a burst costs the renderer no draw call of its own
// (they join the boxes' batch). Their paths come from the piece's number, not the engine's
// random numbers, so a burst leaves the game's random sequence as it was.
class Confetti : public engine::Component {
public:
    static constexpr int PieceCount = 32;
    static constexpr float LifeSeconds = 1.2f;

    // A burst object at `position`, thrown at once.
    static Confetti& Burst(engine::World& world, glm::vec3 position);

    // Where the `index`th piece is, from the burst's centre.
    glm::vec3 PieceOffset(int index) const;

protected:
    void Update() override;

private:
    struct Piece {
        engine::Ref<engine::MeshRenderer> renderer;
        glm::vec3 velocity{0.0f};
        glm::vec3 spinAxis{0.0f, 1.0f, 0.0f};
    };

    void Throw();
    void Place();

    std::array<Piece, PieceCount> _pieces;
    float _age = 0.0f;
};

}  // namespace farmshop
