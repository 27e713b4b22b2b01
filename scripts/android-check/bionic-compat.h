/* Included before every file of the Android compile check: the few macros of Bionic's
 * <sys/cdefs.h> that the NDK's headers (Debian's android-platform-frameworks-native-headers)
 * use and glibc's <sys/cdefs.h> lacks. A declaration newer than the target API level is still
 * left out by the headers' own `#if __ANDROID_API__ >= N` guards. */
#ifndef __INTRODUCED_IN
#define __INTRODUCED_IN(api_level)
#endif
#ifndef __DEPRECATED_IN
#define __DEPRECATED_IN(api_level)
#endif
#ifndef __RENAME_IF_FILE_OFFSET64
#define __RENAME_IF_FILE_OFFSET64(function)
#endif
