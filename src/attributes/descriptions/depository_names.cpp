// The name prefixes of the application's depositories. Each text is made on first use.
#include "qelutils/attributes/type_key.h"

namespace Zanth::Attr {

// Defines one function per use. The static pointer is set once, on the first call, and the
// language makes that step safe when several threads arrive together. The string is never deleted,
// so it can still be read while other static objects are being destroyed at exit. Returning by
// value gives each caller its own string, which it may change without touching the stored one. The
// expansion is a whole function body, so a use needs no semicolon after it.
#define QELUTILS_DEPOSITORY_PREFIX(Function, text)    \
  UString Function() {                                \
    static const UString* prefix = new UString(text); \
    return *prefix;                                   \
  }

// The text can't be worked out from the function's name: some end in AttributeDepository, some in
// plain Depository and two in DescriptionDepository, and Cls is written out as Classification. A
// TypeKey whose name is one of these texts puts it in front of the separator and the context, so
// "PartAttributeDepository" with the single type "a" gives "PartAttributeDepository:a". The
// collector compares whole names, so after a change to a text here, keys built from it no longer
// match depositories that carry the old one.
QELUTILS_DEPOSITORY_PREFIX(GetAttributeGroupDescriptionDepositoryNamePrefix,
                           "AttributeGroupAttributeDepository")
QELUTILS_DEPOSITORY_PREFIX(GetClsEnglishDescriptionDepositoryNamePrefix,
                           "ClassificationEnglishAttributeDepository")
QELUTILS_DEPOSITORY_PREFIX(GetClsMetricDescriptionDepositoryNamePrefix,
                           "ClassificationMetricAttributeDepository")
QELUTILS_DEPOSITORY_PREFIX(GetCollaborativeDesignDescriptionDepositoryNamePrefix,
                           "CollaborativeDesignAttributeDepository")
QELUTILS_DEPOSITORY_PREFIX(GetDBAttributeGroupDescriptionDepositoryNamePrefix,
                           "DBAttributeGroupDepository")
QELUTILS_DEPOSITORY_PREFIX(GetDesignElementDescriptionDepositoryNamePrefix,
                           "DesignElementAttributeDepository")
QELUTILS_DEPOSITORY_PREFIX(GetDesignFeatureDescriptionDepositoryNamePrefix,
                           "DesignFeatureAttributeDepository")
QELUTILS_DEPOSITORY_PREFIX(GetDesignSubsetDescriptionDepositoryNamePrefix,
                           "DesignSubsetAttributeDepository")
QELUTILS_DEPOSITORY_PREFIX(GetFileNewTemplateDescriptionDepositoryNamePrefix,
                           "FileNewTemplateDepository")
QELUTILS_DEPOSITORY_PREFIX(GetGenericOjectDescriptionDepositoryNamePrefix,
                           "GenericObjectAttributeDepository")
QELUTILS_DEPOSITORY_PREFIX(GetGeometricConstraintCollectionDescriptionDepositoryNamePrefix,
                           "GeometricConstraintCollectionAttributeDepository")
QELUTILS_DEPOSITORY_PREFIX(GetInstanceAttributeGroupDescriptionDepositoryNamePrefix,
                           "InstanceAttributeGroupDepository")
QELUTILS_DEPOSITORY_PREFIX(GetInstanceDescriptionDepositoryNamePrefix,
                           "InstanceAttributeDepository")
QELUTILS_DEPOSITORY_PREFIX(GetManagedAttributeGroupDescriptionDepositoryNamePrefix,
                           "ManagedAttributeGroupAttributeDepository")
QELUTILS_DEPOSITORY_PREFIX(GetNameValueDictionaryDescriptionDepositoryNamePrefix,
                           "NameValueDictionaryDescriptionDepository")
QELUTILS_DEPOSITORY_PREFIX(GetPartAttributeGroupDescriptionDepositoryNamePrefix,
                           "PartAttributeGroupDepository")
QELUTILS_DEPOSITORY_PREFIX(GetPartDescriptionDepositoryNamePrefix, "PartAttributeDepository")
QELUTILS_DEPOSITORY_PREFIX(GetPartitionDescriptionDepositoryNamePrefix,
                           "PartitionAttributeDepository")
QELUTILS_DEPOSITORY_PREFIX(GetPartitionSchemeDescriptionDepositoryNamePrefix,
                           "PartitionSchemeAttributeDepository")
QELUTILS_DEPOSITORY_PREFIX(GetSubobjectDescriptionDepositoryNamePrefix,
                           "SubobjectAttributeDepository")
QELUTILS_DEPOSITORY_PREFIX(GetSubsetDefinitionDescriptionDepositoryNamePrefix,
                           "SubsetDefinitionDescriptionDepository")

#undef QELUTILS_DEPOSITORY_PREFIX

}  // namespace Zanth::Attr
