#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace farmshop {

// A star burst: while spawning, every `spawnInterval` seconds it makes `particleCount` stars from
// its template under the parent. Each star gets a warm colour (red 1, green 0.5..1, blue 0), flies
// out to a random point up to `spread` canvas units away on each axis, shrinks and fades to
// nothing over a random life, and is destroyed at its end. The random values come from the
// engine's seeded generator, so a seeded run bursts the same way every time.
//
// Traps: the spawner's own object must stay active while it spawns (its routine stops
// otherwise); stars already out finish their flight after StopParticles. The template needs a
// RectTransform and an Image.
class ParticleSpawner : public engine::Component {
public:
    struct Settings {
        engine::Prefab starTemplate = StarTemplate();
        engine::Ref<engine::RectTransform> parentTransform;
        int particleCount = 20;
        float spawnInterval = 0.1f;
        float spread = 200.0f;
        float minLife = 1.0f;
        float maxLife = 2.0f;
    };

    // A small white four-pointed star that lets touches through.
    static engine::Prefab StarTemplate();

    void Configure(Settings settings) { _settings = std::move(settings); }
    void StartParticles();
    void StopParticles() { _isSpawning = false; }
    bool IsSpawning() const { return _isSpawning; }

private:
    engine::Routine SpawnRoutine();
    // False when the template lacks what a star needs.
    bool SpawnStar(engine::RectTransform& parent);

    Settings _settings;
    bool _isSpawning = false;
    engine::RoutineHandle _routine;
};

}  // namespace farmshop
