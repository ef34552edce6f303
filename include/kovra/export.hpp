// What the shared library exports: the functions of these headers, and
// nothing of the rooms inside it.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define KOVRA_API __attribute__((visibility("default")))
#else
#define KOVRA_API
#endif
