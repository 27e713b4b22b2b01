#include "engine/content/PlistReader.h"

#include <tinyxml2.h>

#include <charconv>
#include <cstring>
#include <limits>

#include "engine/base/Log.h"
#include "engine/content/FileReading.h"

namespace engine {

namespace {

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isBlankText(const char* text) {
    for (; *text; ++text)
        if (!isBlank(*text)) return false;
    return true;
}

std::string trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Decodes standard base64 (blanks anywhere, '=' padding only at the end).
bool decodeBase64(const std::string& text, std::string* out) {
    out->clear();
    unsigned bits = 0;
    int bitCount = 0;
    bool padding = false;
    for (char c : text) {
        if (isBlank(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int digit = base64Digit(c);
        if (digit < 0 || padding) return false;
        bits = (bits << 6) | static_cast<unsigned>(digit);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out->push_back(static_cast<char>((bits >> bitCount) & 0xFFu));
        }
    }
    return true;
}

// Walks one parsed document into a Value, stopping at the first fault it describes.
class DocumentWalker {
public:
    DocumentWalker(const PlistLimits& limits, std::string* error) : _limits(limits), _error(error) {}

    bool readDocument(const tinyxml2::XMLDocument& document, Value* out) {
        const XMLElement* root = document.RootElement();
        if (!root) return fail("no root element", 0);
        if (std::strcmp(root->Name(), "plist") != 0)
            return fail("root element is <" + std::string(root->Name()) + ">, not <plist>",
                        root->GetLineNum());
        if (root->NextSiblingElement())
            return fail("more than one root element", root->NextSiblingElement()->GetLineNum());
        const XMLElement* value = nullptr;
        if (!onlyChildElement(root, &value)) return false;
        if (!value) return fail("<plist> holds no value", root->GetLineNum());
        return readValue(value, 1, out);
    }

private:
    bool fail(const std::string& what, int line) {
        *_error = line > 0 ? what + " at line " + std::to_string(line) : what;
        return false;
    }

    // The one element inside `parent` (null when none); fails on a second one or on stray text.
    bool onlyChildElement(const XMLElement* parent, const XMLElement** out) {
        *out = nullptr;
        for (const XMLNode* node = parent->FirstChild(); node; node = node->NextSibling()) {
            if (!acceptNonElement(node)) return false;
            const XMLElement* element = node->ToElement();
            if (!element) continue;
            if (*out) return fail("more than one value in <plist>", element->GetLineNum());
            *out = element;
        }
        return true;
    }

    // Comments and blank text may sit between values; other text or nodes may not.
    bool acceptNonElement(const XMLNode* node) {
        if (node->ToElement() || node->ToComment()) return true;
        if (const tinyxml2::XMLText* text = node->ToText()) {
            if (isBlankText(text->Value())) return true;
            return fail("text outside of a value", text->GetLineNum());
        }
        return fail("unexpected markup", node->GetLineNum());
    }

    // The concatenated text of a scalar element; fails when it holds an element.
    bool textOf(const XMLElement* element, std::string* out) {
        out->clear();
        for (const XMLNode* node = element->FirstChild(); node; node = node->NextSibling()) {
            if (node->ToComment()) continue;
            const tinyxml2::XMLText* text = node->ToText();
            if (!text)
                return fail("markup inside <" + std::string(element->Name()) + ">", node->GetLineNum());
            out->append(text->Value());
        }
        return true;
    }

    bool readValue(const XMLElement* element, int depth, Value* out) {
        const std::string name = element->Name();
        if (name == "dict" || name == "array") {
            if (depth > _limits.maxDepth)
                return fail("nested deeper than " + std::to_string(_limits.maxDepth) + " levels",
                            element->GetLineNum());
            return name == "dict" ? readDict(element, depth, out) : readArray(element, depth, out);
        }
        if (name == "true" || name == "false") return readBoolean(element, name == "true", out);
        std::string text;
        if (!textOf(element, &text)) return false;
        if (name == "string" || name == "date") {
            *out = Value(std::move(text));
            return true;
        }
        if (name == "integer") return readInteger(element, text, out);
        if (name == "real") return readReal(element, text, out);
        if (name == "data") {
            std::string bytes;
            if (!decodeBase64(text, &bytes)) return fail("<data> is not base64", element->GetLineNum());
            *out = Value(std::move(bytes));
            return true;
        }
        return fail("unknown element <" + name + ">", element->GetLineNum());
    }

    bool readBoolean(const XMLElement* element, bool value, Value* out) {
        std::string text;
        if (!textOf(element, &text)) return false;
        if (!trimmed(text).empty())
            return fail("<" + std::string(element->Name()) + "> holds text", element->GetLineNum());
        *out = Value(value);
        return true;
    }

    bool readInteger(const XMLElement* element, const std::string& text, Value* out) {
        std::string digits = trimmed(text);
        const char* begin = digits.c_str();
        if (*begin == '+') ++begin;  // from_chars takes a minus sign only
        long long value = 0;
        auto [end, status] = std::from_chars(begin, digits.c_str() + digits.size(), value);
        if (status != std::errc() || end != digits.c_str() + digits.size() || begin == end)
            return fail("<integer> \"" + digits + "\" is not an integer", element->GetLineNum());
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            *out = Value(static_cast<int>(value));
        else
            *out = Value(static_cast<double>(value));
        return true;
    }

    bool readReal(const XMLElement* element, const std::string& text, Value* out) {
        std::string digits = trimmed(text);
        const char* begin = digits.c_str();
        if (*begin == '+') ++begin;
        double value = 0.0;
        auto [end, status] = std::from_chars(begin, digits.c_str() + digits.size(), value);
        if (status != std::errc() || end != digits.c_str() + digits.size() || begin == end)
            return fail("<real> \"" + digits + "\" is not a number", element->GetLineNum());
        *out = Value(value);
        return true;
    }

    bool readArray(const XMLElement* element, int depth, Value* out) {
        ValueVector items;
        for (const XMLNode* node = element->FirstChild(); node; node = node->NextSibling()) {
            if (!acceptNonElement(node)) return false;
            const XMLElement* child = node->ToElement();
            if (!child) continue;
            Value item;
            if (!readValue(child, depth + 1, &item)) return false;
            items.push_back(std::move(item));
        }
        *out = Value(std::move(items));
        return true;
    }

    bool readDict(const XMLElement* element, int depth, Value* out) {
        ValueMap entries;
        const XMLElement* pendingKey = nullptr;
        std::string key;
        for (const XMLNode* node = element->FirstChild(); node; node = node->NextSibling()) {
            if (!acceptNonElement(node)) return false;
            const XMLElement* child = node->ToElement();
            if (!child) continue;
            bool isKey = std::strcmp(child->Name(), "key") == 0;
            if (!pendingKey) {
                if (!isKey)
                    return fail("<" + std::string(child->Name()) + "> where a <key> was expected",
                                child->GetLineNum());
                if (!textOf(child, &key)) return false;
                pendingKey = child;
                continue;
            }
            if (isKey) return fail("key \"" + key + "\" has no value", pendingKey->GetLineNum());
            Value item;
            if (!readValue(child, depth + 1, &item)) return false;
            entries[key] = std::move(item);
            pendingKey = nullptr;
        }
        if (pendingKey) return fail("key \"" + key + "\" has no value", pendingKey->GetLineNum());
        *out = Value(std::move(entries));
        return true;
    }

    const PlistLimits& _limits;
    std::string* _error;
};

const char* typeName(Value::Type type) { return type == Value::Type::Map ? "a dict" : "an array"; }

}  // namespace

Value PlistReader::parse(const std::string& text, std::string* error) const {
    if (text.size() > _limits.maxBytes) {
        *error = "larger than " + std::to_string(_limits.maxBytes) + " bytes";
        return Value();
    }
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        *error = std::string("malformed XML (") + document.ErrorName() + ") at line " +
                 std::to_string(document.ErrorLineNum());
        return Value();
    }
    Value root;
    if (!DocumentWalker(_limits, error).readDocument(document, &root)) return Value();
    return root;
}

Value PlistReader::readFile(const std::string& fullPath, std::string* error) const {
    std::string text;
    if (!readWholeFile(fullPath, _limits.maxBytes, &text, error)) return Value();
    return parse(text, error);
}

Value PlistReader::readRootOfType(const std::string& fullPath, Value::Type type, std::string* error) const {
    Value root = readFile(fullPath, error);
    if (root.isNull()) return root;
    if (root.getType() != type) {
        *error = std::string("root is not ") + typeName(type);
        return Value();
    }
    return root;
}

std::optional<ValueMap> PlistReader::readMapFile(const std::string& fullPath) const {
    std::string error;
    Value root = readRootOfType(fullPath, Value::Type::Map, &error);
    if (root.isNull()) {
        Log::error("property list %s: %s", fullPath.c_str(), error.c_str());
        return std::nullopt;
    }
    return std::move(root.asValueMap());
}

std::optional<ValueVector> PlistReader::readVectorFile(const std::string& fullPath) const {
    std::string error;
    Value root = readRootOfType(fullPath, Value::Type::Vector, &error);
    if (root.isNull()) {
        Log::error("property list %s: %s", fullPath.c_str(), error.c_str());
        return std::nullopt;
    }
    return std::move(root.asValueVector());
}

}  // namespace engine
