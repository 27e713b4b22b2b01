// JavaText: exact conversion between the game's UTF-8 texts and Java's UTF-16 strings.
//
// JNI's own "UTF" functions (NewStringUTF, GetStringUTFChars) speak *modified* UTF-8: a NUL
// is written as two bytes and a character outside the Basic Multilingual Plane as two
// three-byte surrogates. Nothing else that reads the game's texts understands that, so the
// bridge never uses them and converts through UTF-16 here instead.
// Malformed input never fails a conversion: each maximal ill-formed subsequence of UTF-8
// (stray continuation byte, overlong form, encoded surrogate, value above U+10FFFF, truncated
// sequence) and each unpaired UTF-16 surrogate becomes one U+FFFD replacement character, the
// way Java's own decoders do it.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

class JavaText {
public:
    static std::u16string toUtf16(std::string_view utf8);
    static std::string toUtf8(std::u16string_view utf16);

    // The UTF-8 of a Java string (empty for null). Reading a valid string raises nothing.
    static std::string fromJava(JNIEnv* env, jstring text);
    // A new local reference to a Java string holding `utf8`; null, with the Java exception
    // left pending for the caller, when it cannot be made.
    static jstring toJava(JNIEnv* env, std::string_view utf8);

private:
    static void appendUtf8(std::string& out, char32_t codePoint);
    static void appendUtf16(std::u16string& out, char32_t codePoint);
    // Decodes the sequence starting at `at` and moves `at` past it: a code point, or U+FFFD
    // for a maximal ill-formed subsequence.
    static char32_t decodeOne(std::string_view utf8, std::size_t& at);
};
