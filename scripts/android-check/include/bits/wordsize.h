/* The Android compile check reads the host's glibc headers for an aarch64 target. glibc's
 * x86-64 word-size header knows only __x86_64__ and would take any other CPU for a 32-bit one;
 * arm64 Android is LP64, as x86-64 is. */
#define __WORDSIZE 64
#define __WORDSIZE_TIME64_COMPAT32 1
#define __SYSCALL_WORDSIZE 64
