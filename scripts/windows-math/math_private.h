/* The little of glibc's internal math headers that its single-precision sine, cosine and arc
   cosine use, for building them outside glibc (scripts/windows-dependencies.sh). */
#ifndef VELBRIN_GLIBC_MATH_PRIVATE_H
#define VELBRIN_GLIBC_MATH_PRIVATE_H
#include <stdint.h>
#include <string.h>

#define attribute_hidden
#ifndef __glibc_likely
#define __glibc_likely(c) __builtin_expect(!!(c), 1)
#define __glibc_unlikely(c) __builtin_expect(!!(c), 0)
#endif
#define GET_FLOAT_WORD(i, d) \
  do {                       \
    float f_ = (d);          \
    uint32_t w_;             \
    memcpy(&w_, &f_, 4);     \
    (i) = w_;                \
  } while (0)
#define SET_FLOAT_WORD(d, i) \
  do {                       \
    uint32_t w_ = (i);       \
    float f_;                \
    memcpy(&f_, &w_, 4);     \
    (d) = f_;                \
  } while (0)
#define math_force_eval(x)         \
  do {                             \
    volatile __typeof(x) v_ = (x); \
    (void)v_;                      \
  } while (0)
#define math_check_force_underflow(x) ((void)0)
/* The aliases glibc adds to each function: here the function takes its name from the build. */
#define libm_alias_float(from, to)
#define libm_alias_finite(from, to)
#define HIGH_ORDER_BIT_IS_SET_FOR_SNAN 0

float __math_invalidf(float x);
#endif
