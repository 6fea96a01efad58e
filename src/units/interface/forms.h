// The overloads that most operations on a measure have.
#pragma once

/// Defines the three forms that forward to `TypeRef Operation(const MeasureRef&)`: two that first
/// see the measure in a context, and one that wraps an object in a handle of its own context.
#define UNITS_FORWARD_MEASURE_FORMS(Operation)                                      \
  TypeRef Operation(unsigned contextTag, const MeasureRef& measure) {               \
    return Operation(MeasureRef(contextTag, measure));                              \
  }                                                                                 \
  TypeRef Operation(const OM::MethodicObject* context, const MeasureRef& measure) { \
    return Operation(MeasureRef(context, measure));                                 \
  }                                                                                 \
  TypeRef Operation(const Measure* measure) { return Operation(MeasureRef(measure)); }
