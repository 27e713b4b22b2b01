// XmlScanner: a pull reader of one XML document, token by token, without building a tree.
//
// It yields the root element and everything inside it as start tags, end tags (a `<x/>` gives
// both), character data and other markup (a processing instruction inside the root); the
// prolog and epilogue (XML declaration, DOCTYPE with its internal subset, comments, processing
// instructions, blanks) are passed over. Comments are dropped anywhere, so text on both sides
// of one comes as one token. Character data is handed over byte for byte, blanks included,
// with the five named entities, character references and CDATA sections decoded and line ends
// normalised to "\n" (a "&#13;" stays a carriage return). Attributes are checked and dropped.
//
// Well-formedness is checked as the scan goes: a name, a tag's attributes, a reference, a
// mismatched or missing end tag, text or a second element outside the root end the scan with
// one description ("malformed XML (what) at line N"). What it costs is the text it is given
// plus the current token and the names of the open elements.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class XmlScanner {
public:
    enum class Token { StartTag, EndTag, Text, Markup, End };

    explicit XmlScanner(std::string_view text);

    // Moves to the next token; false when the document is malformed (see error()). After the
    // root's end tag comes End, once the rest of the document is checked.
    bool next();

    Token token() const { return _token; }
    // The element's name (tags) or the decoded character data (text).
    const std::string& name() const { return _value; }
    const std::string& text() const { return _value; }
    // The line (from 1) where the current token starts.
    int line() const { return _tokenLine; }
    const std::string& error() const { return _error; }

private:
    bool fail(const std::string& what);
    bool atEnd() const { return _at >= _text.size(); }
    bool startsWith(std::string_view prefix) const;
    void advance(std::size_t count);
    void skipBlanks();
    // Skips past `terminator`; false when the text ends first.
    bool skipPast(std::string_view terminator);

    bool scanOutsideRoot();
    bool scanMarkup();
    bool scanStartTag();
    bool scanEndTag();
    bool scanText();
    bool scanName(std::string* out);
    bool scanAttributes(bool* selfClosing);
    bool scanDoctype();
    // Appends the decoded reference starting at '&' to `out`.
    bool scanReference(std::string* out);
    // Appends one character of data, normalising a line end.
    void takeChar(std::string* out);

    std::string_view _text;
    std::size_t _at = 0;
    int _line = 1;
    int _tokenLine = 1;
    Token _token = Token::End;
    std::string _value;
    std::string _error;
    std::vector<std::string> _open;  // the names of the open elements, outermost first
    bool _rootSeen = false;
    bool _pendingEnd = false;  // a `<x/>` still owes its end tag
    bool _failed = false;
};

}  // namespace engine
