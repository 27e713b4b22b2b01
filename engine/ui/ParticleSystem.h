// ParticleSystem: an emitter of short-lived particles, simulated on the per-frame update.
//
// Rules:
// - The emitter emits `emissionRate` particles per second (a particle file gives
//   maxParticles / particleLifespan) while it is active, never holding more than
//   `totalParticles` at once. Each particle lives `life ± lifeVar` seconds.
// - After `duration` seconds of emitting it stops (a duration of −1 emits forever);
//   `setDuration` may shorten a running emitter, which then stops at its next update.
// - It is finished when it no longer emits and its last particle has died; with
//   auto-remove on, it then removes itself from its parent (with clean-up).
// - Every random draw goes through engine::Random, so a seeded run repeats exactly.
// - Particles live in the emitter's node space (they move with the node).
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/content/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// What an emitter is made of; a particle file fills it (ParticleSystemQuad).
struct ParticleConfig {
    static constexpr float kDurationInfinity = -1.0f;

    float duration = kDurationInfinity;
    int totalParticles = 0;
    float life = 0.0f;
    float lifeVar = 0.0f;
    float emissionRate = 0.0f;  // particles per second
    float angle = 90.0f;        // degrees, anticlockwise from +x
    float angleVar = 0.0f;
    float speed = 0.0f;
    float speedVar = 0.0f;
    Vec2 gravity;
    Vec2 positionVar;
    float startSize = 0.0f;
    float startSizeVar = 0.0f;
    float endSize = -1.0f;  // −1: the start size
    Color4F startColor;
    Color4F startColorVar{0, 0, 0, 0};
    Color4F endColor;
    Color4F endColorVar{0, 0, 0, 0};
};

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = ParticleConfig::kDurationInfinity;
    // Upper bound of live particles per emitter: a file asking for more is clamped (logged).
    static constexpr int kMaxTotalParticles = 10000;

    // An emitter with `config` (a copy is kept).
    static ParticleSystem* create(const ParticleConfig& config);
    bool initWithConfig(const ParticleConfig& config);

    void setDuration(float seconds) { _config.duration = seconds; }
    float getDuration() const { return _config.duration; }
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    void setEmissionRate(float perSecond) { _config.emissionRate = perSecond; }
    float getEmissionRate() const { return _config.emissionRate; }
    void setTotalParticles(int count);
    int getTotalParticles() const { return _config.totalParticles; }
    float getLife() const { return _config.life; }
    float getLifeVar() const { return _config.lifeVar; }
    const ParticleConfig& getConfig() const { return _config; }
    void setTexture(Texture2D* texture) { _texture = texture; }
    Texture2D* getTexture() const { return _texture; }

    // Live particles now.
    int getParticleCount() const { return static_cast<int>(_particles.size()); }
    // True while emitting.
    bool isActive() const { return _active; }
    // True when it emits no more and every particle has died.
    bool isFinished() const { return !_active && _particles.empty(); }
    // Seconds spent emitting.
    float getElapsed() const { return _elapsed; }
    // Stops emitting (live particles run out their lives).
    void stopSystem();
    // Drops every particle and starts emitting again from time zero.
    void resetSystem();

    void update(float dt) override;
    void draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const override;

protected:
    ParticleSystem() = default;

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float life = 0.0f;
        float totalLife = 0.0f;
        float startSize = 0.0f;
        float endSize = 0.0f;
        Color4F startColor;
        Color4F endColor;
    };
    const std::vector<Particle>& particles() const { return _particles; }

private:
    void emit();
    void step(float dt);

    ParticleConfig _config;
    RefPtr<Texture2D> _texture;
    std::vector<Particle> _particles;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
    float _elapsed = 0.0f;
    float _emitCounter = 0.0f;
};

}  // namespace engine
