// The property-list reader on any bytes: it never crashes, and a document it accepts, once
// written by the writer, reads back equal (NaN reals count as equal to themselves).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/content/PlistReader.h"
#include "engine/content/PlistWriter.h"

namespace {

using engine::Value;

// Compares two trees depth first. Types are compared before contents, so a Float and a Double of
// equal value still count as different.
bool sameValue(const Value& a, const Value& b) {
    if (a.getType() != b.getType()) return false;
    switch (a.getType()) {
        case Value::Type::Float:
        case Value::Type::Double:
            // NaN compares unequal to itself, so without the first test a document holding one
            // could not pass the round trip.
            return (std::isnan(a.asDouble()) && std::isnan(b.asDouble())) || a.asDouble() == b.asDouble();
        case Value::Type::Vector: {
            const engine::ValueVector& x = a.asValueVector();
            const engine::ValueVector& y = b.asValueVector();
            if (x.size() != y.size()) return false;
            for (std::size_t i = 0; i < x.size(); ++i)
                if (!sameValue(x[i], y[i])) return false;
            return true;
        }
        case Value::Type::Map: {
            const engine::ValueMap& x = a.asValueMap();
            const engine::ValueMap& y = b.asValueMap();
            if (x.size() != y.size()) return false;
            // The equal sizes keep j within y while only i is tested. Entries are paired by
            // position, not looked up by key.
            for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j)
                if (i->first != j->first || !sameValue(i->second, j->second)) return false;
            return true;
        }
        default: return a == b;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The explicit size keeps zero bytes inside the input, which a plain C string would cut short.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::PlistReader reader;
    std::string error;
    Value root = reader.parse(text, &error);
    if (root.isNull()) {
        // A null root is how a rejection shows, and it must come with a reason.
        if (error.empty()) {
            std::fprintf(stderr, "a rejected document without a reason\n");
            std::abort();
        }
        return 0;
    }
    const std::string written = engine::PlistWriter::toXml(root);
    // If the second parse fails, again is null while root is not, so the type check in sameValue
    // reports the mismatch and error holds what the reader said.
    Value again = reader.parse(written, &error);
    if (!sameValue(root, again)) {
        std::fprintf(stderr, "written document does not read back equal (%s):\n%s\n", error.c_str(),
                     written.c_str());
        std::abort();
    }
    engine::Log::clear();
    return 0;
}
