#include "tools/driver/RunReport.h"

#include "engine/scene/Scene.h"
#include "tools/driver/JsonWriter.h"

namespace driver {

void writeRunIfAny(JsonWriter&, engine::Scene&) {}  // FIXME: until the run code merges

}  // namespace driver
