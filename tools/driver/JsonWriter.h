// JsonWriter: builds one JSON text, value by value, for the driver's output lines.
//
// Commas and colons are placed by the writer: inside an object every value follows a `key`;
// inside an array values follow each other. Texts are escaped as JSON requires (quote,
// backslash, control characters); bytes that are not valid UTF-8 become U+FFFD, so the
// output is always valid JSON in UTF-8 whatever a node's name holds. Reals are written in the
// shortest form that reads back exactly; NaN and infinities, which JSON cannot carry, are
// written as null. The writer does not check that the calls nest properly: the driver's
// reports are fixed shapes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace driver {

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The name of the next value of the open object.
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
    JsonWriter& value(bool flag);
    JsonWriter& value(int number) { return value(static_cast<long long>(number)); }
    JsonWriter& value(unsigned number) { return value(static_cast<unsigned long long>(number)); }
    JsonWriter& value(long number) { return value(static_cast<long long>(number)); }
    JsonWriter& value(long long number);
    JsonWriter& value(unsigned long number) { return value(static_cast<unsigned long long>(number)); }
    JsonWriter& value(unsigned long long number);
    JsonWriter& value(float number);
    JsonWriter& value(double number);
    JsonWriter& null();

    // key(name) then value(v).
    template <class T>
    JsonWriter& field(std::string_view name, const T& v) {
        return key(name).value(v);
    }

    const std::string& text() const { return _text; }

    // Appends `text` to `out` as a quoted JSON string.
    static void appendQuoted(std::string& out, std::string_view text);

private:
    // Writes the separator a new value needs at this point.
    void beforeValue();
    JsonWriter& open(char bracket);
    JsonWriter& close(char bracket);

    std::string _text;
    std::vector<bool> _containerHasValues;  // one entry per open object or array
    bool _afterKey = false;
};

}  // namespace driver
