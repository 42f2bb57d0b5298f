/* glibc's result for an argument outside a function's domain: a quiet NaN, raising "invalid". */
#include "math_private.h"

float __math_invalidf(float x) {
  return (x - x) / (x - x);
}
