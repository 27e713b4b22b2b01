/* A dynamic-linker audit module (LD_AUDIT) that holds the process for a while right after the
   JDK's libjvm has run its finalisers (static destructors) at exit. A program that exits with a
   Java VM still up then shows what its VM threads do in that moment, every time rather than
   now and then: -Xcheck:jni's periodic check reads the signal handlers those destructors free. */
#define _GNU_SOURCE
#include <link.h>
#include <string.h>
#include <time.h>

static uintptr_t* jvmCookie;

unsigned int la_version(unsigned int version) { return version; }

unsigned int la_objopen(struct link_map* map, Lmid_t lmid, uintptr_t* cookie) {
    (void)lmid;
    if (map->l_name && strstr(map->l_name, "/libjvm.so")) jvmCookie = cookie;
    return 0;
}

unsigned int la_objclose(uintptr_t* cookie) {
    if (cookie == jvmCookie) {
        /* Several of the checker's periods (it looks every 50 ms or so). */
        struct timespec hold = {0, 300 * 1000 * 1000};
        nanosleep(&hold, NULL);
    }
    return 0;
}
