/*
 * Simulates and draws an emitter's particles. Each update runs step, which emits new particles,
 * advances the emission clock, then moves and ages the live ones and drops the dead; draw only
 * reads the result. The settings in _config are read live, so changes apply from the next step,
 * while values already drawn for a particle stay with it.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "engine/scene/DrawList.h"
#include "engine/ui/ParticleRandom.h"

namespace engine {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Each channel varies on its own. Braced initialisation evaluates left to right, so a seeded run
// draws in r, g, b, a order.
Color4F vary(const Color4F& base, const Color4F& variance) {
    return {clamp01(base.r + variance.r * particleRandomMinus1To1()),
            clamp01(base.g + variance.g * particleRandomMinus1To1()),
            clamp01(base.b + variance.b * particleRandomMinus1To1()),
            clamp01(base.a + variance.a * particleRandomMinus1To1())};
}

// Clamping first keeps the rounded value within a byte: 0.5 becomes 128, and 1.2 becomes 255.
uint8_t toByte(float unit) { return static_cast<uint8_t>(std::lround(clamp01(unit) * 255.0f)); }

}  // namespace

ParticleSystem* ParticleSystem::create(const ParticleConfig& config) {
    auto* p = new ParticleSystem();
    return finishCreate(p, p->initWithConfig(config));
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _config = config;
    // Must follow the copy of the config, since it overwrites the copied count with the limited
    // one.
    setTotalParticles(config.totalParticles);
    _active = true;
    scheduleUpdate();
    return true;
}

void ParticleSystem::setTotalParticles(int count) {
    if (count > kMaxTotalParticles) {
        Log::error("ParticleSystem: %d particles asked, limited to %d", count, kMaxTotalParticles);
        count = kMaxTotalParticles;
    }
    // Lowering the count kills no live particle; emission just waits until fewer than the new
    // limit remain.
    _config.totalParticles = std::max(0, count);
    _particles.reserve(static_cast<std::size_t>(_config.totalParticles));
}

void ParticleSystem::stopSystem() {
    _active = false;
    _emitCounter = 0.0f;
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0.0f;
    _emitCounter = 0.0f;
    _particles.clear();
}

void ParticleSystem::emit() {
    Particle p;
    // A life that varies below zero becomes 0, and such a particle is removed in the same step
    // that emits it.
    p.totalLife = p.life = std::max(0.0f, _config.life + _config.lifeVar * particleRandomMinus1To1());
    p.position = Vec2(_config.positionVar.x * particleRandomMinus1To1(),
                      _config.positionVar.y * particleRandomMinus1To1());
    float angle = (_config.angle + _config.angleVar * particleRandomMinus1To1()) * kDegreesToRadians;
    float speed = _config.speed + _config.speedVar * particleRandomMinus1To1();
    p.velocity = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
    p.startSize = std::max(0.0f, _config.startSize + _config.startSizeVar * particleRandomMinus1To1());
    // A negative end size means the particle's own varied start size, so it keeps one size for
    // life.
    p.endSize = _config.endSize < 0.0f ? p.startSize : _config.endSize;
    p.startColor = vary(_config.startColor, _config.startColorVar);
    p.endColor = vary(_config.endColor, _config.endColorVar);
    _particles.push_back(p);
}

void ParticleSystem::step(float dt) {
    if (_active && _config.emissionRate > 0.0f) {
        float interval = 1.0f / _config.emissionRate;
        // Time is not saved up while the emitter is full, so freed places are not filled by a
        // burst.
        if (getParticleCount() < _config.totalParticles) _emitCounter += dt;
        // The remainder carries over to the next step: at 10 per second, a step of 0.25 s emits
        // two particles and leaves 0.05 s.
        while (getParticleCount() < _config.totalParticles && _emitCounter > interval) {
            emit();
            _emitCounter -= interval;
        }
    }
    if (_active) {
        _elapsed += dt;
        // Checked after emission, so the step that crosses the duration still emits. The infinite
        // value is matched exactly; another negative duration stops the emitter at once.
        if (_config.duration != kDurationInfinity && _elapsed > _config.duration) stopSystem();
    }
    for (Particle& p : _particles) {
        p.life -= dt;
        // Velocity changes before position uses it: from rest, gravity -10 over 0.1 s gives speed
        // -1 and a move of -0.1.
        p.velocity += _config.gravity * dt;
        p.position += p.velocity * dt;
    }
    // remove_if keeps the survivors in order, so older particles are still drawn beneath newer
    // ones.
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const Particle& p) { return p.life <= 0.0f; }),
                     _particles.end());
}

void ParticleSystem::update(float dt) {
    Node::update(dt);
    step(dt);
    if (_autoRemoveOnFinish && isFinished() && getParent()) {
        removeFromParentAndCleanup(true);  // may delete this: nothing may follow
    }
}

void ParticleSystem::draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const {
    for (const Particle& p : _particles) {
        // Progress runs from 0 at birth towards 1 at death: 1 s left of 4 gives 0.75, so a size
        // going from 10 to 2 is now 4. A zero total life counts as the end and avoids a division
        // by zero.
        float t = p.totalLife > 0.0f ? 1.0f - p.life / p.totalLife : 1.0f;
        float size = p.startSize + (p.endSize - p.startSize) * t;
        auto mix = [t](float a, float b) { return a + (b - a) * t; };
        DrawCommand command;
        command.kind = DrawCommand::Kind::Quad;
        command.transform = transform;
        command.rect = Rect(p.position.x - size / 2, p.position.y - size / 2, size, size);
        command.texture = _texture;
        if (_texture) command.textureRect = Rect(Vec2(), _texture->getContentSize());
        // Only alpha takes the node's opacity. The product is computed as int, so 128 * 128 / 255
        // gives 64 without overflowing a byte.
        command.color = {toByte(mix(p.startColor.r, p.endColor.r)), toByte(mix(p.startColor.g, p.endColor.g)),
                         toByte(mix(p.startColor.b, p.endColor.b)),
                         static_cast<uint8_t>(toByte(mix(p.startColor.a, p.endColor.a)) * opacity / 255)};
        command.globalZOrder = getGlobalZOrder();
        list.add(std::move(command));
    }
}

}  // namespace engine
