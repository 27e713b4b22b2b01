/*
 * Checks how property list text turns into a Value tree and how faulty input is refused. parse
 * works on text in memory: a null Value signals failure, and the error string tells the cause.
 * readMapFile and readVectorFile work on files: they return an empty optional and write one error
 * line to the shared log. Most tests are tables whose rows hold the text and the expected value or
 * part of the error. Expected errors are matched as substrings, so the rest of the wording may
 * change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/content/PlistReader.h"
#include "tests/support/TempDir.h"

namespace {

using engine::PlistReader;
using engine::Value;
using engine::ValueVector;

std::string document(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// A failure is reported with the reader's own error text, but the null root is still returned and
// the test goes on.
Value parseOk(const std::string& text) {
    std::string error;
    Value root = PlistReader().parse(text, &error);
    EXPECT_FALSE(root.isNull()) << error;
    return root;
}

TEST(PlistReaderTest, ReadsEveryValueTypeAndNesting) {
    Value root = parseOk(document(R"(<dict>
        <key>name</key><string>hero</string>
        <key>count</key><integer>-12</integer>
        <key>big</key><integer>4294967296</integer>
        <key>speed</key><real>12.5</real>
        <key>exp</key><real>+1e3</real>
        <key>on</key><true/>
        <key>off</key><false/>
        <key>when</key><date>2024-01-02T03:04:05Z</date>
        <key>blob</key><data>
            aGVs
            bG8=
        </data>
        <key>empty</key><string/>
        <key>list</key><array><integer>1</integer><array><dict><key>deep</key><string>yes</string></dict></array></array>
        <!-- comments are ignored -->
        <key>count</key><integer>7</integer>
    </dict>)"));
    // This check is fatal because the lookups below make sense only on a map.
    ASSERT_EQ(root.getType(), Value::Type::Map);
    EXPECT_EQ(root.find("name"), Value("hero"));
    EXPECT_EQ(root.find("count"), Value(7));  // a repeated key keeps its last value
    // 4294967296 is 2 to the 32nd and does not fit a 32-bit integer, so it is expected as a
    // double.
    EXPECT_EQ(root.find("big"), Value(4294967296.0));
    EXPECT_EQ(root.find("speed"), Value(12.5));
    EXPECT_EQ(root.find("exp"), Value(1000.0));
    EXPECT_EQ(root.find("on"), Value(true));
    EXPECT_EQ(root.find("off"), Value(false));
    EXPECT_EQ(root.find("when"), Value("2024-01-02T03:04:05Z"));
    // The base64 text is spread over two indented lines; the blanks between the digits are skipped
    // before decoding.
    EXPECT_EQ(root.find("blob"), Value("hello"));
    EXPECT_EQ(root.find("empty"), Value(""));
    const auto& list = root.find("list").asValueVector();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], Value(1));
    // The second item is an array holding one dict, so the path to "deep" runs through three
    // containers.
    EXPECT_EQ(list[1].asValueVector().at(0).find("deep").asString(), "yes");
}

TEST(PlistReaderTest, DecodesEntitiesAndKeepsWhitespaceInsideStrings) {
    Value root = parseOk(
        document("<array><string>&lt;a&gt; &amp; &quot;q&quot; &apos;&#65;&#x42;&#xE9;</string>"
                 "<string>  two  spaces\n</string><string><![CDATA[<raw> & text]]></string></array>"));
    const auto& items = root.asValueVector();
    ASSERT_EQ(items.size(), 3u);
    // The numeric references give A (65), B (hex 42) and the character E9, which takes the two
    // bytes C3 A9 in UTF-8.
    EXPECT_EQ(items[0].asString(), "<a> & \"q\" 'AB\xC3\xA9");
    EXPECT_EQ(items[1].asString(), "  two  spaces\n");
    // Inside CDATA, markup and ampersands are plain text, so nothing is decoded or refused.
    EXPECT_EQ(items[2].asString(), "<raw> & text");
}

// reason is a piece of the expected error, chosen so that a row fails if the document is refused
// for some other cause.
struct Malformed {
    const char* label;
    std::string text;
    const char* reason;
};

TEST(PlistReaderTest, RejectsMalformedDocumentsWithAReason) {
    // Rows without document() test the outer shell, such as the root element or an attribute. The
    // others put one fault into a well-formed frame, or append something after it.
    const Malformed cases[] = {
        {"unclosed element", "<plist><dict>", "malformed XML"},
        {"not XML at all", "hello", "malformed XML"},
        {"empty document", "", "malformed XML"},
        {"other root element", "<dict></dict>", "not <plist>"},
        {"empty plist", "<plist></plist>", "holds no value"},
        {"two values", document("<string>a</string><string>b</string>"), "more than one value"},
        {"unknown element", document("<dict><key>a</key><colour/></dict>"), "unknown element <colour>"},
        {"key without value", document("<dict><key>a</key></dict>"), "key \"a\" has no value"},
        {"two keys in a row", document("<dict><key>a</key><key>b</key><true/></dict>"),
         "key \"a\" has no value"},
        {"value without key", document("<dict><string>x</string></dict>"), "where a <key> was expected"},
        {"text between values", document("<array>stray<true/></array>"), "text outside of a value"},
        {"markup inside a string", document("<string>a<b/>c</string>"), "markup inside <string>"},
        {"integer with letters", document("<integer>12x</integer>"), "is not an integer"},
        {"integer with a fraction", document("<integer>1.5</integer>"), "is not an integer"},
        {"empty integer", document("<integer/>"), "is not an integer"},
        {"real that is a word", document("<real>fast</real>"), "is not a number"},
        {"bad base64", document("<data>@@@@</data>"), "not base64"},
        {"text inside true", document("<true>no</true>"), "holds text"},
        {"mismatched end tag", document("<string>a</strong>"), "</strong> closes <string>"},
        {"unknown entity", document("<string>&nbsp;</string>"), "unknown reference &nbsp;"},
        {"bare ampersand", document("<string>a & b</string>"), "malformed XML"},
        {"reference to a non-character", document("<string>&#0;</string>"), "unknown reference &#0;"},
        {"unclosed comment", document("<string>a</string><!-- end"), "unclosed comment"},
        {"unquoted attribute", "<plist version=1.0><true/></plist>", "unquoted attribute value"},
        {"text after the root", document("<true/>") + "trailing", "text outside the root element"},
        {"second root", document("<true/>") + "<plist><true/></plist>", "more than one root element"},
        {"DOCTYPE after the root", document("<true/>") + "<!DOCTYPE plist>", "DOCTYPE after the root"},
        {"markup between values", document("<array><?pi x?><true/></array>"), "unexpected markup"},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        // A null root alone would not show why the text was refused, so the error is checked as
        // well.
        EXPECT_TRUE(PlistReader().parse(c.text, &error).isNull());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Numbers and data read as the header documents: a sign after a plus is no number, an integer
// beyond 64 bits is a double, a lone base64 digit (less than a byte) or loose padding fails.
TEST(PlistReaderTest, NumbersAndDataReadAsDocumented) {
    // "QUI" has three digits, 18 bits, enough for the two bytes "AB" even without padding. "QUJDR"
    // has a fifth digit that adds 6 bits, less than a byte, and fails. 2147483648 is one more than
    // a 32-bit int can hold and becomes a double.
    const struct {
        const char* element;
        Value expected;      // null: the document fails
        const char* reason;  // the failure's description holds this
    } cases[] = {
        {"<integer>+5</integer>", Value(5), ""},
        {"<integer> -7 </integer>", Value(-7), ""},
        {"<integer>+-5</integer>", Value(), "\"+-5\" is not an integer"},
        {"<integer>-+5</integer>", Value(), "is not an integer"},
        {"<integer>+</integer>", Value(), "is not an integer"},
        {"<integer>0x10</integer>", Value(), "is not an integer"},
        {"<integer>2147483648</integer>", Value(2147483648.0), ""},
        {"<integer>99999999999999999999</integer>", Value(1e20), ""},
        {"<integer>-99999999999999999999</integer>", Value(-1e20), ""},
        {"<integer>99999999999999999999.5</integer>", Value(), "is not an integer"},
        {"<real>+-1.5</real>", Value(), "\"+-1.5\" is not a number"},
        {"<real>+.5</real>", Value(0.5), ""},
        {"<real>-2e3</real>", Value(-2000.0), ""},
        {"<data>QQ==</data>", Value("A"), ""},
        {"<data>QUI</data>", Value("AB"), ""},
        {"<data></data>", Value(""), ""},
        {"<data>Q</data>", Value(), "not base64"},
        {"<data>QUJDR</data>", Value(), "not base64"},
        {"<data>QQ=</data>", Value(), "not base64"},
        {"<data>QQ===</data>", Value(), "not base64"},
        {"<data>=</data>", Value(), "not base64"},
        {"<data>QQ==QQ==</data>", Value(), "not base64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        std::string error;
        Value root = PlistReader().parse(document(c.element), &error);
        // One comparison serves both kinds of row, because a failed parse returns null and the
        // failing rows expect null.
        EXPECT_EQ(root, c.expected) << error;
        if (c.expected.isNull()) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
    std::string error;
    // The number has 401 digits and exceeds even the range of a double, about 1.8e308. It must
    // fail instead of turning into infinity.
    EXPECT_TRUE(
        PlistReader().parse(document("<integer>1" + std::string(400, '0') + "</integer>"), &error).isNull());
    EXPECT_NE(error.find("is not an integer"), std::string::npos) << error;
}

// Text made of blanks only is text like any other: strings, keys and dates keep it.
TEST(PlistReaderTest, BlankOnlyStringsAndKeysReadBackByteForByte) {
    Value root =
        parseOk(document("<dict><key>   </key><string>   </string>"
                         "<key>\t</key><array><string>\n\t </string><string> <!-- c --> </string>"
                         "<string>&#13;\r\n\r</string><date> </date></array></dict>"));
    EXPECT_EQ(root.find("   "), Value("   "));
    // The comment between two blanks drops out and the blanks join. In the third string the
    // reference &#13; stays a carriage return, while the literal "\r\n" and "\r" each become one
    // "\n", as XML line ending rules require.
    const ValueVector expected{Value("\n\t "), Value("  "), Value("\r\n\n"), Value(" ")};
    EXPECT_EQ(root.find("\t").asValueVector(), expected);
}

TEST(PlistReaderTest, ErrorsNameTheLine) {
    std::string error;
    PlistReader().parse(document("<array>\n<true/>\n<bogus/>\n</array>"), &error);
    EXPECT_NE(error.find("at line 5"), std::string::npos) << error;
}

TEST(PlistReaderTest, EnforcesTheSizeAndDepthLimits) {
    std::string error;
    const std::string text = document("<string>" + std::string(200, 'x') + "</string>");
    EXPECT_TRUE(PlistReader({.maxBytes = 100, .maxDepth = 64}).parse(text, &error).isNull());
    EXPECT_NE(error.find("larger than 100 bytes"), std::string::npos);
    // The limit is inclusive: a text of exactly maxBytes is accepted.
    EXPECT_FALSE(PlistReader({.maxBytes = text.size(), .maxDepth = 64}).parse(text, &error).isNull());

    // Builds the given number of arrays inside one another. The plist element does not count
    // towards the depth, as 64 arrays still pass with the default limit and 65 fail.
    auto nested = [](int depth) {
        std::string open, close;
        for (int i = 0; i < depth; ++i) open += "<array>", close += "</array>";
        return document(open + close);
    };
    EXPECT_FALSE(PlistReader().parse(nested(64), &error).isNull()) << error;
    EXPECT_TRUE(PlistReader().parse(nested(65), &error).isNull());
    EXPECT_NE(error.find("nested deeper than 64"), std::string::npos);
}

class PlistFileTest : public testing::Test {
protected:
    // The log is shared by the whole test program, so counts would include lines of earlier tests
    // without this.
    void SetUp() override { engine::Log::clear(); }

    // Exactly one error line was logged, and it names `path`.
    void expectOneErrorNaming(const std::string& path, const std::string& reason) {
        // The exact count also catches a failure that is reported twice, for instance by the
        // reader and again by the file function.
        EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(engine::Log::contains(path));
        EXPECT_TRUE(engine::Log::contains(reason));
    }

    testsupport::TempDir dir;
};

TEST_F(PlistFileTest, ReadsTheRootOfTheWantedKind) {
    std::string path = dir.write("data.plist", document("<dict><key>a</key><integer>1</integer></dict>"));
    auto map = PlistReader().readMapFile(path);
    // This must be fatal, since the optional is dereferenced on the next line.
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->at("a"), Value(1));
    EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Warning), 0u);
}

TEST_F(PlistFileTest, AMissingFileIsEmptyWithOneLine) {
    // The empty optional lets a caller tell a failed read from a file that holds an empty dict.
    EXPECT_FALSE(PlistReader().readMapFile(dir.file("absent.plist")).has_value());
    expectOneErrorNaming(dir.file("absent.plist"), "no such file");
}

TEST_F(PlistFileTest, AWrongRootIsEmptyWithOneLine) {
    std::string path = dir.write("list.plist", document("<array/>"));
    EXPECT_FALSE(PlistReader().readMapFile(path).has_value());
    expectOneErrorNaming(path, "root is not a dict");
    // The first error is cleared so that the final count covers the map file alone. The successful
    // vector read in between must therefore log no error either.
    engine::Log::clear();
    EXPECT_TRUE(PlistReader().readVectorFile(path).has_value());
    EXPECT_FALSE(PlistReader().readVectorFile(dir.write("map.plist", document("<dict/>"))).has_value());
    expectOneErrorNaming(dir.file("map.plist"), "root is not an array");
}

TEST_F(PlistFileTest, AMalformedOrOversizedFileIsEmptyWithOneLine) {
    // The text is well formed up to its end but the elements are not closed, as in a file that was
    // cut off.
    std::string broken = dir.write("broken.plist", "<plist><dict><key>a</key>");
    EXPECT_FALSE(PlistReader().readMapFile(broken).has_value());
    expectOneErrorNaming(broken, "malformed XML");

    engine::Log::clear();
    std::string large = dir.write("large.plist", document("<string>" + std::string(4096, 'x') + "</string>"));
    // The root is a string, which would be the wrong kind as well. The error speaks of the size,
    // so the limit is applied before the root is looked at.
    EXPECT_FALSE(PlistReader({.maxBytes = 1024, .maxDepth = 64}).readVectorFile(large).has_value());
    expectOneErrorNaming(large, "larger than 1024 bytes");
}

}  // namespace
