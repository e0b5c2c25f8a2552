// Keeps the names that a project defines from here on to its own library.
//
// The loader would otherwise prefer any namesake in the host. A project's `Filter` would run the host's code, and its
// `float y1` would be the maths library's function of that name, with a crash on the first write.
#pragma once

#include <sys/cdefs.h>

// What a system header declares does come from outside. The C++ headers say so themselves, and each C header stands
// between these two.
#undef __BEGIN_DECLS
#undef __END_DECLS

// clang-format off
#define __BEGIN_DECLS _Pragma ("GCC visibility push(default)") extern "C" {
#define __END_DECLS } _Pragma ("GCC visibility pop")
// clang-format on

#pragma GCC visibility push(hidden)
