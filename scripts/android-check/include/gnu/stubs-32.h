/* See bits/wordsize.h: the target is LP64, so the 64-bit stubs are the ones that apply. */
#include <gnu/stubs-64.h>
