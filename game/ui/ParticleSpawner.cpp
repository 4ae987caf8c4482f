/*
 * Emits stars in batches from a routine and leaves their flight to tweens, which also destroy them
 * at the end. Starting and stopping go through the _isSpawning flag, which the routine reads
 * before each batch. A missing parent or an unfit template logs an error and clears the flag, so
 * spawning ends until StartParticles is called again.
 */
#include "game/ui/ParticleSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/motion/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/presentation/AnchorTweens.h"

namespace farmshop {

engine::Prefab ParticleSpawner::StarTemplate() {
    return engine::Prefab("Star", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({48.0f, 48.0f});
        auto& image = root.AddComponent<engine::Image>();
        image.SetSpriteId("sparkle");
        image.SetRaycastTarget(false);
    });
}

void ParticleSpawner::StartParticles() {
    _isSpawning = true;
    // A stop and a new start within one interval find the old routine still waiting. Raising the
    // flag is then enough; a second routine would double the stars.
    if (!IsRunning(_routine)) {
        _routine = StartRoutine(SpawnRoutine());
    }
}

engine::Routine ParticleSpawner::SpawnRoutine() {
    while (_isSpawning) {
        // Looked up again for each batch, as the parent may have gone during the wait.
        engine::RectTransform* parent = _settings.parentTransform.Get();
        if (!parent) {
            engine::Log::Error("Particle spawner '{}' has no parent for its stars",
                               GetGameObject().Name());
            _isSpawning = false;
            co_return;
        }
        for (int i = 0; i < _settings.particleCount; ++i) {
            if (!SpawnStar(*parent)) {
                _isSpawning = false;
                co_return;
            }
        }
        // A stop during this wait is noticed when it ends, so no further batch follows.
        co_await engine::WaitForSeconds(_settings.spawnInterval);
    }
}

bool ParticleSpawner::SpawnStar(engine::RectTransform& parent) {
    engine::GameObject& star =
        GetWorld().Instantiate(_settings.starTemplate, &parent.GetTransform());
    auto* rect = star.GetComponent<engine::RectTransform>();
    auto* image = star.GetComponent<engine::Image>();
    if (!rect || !image) {
        engine::Log::Error("The star template of '{}' needs a RectTransform and an Image",
                           GetGameObject().Name());
        GetWorld().Destroy(star);
        return false;
    }
    engine::Random& random = engine::Random::Global();
    // Colour, life, x and y are drawn from the shared generator in this order; reordering the
    // draws changes what a seeded run shows.
    image->SetColor({1.0f, random.Range(0.5f, 1.0f), 0.0f, 1.0f});
    const float life = random.Range(_settings.minLife, _settings.maxLife);
    const float x = random.Range(-1.0f, 1.0f);
    const float y = random.Range(-1.0f, 1.0f);
    engine::TweenSystem& tweens = engine::TweenSystem::Of(*this);
    engine::GameObject* made = &star;
    // Move, shrink and fade run side by side over the same life, so the star has already vanished
    // when OnComplete destroys it. With a spread of 200, x = 0.5 and y = -1 send it to (100,
    // -200).
    tweens.CreateSequence()
        .Append(AnchorMove(*rect, _settings.spread * glm::vec2(x, y), life)
                    .SetEase(engine::Ease::OutQuad))
        .Join(tweens.Scale(star.GetTransform(), 0.0f, life).SetEase(engine::Ease::InQuad))
        .Join(engine::Fade(*image, 0.0f, life).SetEase(engine::Ease::InQuad))
        .SetTarget(star)
        .OnComplete([made] { made->GetWorld().Destroy(*made); });
    return true;
}

}  // namespace farmshop
