// Value: the dynamic value property lists and settings are read into.
//
// A Value is null, bool, int, float, double, string, vector or map. Typed accessors convert
// where a conversion is obvious (an int read as a float, a numeric string read as an int, a
// bool read as "true"/"false") and return the empty value of the type otherwise (0, false,
// "", an empty vector or map). Maps are ordered by key. `operator[]` on a map inserts a null
// entry when the key is missing, as game code written against such maps expects; `find`
// reads without inserting.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Boolean, Integer, Float, Double, String, Vector, Map };

    Value();
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::Null; }

    // Converting reads; a mismatch yields the empty value of the type.
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    // Container reads: the held container, or a shared empty one on a mismatch.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    // Mutable access; turns a value of any other type into an empty container of that kind first.
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    // Map entry by key, inserting a null when absent (turns this into a map if it is not).
    Value& operator[](const std::string& key);
    // Map entry by key without inserting: null when absent or not a map.
    const Value& find(const std::string& key) const;

    // Equal when of the same type and value; containers compare deeply (1 and 1.0 differ).
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    // The shared null value.
    static const Value& null();

private:
    void reset();
    void copyFrom(const Value& other);
    // Moves `other`'s content into this (which must be null) and leaves `other` null.
    void takeFrom(Value& other) noexcept;
    // Copies the scalar member that `other`'s type uses.
    void copyScalar(const Value& other) noexcept;

    Type _type = Type::Null;
    union {
        bool _bool;
        int _int;
        float _float;
        double _double;
    };
    std::string _string;
    std::unique_ptr<ValueVector> _vector;
    std::unique_ptr<ValueMap> _map;
};

}  // namespace engine
