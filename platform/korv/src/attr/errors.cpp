// The texts of the attribute service's codes.
#include "korv/attr/value.h"
#include "korv/error.h"

namespace Zanth::Attr {
namespace {

constexpr ERROR_table_s kTexts[] = {
    {kErrorNoTitle, "The attribute title is empty"},
    {kErrorNotAllowed, "The attribute may not be set on this object"},
    {kErrorHandleCacheClash,
     "An attribute of that title is still referenced with another type or dimensionality"},
    {kErrorInvalidType, "Invalid attribute type"},
    {kErrorReferenceType, "Reference attributes cannot be applied to parts"},
    {kErrorCategoryDiffers, "The category differs from that of the description"},
    {kErrorTypeDiffers, "The type differs from that of the description"},
    {kErrorUnset, "The attribute value is not set"},
    {kErrorNoDepository, "The description is not in a depository"},
    {kErrorTitleExists, "An attribute or description of that title already exists"},
    {kErrorInvalidDate, "The date is not valid"},
    {kErrorOutOfLimits, "The value lies outside the limits of its description"},
    {kErrorNotInList, "The value is not among the allowed values"},
    {kErrorMeasureDiffers, "The unit types belong to measures that are not equivalent"},
    {kErrorNotAnArray, "Attempt to use a non-array attribute as an array"},
    {kErrorUnknownUnits, "The units of the attribute are unknown in the destination part"},
    {kErrorOtherUnitRoot, "The unit type belongs to another part than the object"},
    {kErrorWrongExpression, "The expression is not of the type of the value"},
    {kErrorIndexOutOfRange, "Array index is out of order or out of range"},
    {kErrorTitleIsAlias, "The title is already an alias in the depository"},
    {kErrorAliasExists, "The alias is already a title or an alias in the depository"},
    {kErrorTitleEqualsAlias, "The title and the alias are equal"},
    {kErrorProxyLockMissing, "The attribute that locks this one is not described"},
    {kErrorNullErrorCode, "Encountered NULL errorCode"},
    {kErrorBadDisplayFormat, "The display format has no end of title token"},
    {kErrorTransientDiffers, "The attribute and its description differ in being transient"},
    {kErrorSystemOwnedOnly, "The object can hold only system-owned attributes"},
    {kErrorDescriptionRequired, "The object can hold only attributes that a description defines"},
    {kErrorLocked, "The attribute is locked"},
    {kErrorSystemOwned, "The attribute is owned by the system"},
    {kErrorNotAccessible, "The description may not be used on this object"},
    {kErrorILovParent, "The list of values cannot be derived from its parent attribute"},
    {kErrorILovExpression, "A dependent list value cannot come from an expression or reference"},
    {kErrorILovArray, "A dependent list of values cannot be an array"},
    {kErrorILovUnconstrained, "A dependent list of values must enforce its constraints"},
    {kErrorILovCycle, "The dependent lists of values depend on each other in a cycle"},
    {kErrorNoService, "No attribute service is installed"},
    {0, nullptr},
};

[[maybe_unused]] const bool kRegistered = [] {
  ERROR_register_decoder_fn(kFirstErrorCode, Error::kModuleCodeCount, ERROR_decode_in_table,
                            kTexts);
  return true;
}();

}  // namespace
}  // namespace Zanth::Attr
