/*
 * Holds one dynamic value as a type tag beside its storage and converts it when it is read. The
 * scalars share a union, while the string, vector and map have members of their own, and only the
 * member named by the tag carries content. Copies and moves both start from a null value and bring
 * the tag and content over together, so a Vector or Map tag comes with a non-null container. The
 * readers switch on the tag and fall back to zero or empty, and the mutable container accessors
 * change the type first when it does not fit.
 */
#include "engine/base/Value.h"

#include <strings.h>  // strcasecmp: "true"/"yes" are read regardless of case

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/FloatChars.h"

namespace engine {

namespace {

const ValueVector& emptyVector() {
    // One shared object, so a const accessor can return a reference on a mismatch; a temporary
    // would dangle.
    static const ValueVector empty;
    return empty;
}

const ValueMap& emptyMap() {
    static const ValueMap empty;
    return empty;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The number a whole string spells (blanks around it allowed); false when it is not one.
bool parseNumber(const std::string& text, double* out) {
    const char* begin = text.c_str();
    const char* last = begin + text.size();
    while (begin < last && isBlank(*begin)) ++begin;
    while (last > begin && isBlank(last[-1])) --last;
    if (begin < last && *begin == '+') ++begin;  // from_chars takes a minus sign only
    double value = 0.0;
    auto [end, status] = floatFromChars(begin, last, value);
    // The parse must end exactly at the trimmed end, so "12px" is refused instead of reading as
    // 12, and a blank string is no number.
    if (status != std::errc() || end != last || begin == last) return false;
    *out = value;
    return true;
}

// Truncates toward zero, saturating at the int range; NaN reads as 0.
int saturatingInt(double value) {
    // Casting a NaN or an out-of-range double to int is undefined, so both are settled before the
    // cast: 3e9 gives 2147483647, while -2.7 reaches the cast and gives -2.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The shortest text that reads back as the same number.
template <class Number>
std::string shortestText(Number value) {
    char buffer[64];
    auto result = floatToChars(buffer, buffer + sizeof buffer, value);
    // The written text has no terminator, so its end comes from the returned pointer.
    return std::string(buffer, result.ptr);
}

}  // namespace

Value::Value() : _double(0.0) {}
Value::Value(bool v) : _type(Type::Boolean), _bool(v) {}
Value::Value(int v) : _type(Type::Integer), _int(v) {}
Value::Value(float v) : _type(Type::Float), _float(v) {}
Value::Value(double v) : _type(Type::Double), _double(v) {}
// A null pointer becomes an empty string, since std::string cannot be built from null.
Value::Value(const char* v) : _type(Type::String), _string(v ? v : "") {}
Value::Value(std::string v) : _type(Type::String), _string(std::move(v)) {}
Value::Value(ValueVector v) : _type(Type::Vector), _vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : _type(Type::Map), _map(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) { copyFrom(other); }

Value::Value(Value&& other) noexcept { takeFrom(other); }

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        Value copy(other);  // copy first: `other` may live inside this value
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        Value taken(std::move(other));  // `other` may be owned by this value's container
        // `other` may be destroyed here along with the container that holds it, as in v =
        // std::move(v["a"]). Its content already sits in `taken`, so nothing after this line may
        // touch `other`.
        reset();
        takeFrom(taken);
    }
    return *this;
}

Value::~Value() = default;

void Value::reset() {
    _type = Type::Null;
    _double = 0.0;
    _string.clear();
    _vector.reset();
    _map.reset();
}

void Value::takeFrom(Value& other) noexcept {
    _type = other._type;
    copyScalar(other);
    _string = std::move(other._string);
    _vector = std::move(other._vector);
    _map = std::move(other._map);
    // Moving leaves the scalar and the tag behind. Without this reset a moved-from map would keep
    // its Map tag over a null pointer, which asValueMap would dereference.
    other.reset();
}

// Expects a freshly built value, since members the new type does not use are left as they are.
// Copying a container copies its elements through this same path, so the result is deep and shares
// nothing.
void Value::copyFrom(const Value& other) {
    _type = other._type;
    copyScalar(other);
    if (_type == Type::String) _string = other._string;
    if (_type == Type::Vector) _vector = std::make_unique<ValueVector>(*other._vector);
    if (_type == Type::Map) _map = std::make_unique<ValueMap>(*other._map);
}

void Value::copyScalar(const Value& other) noexcept {
    // Sets the whole union first, so a null, string or container value holds a defined zero.
    _double = 0.0;
    switch (other._type) {
        case Type::Boolean: _bool = other._bool; break;
        case Type::Integer: _int = other._int; break;
        case Type::Float: _float = other._float; break;
        case Type::Double: _double = other._double; break;
        default: break;
    }
}

// Words are tried before numbers: "YES" and "2" are true, "0.0" and "on" are false. Blanks are
// tolerated around a number but not around a word.
bool Value::asBool() const {
    switch (_type) {
        case Type::Boolean: return _bool;
        case Type::Integer: return _int != 0;
        case Type::Float: return _float != 0.0f;
        case Type::Double: return _double != 0.0;
        case Type::String: {
            if (strcasecmp(_string.c_str(), "true") == 0 || strcasecmp(_string.c_str(), "yes") == 0)
                return true;
            double number = 0.0;
            return parseNumber(_string, &number) && number != 0.0;
        }
        default: return false;
    }
}

int Value::asInt() const {
    switch (_type) {
        case Type::Boolean: return _bool ? 1 : 0;
        case Type::Integer: return _int;
        case Type::Float: return saturatingInt(_float);
        case Type::Double: return saturatingInt(_double);
        case Type::String: {
            double number = 0.0;
            // Goes through double, so "3.9" gives 3 and "1e10" saturates at the largest int.
            return parseNumber(_string, &number) ? saturatingInt(number) : 0;
        }
        default: return 0;
    }
}

// Every int fits a double exactly, so rounding happens once, in this cast: 16777217 becomes
// 16777216.
float Value::asFloat() const { return static_cast<float>(asDouble()); }

double Value::asDouble() const {
    switch (_type) {
        case Type::Boolean: return _bool ? 1.0 : 0.0;
        case Type::Integer: return _int;
        case Type::Float: return _float;
        case Type::Double: return _double;
        case Type::String: {
            double number = 0.0;
            return parseNumber(_string, &number) ? number : 0.0;
        }
        default: return 0.0;
    }
}

std::string Value::asString() const {
    switch (_type) {
        case Type::Boolean: return _bool ? "true" : "false";
        case Type::Integer: return std::to_string(_int);
        case Type::Float: return shortestText(_float);
        case Type::Double: return shortestText(_double);
        case Type::String: return _string;
        default: return "";
    }
}

// The reference points into this value and lasts only until its container is replaced or
// destroyed.
const ValueVector& Value::asValueVector() const { return _type == Type::Vector ? *_vector : emptyVector(); }

const ValueMap& Value::asValueMap() const { return _type == Type::Map ? *_map : emptyMap(); }

ValueVector& Value::asValueVector() {
    // Whatever the value held before is discarded here, a string or number included.
    if (_type != Type::Vector) *this = Value(ValueVector{});
    return *_vector;
}

ValueMap& Value::asValueMap() {
    if (_type != Type::Map) *this = Value(ValueMap{});
    return *_map;
}

// Each step turns its value into a map, so v["a"]["b"] on a null value leaves a map "a" holding a
// null "b".
Value& Value::operator[](const std::string& key) { return asValueMap()[key]; }

// A miss returns the shared null, whose own find misses too, so v.find("a").find("b") needs no
// check in between.
const Value& Value::find(const std::string& key) const {
    if (_type != Type::Map) return null();
    auto it = _map->find(key);
    return it == _map->end() ? null() : it->second;
}

bool Value::operator==(const Value& other) const {
    if (_type != other._type) return false;
    switch (_type) {
        case Type::Null: return true;
        case Type::Boolean: return _bool == other._bool;
        case Type::Integer: return _int == other._int;
        case Type::Float: return _float == other._float;
        case Type::Double: return _double == other._double;
        case Type::String: return _string == other._string;
        // Compares lengths and then elements through this same operator, so nested values must
        // match in type as well.
        case Type::Vector: return *_vector == *other._vector;
        case Type::Map: return *_map == *other._map;
    }
    return false;
}

const Value& Value::null() {
    static const Value nullValue;
    return nullValue;
}

}  // namespace engine
