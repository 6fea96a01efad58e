/*
 * Splits a vector into length and direction, dividing only above the tolerance.
 */
#include "qelmath/vec3.h"

using Zanth::Math::Vector3;

void VEC3_unitize(const Vector3* vector, double tolerance, double* length, Vector3* unit) {
  *length = Length(*vector);
  *unit = *length > tolerance ? *vector / *length : Vector3{};
}
