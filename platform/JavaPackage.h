// JavaPackage: the app's Java package, named in this one place.
//
// It is written once, in the mangled form that the exported native-method names need
// (JNI mangling: '/' becomes '_', a '_' inside a name becomes "_1"). The class-lookup form
// ("com/brontail/game") is decoded from it at compile time, so the classes the bridge looks up
// and the native methods the Java side finds can never disagree. An app built under another
// package overrides it on the compiler's command line, e.g.
//     -DBRONTAIL_JAVA_PACKAGE_MANGLED=org_example_my_1game   (package org.example.my_game)
// It is a build setting, not a run-time one: the exported names are fixed when linking.
#pragma once

#include <cstddef>
#include <string>

#ifndef BRONTAIL_JAVA_PACKAGE_MANGLED
#define BRONTAIL_JAVA_PACKAGE_MANGLED com_brontail_game
#endif

#define BRONTAIL_JNI_STRINGIFY_(text) #text
#define BRONTAIL_JNI_STRINGIFY(text) BRONTAIL_JNI_STRINGIFY_(text)
#define BRONTAIL_JNI_PASTE_(package, javaClass, method) Java_##package##_##javaClass##_##method
#define BRONTAIL_JNI_NAME_(package, javaClass, method) BRONTAIL_JNI_PASTE_(package, javaClass, method)
// The exported name of the native `method` of `javaClass` in the app's package.
#define BRONTAIL_JNI_NAME(javaClass, method) \
    BRONTAIL_JNI_NAME_(BRONTAIL_JAVA_PACKAGE_MANGLED, javaClass, method)

namespace java_package_detail {

inline constexpr char kMangled[] = BRONTAIL_JNI_STRINGIFY(BRONTAIL_JAVA_PACKAGE_MANGLED);

struct Decoded {
    char text[sizeof kMangled] = {};
    bool valid = true;
};

// Undoes JNI's mangling for the characters a package name can hold: "_1" is '_', a lone '_'
// separates two names. Other escapes ("_0xxxx", "_2", "_3") mark the setting invalid.
constexpr Decoded decode() {
    Decoded out;
    std::size_t length = 0;
    for (std::size_t i = 0; kMangled[i] != '\0'; ++i) {
        char c = kMangled[i];
        char next = kMangled[i + 1];
        if (c != '_') {
            out.text[length++] = c;
        } else if (next == '1') {
            out.text[length++] = '_';
            ++i;
        } else if (next >= '0' && next <= '9') {
            out.valid = false;
        } else {
            out.text[length++] = '/';
        }
    }
    return out;
}

inline constexpr Decoded kDecoded = decode();
static_assert(kDecoded.valid, "BRONTAIL_JAVA_PACKAGE_MANGLED holds an escape no package name needs");

}  // namespace java_package_detail

class JavaPackage {
public:
    // The package as JNI's class lookup spells it: "com/brontail/game".
    static constexpr const char* path() { return java_package_detail::kDecoded.text; }
    // The full lookup name of one of the package's classes: "com/brontail/game/AppActivity".
    static std::string className(const char* simpleName) { return std::string(path()) + "/" + simpleName; }
};
