/*
 * Fills a particle emitter from a property list file or a dictionary already loaded. The file path
 * is resolved, its values are parsed and its folder is kept for finding the texture;
 * configFromDictionary turns the values into a ParticleConfig, and the base class starts the
 * emitter with it. A missing file or texture is logged but does not fail creation.
 */
#include "engine/ui/ParticleSystemQuad.h"

#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/content/TextureCache.h"

namespace engine {
namespace {

// A missing key and a null value both give the fallback.
float number(const ValueMap& dict, const char* key, float fallback = 0.0f) {
    auto it = dict.find(key);
    return it == dict.end() || it->second.isNull() ? fallback : it->second.asFloat();
}

// Each channel falls back separately, so a dictionary may give only some of the four keys.
Color4F color(const ValueMap& dict, const std::string& prefix, const Color4F& fallback) {
    return {number(dict, (prefix + "Red").c_str(), fallback.r),
            number(dict, (prefix + "Green").c_str(), fallback.g),
            number(dict, (prefix + "Blue").c_str(), fallback.b),
            number(dict, (prefix + "Alpha").c_str(), fallback.a)};
}

// Keeps the trailing slash so that a file name can be appended directly: "fx/fire.plist" gives
// "fx/", and "fire.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* p = new ParticleSystemQuad();
    return finishCreate(p, p->initWithFile(plistFile));
}

ParticleSystemQuad* ParticleSystemQuad::create(const ValueMap& dictionary, const std::string& folder) {
    auto* p = new ParticleSystemQuad();
    return finishCreate(p, p->initWithDictionary(dictionary, folder));
}

ParticleConfig ParticleSystemQuad::configFromDictionary(const ValueMap& d) {
    ParticleConfig c;
    c.duration = number(d, "duration", ParticleConfig::kDurationInfinity);
    // Compared as a float first: a huge or broken count must not overflow the conversion.
    float maxParticles = number(d, "maxParticles");
    // The negated test also sends NaN to 0. A count above the limit becomes the limit plus one,
    // 10001, so that setTotalParticles still sees an excess, logs it and clamps it.
    c.totalParticles = !(maxParticles > 0.0f) ? 0
                       : maxParticles > static_cast<float>(ParticleSystem::kMaxTotalParticles)
                           ? ParticleSystem::kMaxTotalParticles + 1
                           : static_cast<int>(maxParticles);
    c.life = number(d, "particleLifespan");
    c.lifeVar = number(d, "particleLifespanVariance");
    float rate = number(d, "emissionRate");
    // Without a positive rate, the rate is the one that keeps the emitter about full: 100
    // particles living 2 s give 50 per second. The count and life must therefore be read before
    // this.
    c.emissionRate = rate > 0.0f     ? rate
                     : c.life > 0.0f ? static_cast<float>(c.totalParticles) / c.life
                                     : 0.0f;
    c.angle = number(d, "angle");
    c.angleVar = number(d, "angleVariance");
    c.speed = number(d, "speed");
    c.speedVar = number(d, "speedVariance");
    c.gravity = Vec2(number(d, "gravityx"), number(d, "gravityy"));
    c.positionVar = Vec2(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));
    c.startSize = number(d, "startParticleSize");
    c.startSizeVar = number(d, "startParticleSizeVariance");
    // The default of -1 makes emit() reuse each particle's start size.
    c.endSize = number(d, "finishParticleSize", -1.0f);
    c.startColor = color(d, "startColor", {1, 1, 1, 1});
    c.startColorVar = color(d, "startColorVariance", {0, 0, 0, 0});
    // Falls back to the start colour just read, so a dictionary without a finish colour aims for
    // no colour change.
    c.endColor = color(d, "finishColor", c.startColor);
    c.endColorVar = color(d, "finishColorVariance", {0, 0, 0, 0});
    return c;
}

bool ParticleSystemQuad::initWithFile(const std::string& plistFile) {
    std::string path = FileUtils::shared().fullPathForFilename(plistFile);
    if (path.empty()) {
        Log::error("ParticleSystem: missing particle file \"%s\"", plistFile.c_str());
        if (!initWithConfig(ParticleConfig{})) return false;
        // initWithConfig leaves the emitter active, so it is stopped here. Having no particles, it
        // counts as finished at once, and auto-remove can take it away at its next update.
        stopSystem();
        return true;
    }
    return initWithDictionary(FileUtils::shared().getValueMapFromFile(path), folderOf(path));
}

bool ParticleSystemQuad::initWithDictionary(const ValueMap& dictionary, const std::string& folder) {
    if (!initWithConfig(configFromDictionary(dictionary))) return false;
    // With no particles allowed and an endless duration, the emitter would otherwise stay active
    // and never finish.
    if (getTotalParticles() == 0) stopSystem();
    auto it = dictionary.find("textureFileName");
    std::string textureName = it == dictionary.end() ? std::string() : it->second.asString();
    if (textureName.empty()) return true;
    FileUtils& files = FileUtils::shared();
    std::string beside = folder + textureName;
    // A texture in the given folder wins over one found by its bare name, so the check below fails
    // only when neither exists.
    std::string chosen = files.isFileExist(beside) ? beside : textureName;
    if (!files.isFileExist(chosen)) {
        Log::error("ParticleSystem: missing particle texture \"%s\"", textureName.c_str());
        // The emitter still runs; draw() then issues its quads without a texture.
        return true;
    }
    setTexture(TextureCache::shared().addImage(chosen));
    return true;
}

}  // namespace engine
