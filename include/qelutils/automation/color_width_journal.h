// The automation interface of the palette and the widths. Each method is reached three ways: the
// XJA_ entry point, which is journalled and guarded; the journalled interface object; and the
// unjournalled one, which runs the body alone and records nothing.
//
//   auto* widths = static_cast<Zanth::Automation::WidthDefinition_Interface*>(
//       Zanth::KOG::ClassInitializer::GetUnjournalledInterface("VyrnOpen.WidthDefinition"));
//   int use = 0;
//   widths->GetUse(definition, &use);
//   XJA_WIDTH_DEFINITION_set_use(definition, use + 1);  // recorded when the journal records
//
// Every method answers 0 or the code of the error that it caught; an entry point answers 65 when
// the journal's exception filter handled an exception. A text out is a copy that the caller frees
// with SM_free; an object array out is a new array that the caller frees, of objects that stay
// their owner's.
#pragma once

#include "kog/classes.h"
#include "qelutils/automation/color_width.h"
#include "qelutils/export.h"

namespace Zanth::Automation {

using Vaziver::CDF;
using Vaziver::ColorDefinition;
using Vaziver::ColorWidth;
using Vaziver::CustomWidth;
using Vaziver::WidthDefinition;

class QELUTILS_API CDF_Interface : public KOG::IJAInterface {
 public:
  virtual int GetColorDefinitions(CDF* cdf, int* count, OM::Object*** definitions) = 0;
};

class QELUTILS_API ColorDefinition_Interface : public KOG::IJAInterface {
 public:
  virtual int GetColorIndex(ColorDefinition* definition, int* index) = 0;
  virtual int SetColorIndex(ColorDefinition* definition, int index) = 0;
  virtual int GetColorName(ColorDefinition* definition, char** name) = 0;
  virtual int SetColorName(ColorDefinition* definition, const char* name) = 0;
  virtual int GetColorValues(ColorDefinition* definition, JA_COLOR_DEFINITION_rgb_s* values) = 0;
  virtual int SetColorValues(ColorDefinition* definition,
                             const JA_COLOR_DEFINITION_rgb_s* values) = 0;
  virtual int GetFavoriteIndex(ColorDefinition* definition, int* index) = 0;
  virtual int SetFavoriteIndex(ColorDefinition* definition, int index) = 0;
};

class QELUTILS_API WidthDefinition_Interface : public KOG::IJAInterface {
 public:
  virtual int GetUse(WidthDefinition* definition, int* use) = 0;
  virtual int SetUse(WidthDefinition* definition, int use) = 0;
  virtual int GetSingle(WidthDefinition* definition, int* single) = 0;
  virtual int SetSingle(WidthDefinition* definition, int single) = 0;
  virtual int GetSingleWidth(WidthDefinition* definition, double* width) = 0;
  virtual int SetSingleWidth(WidthDefinition* definition, double width) = 0;
  virtual int GetSingleSource(WidthDefinition* definition, int* source) = 0;
  virtual int SetSingleSource(WidthDefinition* definition, int source) = 0;
  virtual int GetCustomWidths(WidthDefinition* definition, int* count, OM::Object*** widths) = 0;
  virtual int GetColorWidths(WidthDefinition* definition, int* count, OM::Object*** widths) = 0;
  virtual int GetUnits(WidthDefinition* definition, int* units) = 0;
  virtual int SetUnits(WidthDefinition* definition, int units) = 0;
};

class QELUTILS_API ColorWidth_Interface : public KOG::IJAInterface {
 public:
  virtual int GetWidth(ColorWidth* width, double* value) = 0;
  virtual int SetWidth(ColorWidth* width, double value) = 0;
  virtual int GetWidthSource(ColorWidth* width, int* source) = 0;
  virtual int SetWidthSource(ColorWidth* width, int source) = 0;
};

class QELUTILS_API CustomWidth_Interface : public KOG::IJAInterface {
 public:
  virtual int GetWidth(CustomWidth* width, double* value) = 0;
  virtual int SetWidth(CustomWidth* width, double value) = 0;
  virtual int GetName(CustomWidth* width, char** name) = 0;
  virtual int SetName(CustomWidth* width, const char* name) = 0;
};

}  // namespace Zanth::Automation

extern "C" {

QELUTILS_API int XJA_CDF_get_color_definitions(Zanth::Vaziver::CDF* cdf, int* count,
                                               Zanth::OM::Object*** definitions);

QELUTILS_API int XJA_COLOR_DEFINITION_get_color_index(Zanth::Vaziver::ColorDefinition* definition,
                                                      int* index);
QELUTILS_API int XJA_COLOR_DEFINITION_set_color_index(Zanth::Vaziver::ColorDefinition* definition,
                                                      int index);
QELUTILS_API int XJA_COLOR_DEFINITION_get_color_name(Zanth::Vaziver::ColorDefinition* definition,
                                                     char** name);
QELUTILS_API int XJA_COLOR_DEFINITION_set_color_name(Zanth::Vaziver::ColorDefinition* definition,
                                                     const char* name);
QELUTILS_API int XJA_COLOR_DEFINITION_get_color_values(Zanth::Vaziver::ColorDefinition* definition,
                                                       JA_COLOR_DEFINITION_rgb_s* values);
QELUTILS_API int XJA_COLOR_DEFINITION_set_color_values(Zanth::Vaziver::ColorDefinition* definition,
                                                       const JA_COLOR_DEFINITION_rgb_s* values);
QELUTILS_API int XJA_COLOR_DEFINITION_get_favorite_index(
    Zanth::Vaziver::ColorDefinition* definition, int* index);
QELUTILS_API int XJA_COLOR_DEFINITION_set_favorite_index(
    Zanth::Vaziver::ColorDefinition* definition, int index);

QELUTILS_API int XJA_WIDTH_DEFINITION_get_use(Zanth::Vaziver::WidthDefinition* definition,
                                              int* use);
QELUTILS_API int XJA_WIDTH_DEFINITION_set_use(Zanth::Vaziver::WidthDefinition* definition, int use);
QELUTILS_API int XJA_WIDTH_DEFINITION_get_single(Zanth::Vaziver::WidthDefinition* definition,
                                                 int* single);
QELUTILS_API int XJA_WIDTH_DEFINITION_set_single(Zanth::Vaziver::WidthDefinition* definition,
                                                 int single);
QELUTILS_API int XJA_WIDTH_DEFINITION_get_single_width(Zanth::Vaziver::WidthDefinition* definition,
                                                       double* width);
QELUTILS_API int XJA_WIDTH_DEFINITION_set_single_width(Zanth::Vaziver::WidthDefinition* definition,
                                                       double width);
QELUTILS_API int XJA_WIDTH_DEFINITION_get_single_source(Zanth::Vaziver::WidthDefinition* definition,
                                                        int* source);
QELUTILS_API int XJA_WIDTH_DEFINITION_set_single_source(Zanth::Vaziver::WidthDefinition* definition,
                                                        int source);
QELUTILS_API int XJA_WIDTH_DEFINITION_get_custom_widths(Zanth::Vaziver::WidthDefinition* definition,
                                                        int* count, Zanth::OM::Object*** widths);
QELUTILS_API int XJA_WIDTH_DEFINITION_get_color_widths(Zanth::Vaziver::WidthDefinition* definition,
                                                       int* count, Zanth::OM::Object*** widths);
QELUTILS_API int XJA_WIDTH_DEFINITION_get_units(Zanth::Vaziver::WidthDefinition* definition,
                                                int* units);
QELUTILS_API int XJA_WIDTH_DEFINITION_set_units(Zanth::Vaziver::WidthDefinition* definition,
                                                int units);

QELUTILS_API int XJA_COLOR_WIDTH_get_width(Zanth::Vaziver::ColorWidth* width, double* value);
QELUTILS_API int XJA_COLOR_WIDTH_set_width(Zanth::Vaziver::ColorWidth* width, double value);
QELUTILS_API int XJA_COLOR_WIDTH_get_width_source(Zanth::Vaziver::ColorWidth* width, int* source);
QELUTILS_API int XJA_COLOR_WIDTH_set_width_source(Zanth::Vaziver::ColorWidth* width, int source);

QELUTILS_API int XJA_CUSTOM_WIDTH_get_width(Zanth::Vaziver::CustomWidth* width, double* value);
QELUTILS_API int XJA_CUSTOM_WIDTH_set_width(Zanth::Vaziver::CustomWidth* width, double value);
QELUTILS_API int XJA_CUSTOM_WIDTH_get_name(Zanth::Vaziver::CustomWidth* width, char** name);
QELUTILS_API int XJA_CUSTOM_WIDTH_set_name(Zanth::Vaziver::CustomWidth* width, const char* name);
}
