// Reading the unit types of a measure from a units exchange file, and the entry of the reader.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "exchange/format.h"
#include "korv/error.h"
#include "korv/numbers.h"
#include "model/access.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/custom_type.h"
#include "qelutils/units/equivalence.h"
#include "qelutils/units/exchange.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/measures_table.h"
#include "qelutils/units/quantity.h"
#include "qelutils/units/system_quantities.h"
#include "qelutils/units/system_units.h"
#include "traces.h"

namespace Zanth::Part::Unit {
namespace Private {
namespace {

/// What the file holds of a stored value: nine significant digits.
double AsWritten(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.8E", value);
  return std::strtod(text, nullptr);
}

bool SameData(const ConversionData& stored, const ConversionData& read) {
  return stored == read || (AsWritten(stored.GetFactor()) == read.GetFactor() &&
                            AsWritten(stored.GetAddend()) == read.GetAddend());
}

void SetOverride(const OM::MethodicObject* context, Measure* measure, Type* type, bool dataEntry,
                 bool info) {
  if (dataEntry) measure->SetDefaultTypeOverride(type);
  if (info) measure->SetInfoTypeOverride(type);
  // In a part an override must also be seen by the lookups of customized measures.
  if ((dataEntry || info) && !IsSystemContext(context))
    if (MeasuresTable* table = context->GetUnitRoot()->GetMeasuresTable())
      table->UpdateCustomizedMeasuresSet(measure);
}

/// Why a new type's name or symbol is taken in the context, or null.
const char* Clash(const OM::MethodicObject* context, const UString& name, const UString& symbol) {
  if (GetTypeWithName(context, name).IsValid())
    return "ImportUnitsFromXml:  Attempt to import user-defined Unit Type with name %s that "
           "matches "
           "the name that of an existing systm Unit Type.\n";
  if (GetTypeWithLocalizedName(context, name).IsValid())
    return "ImportUnitsFromXml:  Attempt to import user-defined Unit Type with name %s that "
           "matches "
           "the localized name of an existing systm Unit Type.\n";
  if (GetTypeWithSymbol(context, symbol).IsValid())
    return "ImportUnitsFromXml:  Attempt to import user-defined Unit Type %s with a symbol that "
           "matches the symbol of an existing systm Unit Type.\n";
  if (GetTypeWithLocalizedSymbol(context, symbol).IsValid())
    return "ImportUnitsFromXml:  Attempt to import user-defined Unit Type %s with symbol that "
           "matches the localized symbol of an existing systm Unit Type.\n";
  return nullptr;
}

/// Whether a built-in type other than `type` and not equivalent to it uses `text`.
bool UsedElsewhere(const UString& text, const Type* type) {
  const TypeRef other = GetSystemTypeWithString(text);
  return other.IsValid() && !IsEquivalent(Stored(other), type);
}

// Version 2.

Measure* ReadLegacyMeasureNode(OM::MethodicObject* context, const QELXML_node_s* node) {
  const QELXML_node_s* nameElement = FindChildElement(node, "Name");
  const UString name = nameElement != nullptr ? GetElementText(nameElement) : UString();
  if (name.empty()) return nullptr;
  const QELXML_node_s* idElement = FindChildElement(node, "ID");
  const UString idText = idElement != nullptr ? GetElementText(idElement) : UString();
  const int id = idText.empty() ? QF_MEASURE_UNITLESS : std::atoi(idText.c_str());
  // Unitless has no types to add to.
  if (id == QF_MEASURE_UNITLESS) return nullptr;
  MeasureRef measure;
  if (id >= 0 && id < QF_MEASURE_COUNT)
    measure = GetSystemMeasureRef(static_cast<QF_UNIT_MEASURE_TYPE_e>(id));
  if (!measure.IsValid()) measure = GetMeasure(context, name);
  if (!measure.IsValid() || Stored(measure) == nullptr || IsUnitless(*Stored(measure)))
    return nullptr;
  return MeasureInContext(context, measure);
}

void ReadLegacyUnitNode(OM::MethodicObject* context, const QELXML_node_s* node, Measure* measure) {
  UString name, symbol, description;
  double factor = 1, addend = 0;
  bool metric = false, english = false, userDefined = false, isDefault = false;
  // A later element of a name replaces what an earlier one said.
  for (QELXML_node_s* child = Xml().first_child(node); child; child = Xml().next_sibling(child)) {
    const UString text = GetElementText(child);
    if (IsNamed(child, "Name"))
      name = text;
    else if (IsNamed(child, "DisplayName"))
      symbol = text;
    else if (IsNamed(child, "Description"))
      description = text;
    else if (IsNamed(child, "MetricConversionMultiplicativeFactor"))
      factor = Numbers::ReadReal(text.view()).value;
    else if (IsNamed(child, "MetricConversionAdditiveFactor"))
      addend = Numbers::ReadReal(text.view()).value;
    else if (IsNamed(child, "UnitSystem")) {
      metric = text == "Metric";
      english = text == "English";
    } else if (IsNamed(child, "Defined")) {
      userDefined = text == "User";
    } else if (IsNamed(child, "Status")) {
      isDefault = text == "Default";
    }
  }
  if (userDefined) {
    if (Clash(context, name, symbol) != nullptr) return;
    const ConversionData data(factor, addend);
    if (!IsUsable(data)) {
      ERROR_lprintf(
          "ImportUnitsFromXml:  Unit Type %s has unusable conversion data (%.16g, %.16g).\n", name,
          factor, addend);
      return;
    }
    CustomType* type = CustomTypeFactory::CreateCustomType(context, name, symbol, description, data,
                                                           metric, false, english);
    measure->AddType(type);
    SetOverride(context, measure, type, isDefault, false);
    return;
  }
  if (!isDefault) return;
  // The default is one of this measure's types, found by name or else by symbol.
  const MeasureRef handle(context, measure);
  TypeRef type = GetTypeWithName(handle, name);
  if (!type.IsValid()) type = GetTypeWithSymbol(handle, name);
  if (type.IsValid()) SetOverride(context, measure, type.GetType(), true, false);
}

void ReadVersion2(OM::MethodicObject* context, const QELXML_node_s* root) {
  for (QELXML_node_s* child = Xml().first_child(root); child; child = Xml().next_sibling(child)) {
    if (!IsNamed(child, "Measure")) continue;
    Measure* measure = ReadLegacyMeasureNode(context, child);
    if (measure == nullptr) continue;
    for (QELXML_node_s* unit = Xml().first_child(child); unit; unit = Xml().next_sibling(unit))
      if (IsNamed(unit, "Unit")) ReadLegacyUnitNode(context, unit, measure);
    // Registered like a version-3 measure, so lookups find what was added to it.
    AddMeasureToTable(measure);
  }
}

void ReadVersion3(OM::MethodicObject* context, const QELXML_node_s* root, int mode) {
  Trace("Part_Unit_ImportFromXml:  Looking for node with name: %s.\n", "UnitMeasure");
  for (QELXML_node_s* child = Xml().first_child(root); child; child = Xml().next_sibling(child)) {
    Trace("Part_Unit_ImportFromXml:  Node name: %s.\n", Xml().node_name(child));
    if (IsNamed(child, "UnitMeasure")) {
      Measure* measure = nullptr;
      Measure* systemMeasure = nullptr;
      if (!ReadUnitMeasureNode(context, child, mode, &measure, &systemMeasure)) continue;
      Trace("Part_Unit_ImportFromXml:  Looking for nodes with name: %s.\n", "UnitType");
      for (QELXML_node_s* type = Xml().first_child(child); type; type = Xml().next_sibling(type)) {
        Trace("Part_Unit_ImportFromXml:  Node name: %s.\n", Xml().node_name(type));
        if (IsNamed(type, "UnitType"))
          ReadUnitTypeNode(context, type, mode, measure, systemMeasure);
      }
      if (measure != nullptr) AddMeasureToTable(measure);
    } else if (IsNamed(child, "UnitQuantity")) {
      Quantity* quantity = nullptr;
      if (ReadUnitQuantityNode(context, child, mode, &quantity) && quantity != nullptr)
        AddQuantityToTable(quantity);
    }
  }
}

}  // namespace

bool ReadUnitTypeNode(OM::MethodicObject* context, const QELXML_node_s* node, int mode,
                      Measure* measure, Measure* systemMeasure) {
  // What identifies the element: its id, name and symbol, each only when not empty.
  int id = kNoId;
  UString name, symbol;
  bool hasId = false;
  for (int i = 0; i < Xml().attribute_count(node); ++i) {
    const QELXML_node_s* attribute = Xml().attribute_at(node, i);
    const UString value = Xml().node_value(attribute);
    if (value.empty()) continue;
    if (IsNamed(attribute, "ID")) {
      id = std::atoi(value.c_str());
      hasId = true;
      Trace("Part_Unit_ImportFromXml:  Type ID: %s.\n", value);
    } else if (IsNamed(attribute, "Name")) {
      name = value;
      Trace("Part_Unit_ImportFromXml:  Type Name: %s.\n", value);
    } else if (IsNamed(attribute, "Symbol")) {
      symbol = value;
      Trace("Part_Unit_ImportFromXml:  Type Symbol: %s.\n", value);
    }
  }
  if (!hasId && name.empty() && symbol.empty()) {
    ERROR_lprintf(
        "ImportUnitsFromXml:  Error reading Unit Type Node. No identifying information "
        "(ID, Name or Symbol) found.\n");
    return false;
  }

  // The built-in type that the element describes, if any. User-defined types are written with
  // the ID -1, so only ids from 1 match.
  Type* matched = nullptr;
  if (systemMeasure != nullptr) {
    for (int i = 0; i < systemMeasure->GetNumberOfTypes() && matched == nullptr; ++i) {
      Type* type = systemMeasure->GetType(i);
      if (type == nullptr) continue;
      if ((!name.empty() && type->GetName() == name) ||
          (!symbol.empty() && type->GetSymbol() == symbol) || (id >= 1 && type->GetId() == id))
        matched = type;
    }
  }
  if (matched != nullptr) {
    Trace("Part_Unit_ImportFromXml:  Importing data for system Unit Type %s\n", matched->GetName());
    if (!name.empty() && name != matched->GetName()) {
      ERROR_lprintf(
          "ImportUnitsFromXml:  Attempt to change the name of system Unit Type from %s to "
          "%s.\n",
          matched->GetName(), name);
      return false;
    }
    if (!symbol.empty() && symbol != matched->GetSymbol()) {
      ERROR_lprintf(
          "ImportUnitsFromXml:  Attempt to change the symbol of system Unit Type %s from "
          "%s to %s.\n",
          matched->GetName(), matched->GetSymbol(), symbol);
      return false;
    }
    if (hasId && id != matched->GetId()) {
      ERROR_lprintf(
          "ImportUnitsFromXml:  Attempt to change the ID of system Unit Type %s from %d to "
          "%d.\n",
          matched->GetName(), static_cast<int>(matched->GetId()), id);
      return false;
    }
  }

  // What the child elements give: texts, conversion data and badges.
  UString description, localizedName, localizedSymbol, localizedDescription;
  ConversionData data(1, 0);
  bool hasData = false, hasDescription = false;
  bool metric = false, si = false, english = false, hasSystemBadge = false;
  bool dataEntryOverride = false, infoOverride = false;
  bool userDefinedPresent = false, userDefined = false;
  for (QELXML_node_s* child = Xml().first_child(node); child; child = Xml().next_sibling(child)) {
    if (IsNamed(child, "Description")) {
      description = GetElementText(child);
      hasDescription = true;
    } else if (IsNamed(child, "MetricConversionData")) {
      double factor = 1, addend = 0;
      Xml().get_double_attribute(child, "Factor", &factor);
      Xml().get_double_attribute(child, "Addend", &addend);
      data = ConversionData(factor, addend);
      hasData = true;
      Trace("Part_Unit_ImportFromXml:  Metric Conversion Data: Factor: %.16g, Addend: %.16g.\n",
            factor, addend);
      if (matched != nullptr) {
        const ConversionData stored = GetConversionData(METRIC_UNIT_SYSTEM, matched);
        if (!SameData(stored, data)) {
          ERROR_lprintf(
              "ImportUnitsFromXml:  Attempt to change the metric conversion data of "
              "system Unit Type %s from (%.16g, %.16g) to (%.16g, %.16g).\n",
              name, stored.GetFactor(), stored.GetAddend(), factor, addend);
          return false;
        }
      }
    } else if (IsNamed(child, "Badges")) {
      bool value = false;
      // A system badge is present whatever its value; a value that is no boolean reads as false.
      const auto systemBadge = [&](const char* badge, bool* flag, const char* trace) {
        if (!Xml().has_attribute(child, badge)) return;
        *flag = Xml().get_bool_attribute(child, badge, &value) && value;
        hasSystemBadge = true;
        Trace(trace);
      };
      systemBadge("Metric", &metric, "Part_Unit_ImportFromXml:  Metric Badge.\n");
      systemBadge("SI", &si, "Part_Unit_ImportFromXml:  SI Badge.\n");
      systemBadge("English", &english, "Part_Unit_ImportFromXml:  English Badge.\n");
      // The two overrides and the refusal of a built-in type that claims to be user-defined go
      // by presence alone, so a value that is no boolean of ours counts as well.
      if (Xml().has_attribute(child, "DataEntryOverride")) {
        dataEntryOverride = true;
        Trace("Part_Unit_ImportFromXml:  Data Entry Override Badge.\n");
      }
      if (Xml().has_attribute(child, "InfoOverride")) {
        infoOverride = true;
        Trace("Part_Unit_ImportFromXml:  Info Entry Override Badge.\n");
      }
      if (Xml().has_attribute(child, "UserDefined")) {
        userDefinedPresent = true;
        userDefined = Xml().get_bool_attribute(child, "UserDefined", &value) && value;
        Trace("Part_Unit_ImportFromXml:  User-Defined Badge.\n");
        if (matched != nullptr) {
          ERROR_lprintf(
              "ImportUnitsFromXml:  Imported Unit Type %s matches a system Unit Type but "
              "has the 'UserDefined' badge.\n",
              name);
          return false;
        }
      }
    } else if (IsNamed(child, "Localizations")) {
      // Each element gives only what it holds: a later one without a symbol keeps the
      // symbol that an earlier one gave.
      if (const UString text = Attribute(child, "Name"); !text.empty()) {
        localizedName = text;
        Trace("Part_Unit_ImportFromXml:  Localized Name: %s.\n", localizedName);
      }
      if (const UString text = Attribute(child, "Symbol"); !text.empty()) {
        localizedSymbol = text;
        Trace("Part_Unit_ImportFromXml:  Localized Symbol: %s.\n", localizedSymbol);
      }
      if (const UString text = Attribute(child, "Description"); !text.empty()) {
        localizedDescription = text;
      }
    }
  }
  (void)userDefinedPresent;

  if (matched == nullptr) {
    // Nothing built in matches, so the element must describe a complete user-defined type.
    if (mode == 1)
      ERROR_raise(KORV_HERE, kInvalidUnitTypeError,
                  "Attempt to import user-defined Type while reading the standard symbols file.\n");
    if (!userDefined) {
      ERROR_lprintf(
          "ImportUnitsFromXml:  Attempt to import user-defined data for system Unit Type "
          "with name %s, ID %d or symbol %s, but no matching system Unit Type is found. "
          "Missing 'UserDefined' badge?\n",
          name, id, symbol);
      return false;
    }
    if (name.empty()) {
      ERROR_lprintf(
          "ImportUnitsFromXml:  Attempt to import user-defined defined Unit Type with no "
          "name\n");
      return false;
    }
    if (symbol.empty()) {
      ERROR_lprintf(
          "ImportUnitsFromXml:  Attempt to import user-defined defined Unit Type %s with "
          "no symbol.\n",
          name);
      return false;
    }
    if (!hasData) {
      ERROR_lprintf(
          "ImportUnitsFromXml:  Attempt to import user-defined Unit Type %s with no metric "
          "conversion data.\n",
          name);
      return false;
    }
    // A new name and symbol must be free in the context.
    if (const char* clash = Clash(context, name, symbol)) {
      ERROR_lprintf(clash, name);
      return false;
    }
    if (!IsUsable(data)) {
      ERROR_lprintf(
          "ImportUnitsFromXml:  Attempt to import user-defined Unit Type %s with unusable "
          "metric conversion data (%.16g, %.16g).\n",
          name, data.GetFactor(), data.GetAddend());
      return false;
    }
  } else if (mode == 1) {
    // A standard symbols file gives built-in types their localized symbol and nothing else.
    if (hasDescription || hasData || hasSystemBadge || dataEntryOverride || infoOverride ||
        !localizedName.empty() || !localizedDescription.empty())
      ERROR_raise(KORV_HERE, kInvalidUnitTypeError,
                  "Attempt to import more than standard symbol for system Type %s.\n",
                  name.c_str());
    // The standard symbol must be given, and no other type may own it already.
    if (localizedSymbol.empty())
      ERROR_raise(KORV_HERE, kInvalidUnitTypeError,
                  "Attempt to import standard symbol for Unit Type %s, but none was specified.\n",
                  name.c_str());
    const TypeRef self(matched);
    const TypeRef bySymbol = GetTypeWithSymbol(context, localizedSymbol);
    if (bySymbol.IsValid() && Stored(bySymbol) != matched && !IsEquivalent(bySymbol, self)) {
      ERROR_lprintf(
          "ImportUnitsFromXml:  Attempt to import standard symbol for Unit Type %s that "
          "matches the symbol of an existing systm Unit Type.\n",
          name);
      return false;
    }
    const TypeRef byLocalized = GetTypeWithLocalizedSymbol(context, localizedSymbol);
    if (byLocalized.IsValid() && Stored(byLocalized) != matched &&
        !IsEquivalent(byLocalized, self)) {
      ERROR_lprintf(
          "ImportUnitsFromXml:  Attempt to import standard symbol for Unit Type %s that "
          "matches the localized symbol of an existing systm Unit Type.\n",
          name);
      return false;
    }
  }

  // The type that takes what the element gives: a new one, the built-in one itself, or its
  // copy in a part.
  Type* type = nullptr;
  if (matched == nullptr) {
    type = CustomTypeFactory::CreateCustomType(context, name, symbol, description, data, metric, si,
                                               english);
    if (type != nullptr) measure->AddType(type);
  } else if (IsSystemContext(context)) {
    type = matched;
  } else {
    type = CopyTypeIntoContext(matched, context);
  }
  if (type == nullptr) {
    Trace(
        "Part_Unit_ImportFromXml:  Attempt to import user-defined Unit Type %s, but was not able "
        "to.\n",
        name);
    return false;
  }

  // Overrides apply in any context; localized texts change only in the system root.
  SetOverride(context, measure, type, dataEntryOverride, infoOverride);
  if (IsSystemContext(context)) {
    if (!localizedName.empty()) {
      if (UsedElsewhere(localizedName, type)) {
        Trace(
            "Part_Unit_ImportFromXml:  Attempted to set localized name %s on Unit Type with name "
            "%s, but did not because localzed name is already used.\n",
            localizedName, type->GetName());
      } else {
        type->SetLocalizedName(localizedName);
        Trace("Part_Unit_ImportFromXml:  Setting localized name %s on Unit Type with name %s\n",
              localizedName, type->GetName());
      }
    }
    if (!localizedSymbol.empty()) {
      if (UsedElsewhere(localizedSymbol, type)) {
        Trace(
            "Part_Unit_ImportFromXml:  Attempted to set symbol %s on Unit Type with name %s, but "
            "did not because symbol is already used.\n",
            localizedSymbol, type->GetName());
      } else {
        type->SetLocalizedSymbol(localizedSymbol);
        Trace("Part_Unit_ImportFromXml:  Setting localized symbol %s on Unit Type with name %s\n",
              localizedSymbol, type->GetName());
      }
    }
    if (!localizedDescription.empty()) {
      type->SetLocalizedDescription(localizedDescription);
      Trace(
          "Part_Unit_ImportFromXml:  Setting localized description %s on Unit Type with name %s\n",
          localizedDescription, type->GetName());
    }
  }
  return true;
}

void DumpXmlNode(const QELXML_node_s* node, int depth) {
  if (node == nullptr) return;
  std::printf("%*s%d %s \"%s\"\n", 2 * depth, "", static_cast<int>(Xml().node_type(node)),
              Xml().node_name(node), Xml().node_value(node));
  for (QELXML_node_s* child = Xml().first_child(node); child; child = Xml().next_sibling(child))
    DumpXmlNode(child, depth + 1);
}

void ImportUnitsXml(unsigned contextTag, const UString& path, int mode) {
  if (QELXML_init() != 0) {
    Trace("Part_Unit_ImportFromXml:  QELXML_init failed.\n");
    return;
  }
  auto* context = const_cast<OM::MethodicObject*>(ContextOf(contextTag));
  if (!Error::Assert(context != nullptr && context->GetUnitRoot() != nullptr,
                     "(context != nullptr) && (context->GetUnitRoot() != nullptr)"))
    return;
  // Freed on every path, a raise included.
  const QELXML_handle_ptr xml(Xml().create_handle(nullptr));
  Trace("Part_Unit_ImportFromXml:  Importing from %s\n", path);
  Xml().parse_file(xml.get(), path.c_str(), nullptr);
  // Switched on by hand when a file is read in a way nobody expects.
  constexpr bool kDumpParsedDocument = false;
  if constexpr (kDumpParsedDocument) DumpXmlNode(Xml().document(xml.get()));
  const QELXML_node_s* root = Xml().root_element(Xml().document(xml.get()));
  if (!Error::Assert(root != nullptr, "root_elem != nullptr")) return;
  const UString version = Attribute(root, "SchemaVersion");
  Trace("Part_Unit_ImportFromXml:  Import file version: %s.\n", version);
  if (version == "2")
    ReadVersion2(context, root);
  else if (version == "3")
    ReadVersion3(context, root, mode);
}

}  // namespace Private

void ImportFromXml(unsigned contextTag, const UString& path) {
  Private::ImportUnitsXml(contextTag, path, 0);
}

}  // namespace Zanth::Part::Unit
