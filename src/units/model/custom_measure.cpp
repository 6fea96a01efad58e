/*
 * Creates, copies and checks measures whose dimensions are given by the caller. The factory
 * allocates the object and the init method fills it, joining the context first and writing the
 * dimensions last. The exponents are the source of truth, and the dimensions key is a value
 * derived from them that is stored beside them and filled in on demand.
 */
#include "qelutils/units/custom_measure.h"

#include "model/objects.h"

namespace Zanth::Part::Unit {
namespace {

// Accepts 0 to kDimensionCount - 1 and returns the index unchanged, so that the check can stand
// inside the subscript itself.
int CheckedDimension(int index) {
  if (index < 0 || index >= kDimensionCount) OM::ThrowIndexOutOfRange(index, 0, kDimensionCount);
  return index;
}

}  // namespace

CustomMeasure* CustomMeasureFactory::CreateCustomMeasure(
    const OM::MethodicObject* context, const UString& name, const UString& localizedName,
    const UString& description, const UString& localizedDescription, const Dimensions& dimensions) {
  auto* measure = Private::CreateFor<CustomMeasure>(context);
  measure->InitCreateCustomMeasure(context, name, localizedName, description, localizedDescription,
                                   dimensions);
  return measure;
}

void CustomMeasure::InitCreateCustomMeasure(const OM::MethodicObject* context, const UString& name,
                                            const UString& localizedName,
                                            const UString& description,
                                            const UString& localizedDescription,
                                            const Dimensions& dimensions) {
  // The object joins its context before any attribute is written.
  InitCreateBasicMeasure(Private::Receiving(context));
  OM::SetReferencedObject(this, m_unitRootObjectAttId, Private::OwnerIn(context));
  SetName(name);
  SetLocalizedName(localizedName);
  SetDescription(description);
  SetLocalizedDescription(localizedDescription);
  SetDimensions(dimensions);
}

Measure* CustomMeasure::CopyObject(OM::MethodicObject* context) const {
  Private::AssertIsCopyIntoPart(context);
  // The copy gets the exponents and works out its own key from them in SetDimensions.
  return CustomMeasureFactory::CreateCustomMeasure(context, GetName(), GetLocalizedName(),
                                                   GetDescription(), GetLocalizedDescription(),
                                                   GetDimensions());
}

int CustomMeasure::GetDimension(int index) const { return m_dimensions[CheckedDimension(index)]; }

void CustomMeasure::SetDimension(int index, int exponent) {
  Write(m_dimensions[CheckedDimension(index)], exponent);
}

void CustomMeasure::SetDimensions(const Dimensions& dimensions) {
  for (int i = 0; i < kDimensionCount; ++i) SetDimension(i, dimensions[static_cast<Dimension>(i)]);
  // The key must follow the exponents, or check_validity reports the measure. Keys are numbered by
  // first use: the first vector with a nonzero exponent gets index 1 in both halves, (1 << 15) + 1
  // = 32769.
  SetDimensionsKey(DimensionsKey(dimensions));
}

DimensionsKey CustomMeasure::GetDimensionsKey() const {
  // An empty key is filled in here although the method is const. With all exponents zero the
  // derived key is empty too, so it is worked out again on each call.
  if (GetDimensionsKeyInternal().IsEmpty()) {
    const_cast<CustomMeasure*>(this)->SetDimensionsKey(DimensionsKey(GetDimensions()));
  }
  return GetDimensionsKeyInternal();
}

IRootObject* CustomMeasure::GetUnitRoot() const {
  return Private::RootThrough(*this, m_unitRootObject, m_unitRootObjectAttId);
}

void CustomMeasure::check_validity(OM_check_control_s* control) const {
  BASE_CLASS::check_validity(control);
  // GetDimensionsKey has already filled in an empty key, so only a stored key that disagrees with
  // the exponents is reported.
  if (GetDimensionsKey() != DimensionsKey(GetDimensions())) {
    Private::ReportDamage(control, this, "Custom measure %s[&%p] has invalid DimensionsKey",
                          GetName(), this);
  }
}

}  // namespace Zanth::Part::Unit
