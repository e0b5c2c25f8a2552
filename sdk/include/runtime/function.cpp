/*
 * Defines four ready-made float functions as global objects, each made from a lambda without
 * captures.
 */
#include "../brumo/function.h"

namespace brumo
{

Function<float> sqrt { [] (float x) { return __builtin_sqrtf (x); } };
Function<float> abs { [] (float x) { return __builtin_fabsf (x); } };
Function<float> sqr { [] (float x) { return x * x; } };
Function<float> cube { [] (float x) { return x * x * x; } };

} // namespace brumo
