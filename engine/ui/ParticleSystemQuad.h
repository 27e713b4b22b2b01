// ParticleSystemQuad: a particle system read from a particle property list (keys in
// engine/ui/README.md), drawing each particle as a textured quad.
//
// A missing file yields an empty, inactive system (size zero, no particles; with auto-remove
// it leaves its parent at its first update) and one error line naming the file.
#pragma once

#include <string>

#include "engine/base/Value.h"
#include "engine/ui/ParticleSystem.h"

namespace engine {

class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create(const std::string& plistFile);
    // An emitter from an already read property-list dict; `folder` resolves its texture.
    static ParticleSystemQuad* create(const ValueMap& dictionary, const std::string& folder);

    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(const ValueMap& dictionary, const std::string& folder);

    // The emitter settings a particle dict describes.
    static ParticleConfig configFromDictionary(const ValueMap& dictionary);

private:
    ParticleSystemQuad() = default;
};

}  // namespace engine
