// Reading a units exchange file into a part or into the system root. Built-in items are matched
// with the catalogue and may not be changed; user-defined ones are made; a bad element is refused
// on its own and reading goes on with the next.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "exchange/format.h"
#include "korv/error.h"
#include "model/access.h"
#include "model/dimension_names.h"
#include "model/exponent_limit.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/custom_measure.h"
#include "qelutils/units/custom_type.h"
#include "qelutils/units/equivalence.h"
#include "qelutils/units/exchange.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/measures_table.h"
#include "qelutils/units/quantities_table.h"
#include "qelutils/units/quantity.h"
#include "qelutils/units/rational_units.h"
#include "qelutils/units/system_measure.h"
#include "qelutils/units/system_quantities.h"
#include "qelutils/units/system_units.h"
#include "traces.h"

namespace Zanth::Part::Unit {
namespace Private {
namespace {

constexpr std::size_t kLongestName = 100;

/// The leading decimal integer of a text, 0 when there is none.
int LeadingInt(const char* text) {
  const long value = std::strtol(text, nullptr, 10);
  return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

template <class Visit>
void ForEachChild(const QELXML_node_s* node, Visit visit) {
  for (QELXML_node_s* child = Xml().first_child(node); child; child = Xml().next_sibling(child))
    visit(child);
}

struct Constituents {
  MeasureRefVector measures;
  std::vector<int> exponents;
};

/// Adds one "ConstituentMeasure"; false when it refuses the whole element.
bool ReadConstituent(const QELXML_node_s* element, Constituents& constituents) {
  const UString name = Attribute(element, "Name");
  const UString exponentText = Attribute(element, "Exponent");
  Trace("Part_Unit_ImportFromXml:  Constituent Name: %s, ExponentString: %s\n", name, exponentText);
  const int exponent = LeadingInt(exponentText.c_str());
  if (exponentText.empty() || exponent == 0) {
    Trace("Part_Unit_ImportFromXml:  Constituent Exponent is 0 or an invalid string\n");
    return true;
  }
  if (exponent <= -kLimitOfExponents || exponent >= kLimitOfExponents) {
    Trace("Part_Unit_ImportFromXml:  Constituent Exponent %d is out of range\n", exponent);
    return false;
  }
  const MeasureRef measure = GetSystemMeasureWithName(name);
  if (!measure.IsValid() || Stored(measure) == nullptr ||
      Stored(measure)->GetQfUnitMeasureType() == QF_MEASURE_USER_DEFINED) {
    Trace("Part_Unit_ImportFromXml:  Constituent Measure %s is not an OOTB Measure.\n", name);
    return false;
  }
  constituents.measures.push_back(measure);
  constituents.exponents.push_back(exponent);
  return true;
}

struct Texts {
  UString description, localizedName, localizedDescription;
};

void ReadLocalizations(const QELXML_node_s* element, Texts& texts) {
  texts.localizedName = Attribute(element, "Name");
  texts.localizedDescription = Attribute(element, "Description");
  if (!texts.localizedName.empty())
    Trace("Part_Unit_ImportFromXml:  Localized name: %s.\n", texts.localizedName);
  if (!texts.localizedDescription.empty())
    Trace("Part_Unit_ImportFromXml:  Localized description: %s.\n", texts.localizedDescription);
}

/// The children that custom measures and quantities share; false for any other. `refused` is set
/// by a constituent that refuses the whole element.
bool ReadSharedChild(const QELXML_node_s* child, Texts& texts, Constituents& constituents,
                     bool& refused) {
  if (IsNamed(child, "Description")) {
    texts.description = GetElementText(child);
    Trace("Part_Unit_ImportFromXml:  Description: %s.\n", texts.description);
  } else if (IsNamed(child, "Localizations")) {
    ReadLocalizations(child, texts);
  } else if (IsNamed(child, "ConstituentMeasure")) {
    refused = !ReadConstituent(child, constituents);
  } else {
    return false;
  }
  return true;
}

/// The context's own user-defined measure of that name, or null.
Measure* OwnCustomMeasure(const OM::MethodicObject* context, const UString& name) {
  const MeasuresTable* table = context->GetUnitRoot()->GetMeasuresTable();
  if (table == nullptr) return nullptr;
  for (Measure* measure : table->GetMeasureObjects())
    if (measure->IsUserDefined() && measure->GetName() == name) return measure;
  return nullptr;
}

bool ReadBuiltInMeasure(OM::MethodicObject* context, const QELXML_node_s* node, int mode, int id,
                        const UString& name, const MeasureRef& found, Measure** measure,
                        Measure** systemMeasure) {
  const Measure* builtIn = Stored(found);
  if (!name.empty() && id != kNoId && id != builtIn->GetQfUnitMeasureType()) {
    Trace(
        "Part_Unit_ImportFromXml:  Imported qfUnitMeasureType for system Measure %s should be %d, "
        "not %d.\n",
        builtIn->GetName(), static_cast<int>(builtIn->GetQfUnitMeasureType()), id);
    return false;
  }
  Measure* object = const_cast<Measure*>(builtIn);
  if (!IsSystemContext(context)) {
    if (mode == 1) return false;
    object = MeasureInContext(context, found);
    if (object == nullptr) return false;
  }
  *systemMeasure = const_cast<Measure*>(builtIn);
  Trace(
      "Part_Unit_ImportFromXml:  Found system Measure with name %s and qfUnitMeasureType %d. "
      "Returning that or in-context proxy.\n",
      builtIn->GetName(), static_cast<int>(builtIn->GetQfUnitMeasureType()));
  *measure = object;
  if (mode != 0) return true;
  ForEachChild(node, [&](const QELXML_node_s* child) {
    Trace("Part_Unit_ImportFromXml:  Node name: %s.\n", Xml().node_name(child));
    if (!IsNamed(child, "Localizations") || object != builtIn) return;
    const UString localizedName = Attribute(child, "Name");
    if (!localizedName.empty() && !GetSystemMeasureWithString(localizedName).IsValid() &&
        localizedName != object->GetLocalizedName()) {
      object->SetLocalizedName(localizedName);
      Trace("Part_Unit_ImportFromXml:  Setting localized name %s for Measure %s. \n", localizedName,
            object->GetName());
    }
    const UString localizedDescription = Attribute(child, "Description");
    if (!localizedDescription.empty() &&
        localizedDescription != object->GetLocalizedDescription()) {
      object->SetLocalizedDescription(localizedDescription);
      Trace("Part_Unit_ImportFromXml:  Setting localized description %s for Measure %s.\n",
            localizedDescription, object->GetName());
    }
  });
  return true;
}

}  // namespace

Measure* MeasureInContext(OM::MethodicObject* context, const MeasureRef& systemMeasure) {
  MeasuresTable* table = context->GetUnitRoot()->GetMeasuresTable();
  if (table == nullptr) return nullptr;
  if (Measure* own = table->GetMeasureObject(systemMeasure)) return own;
  const Measure* stored = Stored(systemMeasure);
  // A custom or rational measure of the system root has no row to make a proxy of.
  if (stored != nullptr && stored->GetQfUnitMeasureType() == QF_MEASURE_USER_DEFINED)
    return CopyMeasureIntoContext(stored, context);
  Measure* proxy = ProxySystemMeasureFactory::CreateProxySystemMeasure(context, systemMeasure);
  table->AddMeasureObject(proxy);
  return proxy;
}

QELXML_node_s* FindChildElement(const QELXML_node_s* node, const UString& name) {
  for (QELXML_node_s* child = Xml().first_child(node); child; child = Xml().next_sibling(child))
    if (name == Xml().node_name(child)) return child;
  return nullptr;
}

UString GetElementText(const QELXML_node_s* element) {
  const QELXML_node_s* text = FindChildElement(element, "#text");
  return text != nullptr ? UString(Xml().node_value(text)) : UString();
}

bool ReadUnitMeasureNode(OM::MethodicObject* context, const QELXML_node_s* node, int mode,
                         Measure** measure, Measure** systemMeasure) {
  *systemMeasure = nullptr;
  const UString idText = Attribute(node, "ID");
  const int id = idText.empty() ? kNoId : LeadingInt(idText.c_str());
  const UString name = Attribute(node, "Name");
  if (id == QF_MEASURE_UNITLESS) {
    Trace("Part_Unit_ImportFromXml: Attempt to import the unitless Measure.\n");
    return false;
  }
  if ((id < kNoId || id >= QF_MEASURE_COUNT) && id != QF_MEASURE_USER_DEFINED) {
    Trace(
        "Part_Unit_ImportFromXml: Attempt to import Measure with invalid QF Unit Measure Type "
        "%d.\n",
        id);
    return false;
  }
  if (name.empty()) {
    if (id == QF_MEASURE_USER_DEFINED || id == kNoId) {
      Trace("Part_Unit_ImportFromXml:  Attempt to import custom Measure withtout a name\n");
      return false;
    }
  } else if (name.length_in_chars() > kLongestName) {
    Trace("Part_Unit_ImportFromXml: Attempt to import Measure with extremely long name %s.\n",
          name);
    return false;
  }

  MeasureRef found = name.empty() ? MeasureRef() : GetSystemMeasureWithName(name);
  if (!found.IsValid() && id >= 0 && id < QF_MEASURE_COUNT)
    found = GetSystemMeasureRef(static_cast<QF_UNIT_MEASURE_TYPE_e>(id));
  Trace(
      "Part_Unit_ImportFromXml:  Reading data for Measure with qfUnitMeasureType = %d, "
      "measureName = %s\n",
      id, name);
  if (found.IsValid() && Stored(found) != nullptr) {
    // Unitless found by its name has no types to add to, like the ID -1.
    if (IsUnitless(*Stored(found))) {
      Trace("Part_Unit_ImportFromXml: Attempt to import the unitless Measure.\n");
      return false;
    }
    return ReadBuiltInMeasure(context, node, mode, id, name, found, measure, systemMeasure);
  }
  if (mode == 1) return false;

  Trace("Part_Unit_ImportFromXml:  Importing remaining data for custom Measure with name %s.\n",
        name);
  Texts texts;
  int exponents[kDimensionNames.size()] = {};
  Constituents constituents;
  bool refused = false;
  ForEachChild(node, [&](const QELXML_node_s* child) {
    if (refused) return;
    Trace("Part_Unit_ImportFromXml:  Node name: %s.\n", Xml().node_name(child));
    if (ReadSharedChild(child, texts, constituents, refused)) return;
    if (IsNamed(child, "Dimensions")) {
      for (std::size_t i = 0; i < kDimensionNames.size(); ++i) {
        const UString value = Attribute(child, kDimensionNames[i]);
        if (!value.empty()) exponents[i] = LeadingInt(value.c_str());
      }
      Trace("Part_Unit_ImportFromXml:  Dimensions: %s.\n", Dimensions(exponents).ToUString());
    }
  });
  if (refused) return false;

  Measure* made = nullptr;
  if (!constituents.measures.empty()) {
    // Found or made once per context, with its generated types.
    const MeasureRef rational =
        GetRationalMeasure(context, constituents.measures, constituents.exponents);
    if (!rational.IsValid()) return false;
    made = MeasureRef(context, rational).GetMeasure();
  } else if (Measure* own = OwnCustomMeasure(context, name)) {
    // A second import keeps the context's own measure as it is.
    if (own->GetDimensions() != Dimensions(exponents)) {
      Trace("Part_Unit_ImportFromXml:  Measure %s exists with other dimensions.\n", name);
      return false;
    }
    made = own;
  } else {
    made = CustomMeasureFactory::CreateCustomMeasure(context, name, texts.localizedName,
                                                     texts.description, texts.localizedDescription,
                                                     Dimensions(exponents));
    if (made != nullptr) context->GetUnitRoot()->GetMeasuresTable()->AddMeasureObject(made);
  }
  if (made == nullptr) return false;
  Trace("Part_Unit_ImportFromXml:  Created new Measure with name %s and qfUnitMeasureType %d.\n",
        made->GetName(), static_cast<int>(made->GetQfUnitMeasureType()));
  *measure = made;
  return true;
}

bool ReadUnitQuantityNode(OM::MethodicObject* context, const QELXML_node_s* node, int mode,
                          Quantity** quantity) {
  const UString name = Attribute(node, "Name");
  if (name.empty()) {
    Trace("Part_Unit_ImportFromXml:  Attempt to import custom Quantity withtout a name\n");
    return false;
  }
  if (name.length_in_chars() > kLongestName) {
    Trace("Part_Unit_ImportFromXml: Attempt to import Quantity with extremely long name %s.\n",
          name);
    return false;
  }
  const QuantityRef found = GetSystemQuantityWithName(name);
  Trace("Part_Unit_ImportFromXml:  Reading data for Quantity with QuantityName = %s\n", name);
  if (found.IsValid() && Stored(found) != nullptr) {
    const Quantity* builtIn = Stored(found);
    Quantity* object = const_cast<Quantity*>(builtIn);
    if (!IsSystemContext(context)) {
      if (mode == 1) return false;
      QuantitiesTable* table = context->GetUnitRoot()->GetQuantitiesTable(true);
      object = table->GetQuantityObject(found);
      if (object == nullptr) {
        object = builtIn->CopyObject(context);
        table->AddQuantityObject(object);
      }
    }
    Trace(
        "Part_Unit_ImportFromXml:  Found system Quantity with name %s. Returning that or "
        "in-context proxy.\n",
        name);
    *quantity = object;
    if (mode != 0) return true;
    const bool itself = object == builtIn;
    ForEachChild(node, [&](const QELXML_node_s* child) {
      Trace("Part_Unit_ImportFromXml:  Node name: %s.\n", Xml().node_name(child));
      if (IsNamed(child, "Localizations")) {
        const UString localizedName = Attribute(child, "Name");
        if (!localizedName.empty()) {
          Trace("Part_Unit_ImportFromXml:  Setting localized name %s for Quantity %s.\n",
                localizedName, name);
          if (itself && !GetSystemQuantityWithString(localizedName).IsValid()) {
            object->SetLocalizedName(localizedName);
            Trace("Part_Unit_ImportFromXml:  Setting localized name %s for Quantity %s.\n",
                  localizedName, name);
          }
        }
        const UString localizedDescription = Attribute(child, "Description");
        if (!localizedDescription.empty()) {
          Trace("Part_Unit_ImportFromXml:  Setting localized description %s for Quantity %s.\n",
                localizedDescription, name);
          if (itself) object->SetLocalizedDescription(localizedDescription);
        }
      } else if (IsNamed(child, "DBFormat")) {
        const int format = LeadingInt(Attribute(child, "Type").c_str());
        if (format == 0) return;
        Trace("Part_Unit_ImportFromXml:  Setting dB format type %d for Quantity %s.\n", format,
              name);
        if (itself) object->SetDBFormatType(static_cast<DBFormat>(format));
      }
    });
    return true;
  }
  if (mode == 1) return false;

  Trace("Part_Unit_ImportFromXml:  Importing remaining data for custom Quantity with name %s.\n",
        name);
  Texts texts;
  UString abbreviation, referencing;
  int format = NO_DB_FORMAT;
  Constituents constituents;
  bool refused = false;
  ForEachChild(node, [&](const QELXML_node_s* child) {
    if (refused) return;
    Trace("Part_Unit_ImportFromXml:  Node name: %s.\n", Xml().node_name(child));
    if (ReadSharedChild(child, texts, constituents, refused)) return;
    if (IsNamed(child, "Abbreviation")) {
      abbreviation = GetElementText(child);
      Trace("Part_Unit_ImportFromXml:  Abbreviation: %s.\n", abbreviation);
    } else if (IsNamed(child, "DBFormat")) {
      format = LeadingInt(Attribute(child, "Type").c_str());
      if (format >= NO_DB_FORMAT && format <= DB_FORMAT_FACTOR_20) {
        Trace("Part_Unit_ImportFromXml:  DB format type: %d .\n", format);
      } else {
        Trace("Part_Unit_ImportFromXml:  Attempt to import invalid DB format type: %d .\n", format);
        Trace("Part_Unit_ImportFromXml:  Reset to none type.\n");
        format = NO_DB_FORMAT;
      }
    } else if (IsNamed(child, "QuantityReferencing")) {
      referencing = Attribute(child, "Name");
      Trace("Part_Unit_ImportFromXml:  Referencing Quantity or Measure name: %s.\n", referencing);
    }
  });
  if (refused) return false;

  QuantitiesTable* table = context->GetUnitRoot()->GetQuantitiesTable(true);
  // A second import keeps the context's own quantity as it is.
  if (const QuantityRef own = table->GetQuantityWithName(name); own.IsValid()) {
    if (Quantity* object = table->GetQuantityObject(own);
        object != nullptr && object->IsUserDefined()) {
      *quantity = object;
      return true;
    }
  }
  unsigned int referencingTag = 0;
  if (!constituents.measures.empty()) {
    const MeasureRef rational =
        GetRationalMeasure(context, constituents.measures, constituents.exponents);
    if (!rational.IsValid()) return false;
    referencingTag = MeasureRef(context, rational).GetTag();
  } else if (const MeasureRef measure = GetMeasureWithName(context, referencing);
             measure.IsValid()) {
    referencingTag = measure.GetTag();
  } else if (const QuantityRef parent = GetQuantityWithName(context, referencing);
             parent.IsValid()) {
    // The export names the parent quantity when a quantity refines another.
    referencingTag = parent.GetTag();
  }
  Quantity* made = CustomQuantityFactory::CreateCustomQuantity(
      context, name, texts.localizedName, texts.description, texts.localizedDescription,
      abbreviation, static_cast<DBFormat>(format), referencingTag);
  if (made == nullptr) return false;
  table->AddQuantityObject(made);
  Trace("Part_Unit_ImportFromXml:  Created new Quantity with name %s.\n", name);
  *quantity = made;
  return true;
}

}  // namespace Private
}  // namespace Zanth::Part::Unit
