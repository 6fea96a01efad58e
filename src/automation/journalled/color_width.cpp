// The palette, the widths and the bitmap holder. Plain members are written through Write, which
// records the object for undo first; texts, reals and references go through the manager's
// attribute functions, which record by themselves.
#include "qelutils/automation/color_width.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "korv/om/text_object.h"
#include "korv/storage.h"
#include "korv/text.h"

namespace Zanth::Vaziver {
namespace {

/// A new array, which the caller frees, of the `count` objects of a reference array.
OM::Object** CopyReferences(const OM::Object* holder, const OM::AttributeId& attribute, int count) {
  auto** array = static_cast<OM::Object**>(SM_alloc(sizeof(OM::Object*) * count));
  OM_ask_pointers(holder, attribute, 0, count, array);
  return array;
}

/// Creates `count` objects of a class and stores them, in creation order, in one call.
void CreateElements(OM::Object* holder, const OM::AttributeId& attribute, int classId, int count) {
  std::vector<OM::Object*> created;
  created.reserve(count);
  for (int i = 0; i < count; ++i) created.push_back(OM_create_object(classId));
  OM_set_pointers(holder, attribute, 0, count, created.data());
}

}  // namespace

// Defined here as well, so that the DLL exports them for programs that take their addresses.
constexpr int ColorDefinition::cdfMaxName;
constexpr int CDF::cdfMaxColors;
constexpr int WidthDefinition::wdfMaxColors;
constexpr int WidthDefinition::wdfMaxWidths;

void CDF::InitCreate() {
  CreateElements(this, m_colorDefinitionsAttId, ColorDefinitionClassId, cdfMaxColors);
}

void CDF::GetColorDefinitions(int* count, OM::Object*** definitions) const {
  *count = cdfMaxColors;
  *definitions = CopyReferences(this, m_colorDefinitionsAttId, cdfMaxColors);
}

char* CDF::ask_journal_class_name() const { return SM_string_copy("VyrnOpen.CDF"); }

const char* ColorDefinition::GetClrName() const { return OM_ask_string(this, m_clrNameAttId); }

void ColorDefinition::SetClrName(const char* name) { OM_set_string(this, m_clrNameAttId, name); }

void ColorDefinition::GetClrVals(JA_COLOR_DEFINITION_rgb_s* values) const {
  double rgb[3];
  OM_ask_reals(this, m_clrValsAttId, 0, 3, rgb);
  *values = {rgb[0], rgb[1], rgb[2]};
}

void ColorDefinition::SetClrVals(const JA_COLOR_DEFINITION_rgb_s* values) {
  const double rgb[3] = {values->red, values->green, values->blue};
  OM_set_reals(this, m_clrValsAttId, 0, 3, rgb);
}

char* ColorDefinition::ask_journal_class_name() const {
  return SM_string_copy("VyrnOpen.ColorDefinition");
}

void WidthDefinition::InitCreate() {
  CreateElements(this, m_customWidthsAttId, CustomWidthClassId, wdfMaxWidths);
  CreateElements(this, m_colorWidthsAttId, ColorWidthClassId, wdfMaxColors);
}

void WidthDefinition::GetCustomWidths(int* count, OM::Object*** widths) const {
  *count = wdfMaxWidths;
  *widths = CopyReferences(this, m_customWidthsAttId, wdfMaxWidths);
}

void WidthDefinition::GetColorWidths(int* count, OM::Object*** widths) const {
  *count = wdfMaxColors;
  *widths = CopyReferences(this, m_colorWidthsAttId, wdfMaxColors);
}

char* WidthDefinition::ask_journal_class_name() const {
  return SM_string_copy("VyrnOpen.WidthDefinition");
}

char* ColorWidth::ask_journal_class_name() const { return SM_string_copy("VyrnOpen.ColorWidth"); }

const char* CustomWidth::GetName() const { return OM_ask_string(this, m_nameAttId); }

void CustomWidth::SetName(const char* name) { OM_set_string(this, m_nameAttId, name); }

char* CustomWidth::ask_journal_class_name() const { return SM_string_copy("VyrnOpen.CustomWidth"); }

namespace {

template <class T>
T* CreateAndInit() {
  auto* object = static_cast<T*>(OM::ObjectFactory::CreateObject(T::ThisClassId, 1, nullptr));
  object->InitCreate();
  return object;
}

}  // namespace

CDF* CDFFactory::Create() { return CreateAndInit<CDF>(); }
WidthDefinition* WidthDefinitionFactory::Create() { return CreateAndInit<WidthDefinition>(); }
ConfiguredBitmapHolder* ConfiguredBitmapHolderFactory::Create() {
  return CreateAndInit<ConfiguredBitmapHolder>();
}

UString ConfiguredBitmapHolder::GetSelectedBitmapName() const {
  const auto* text = OM::Cast<OM::Utf8TextObject>(m_selectedBitmapName.get());
  return text != nullptr ? text->GetText() : UString();
}

void ConfiguredBitmapHolder::SetSelectedBitmapName(const UString& name) {
  OM__log(this);
  OM::Object* previous = m_selectedBitmapName.get();
  OM::SetReferencedSubObject(this, m_selectedBitmapNameAttId, OM::Utf8TextObject::Make(name));
  OM_delete_object(previous);
}

// The application's bitmap class derives from the manager's object alone, so both pointers
// name one address.
ConfigurationBitmap* ConfiguredBitmapHolder::GetConfiguredBitmaps() const {
  return reinterpret_cast<ConfigurationBitmap*>(m_configuredBitmapsMap.get());
}

void ConfiguredBitmapHolder::SetConfiguredBitmaps(ConfigurationBitmap* bitmaps) {
  OM::SetReferencedObject(this, m_configuredBitmapsMapAttId,
                          reinterpret_cast<OM::Object*>(bitmaps));
}

namespace {

constexpr const char* kBitmapSuffixes[] = {"_sc", "_lc",    ".lc",    ".sc", ".2l",
                                           ".2s", ".white", ".black", ".bmp"};

// Without regard to the case of ASCII letters only; `name` is at least as long as `suffix`.
bool EndsWithFolded(const std::string& name, const char* suffix) {
  const std::string_view wanted(suffix);
  return std::ranges::equal(std::string_view(name).substr(name.size() - wanted.size()), wanted, {},
                            STR_ascii_toupper, STR_ascii_toupper);
}

}  // namespace

// A name shorter than the suffix being tried ends the search at once, so a name of fewer than
// six characters keeps its ".bmp": the longer suffixes are tried first.
UString Vaziver_removeHQBitmapSuffix(const UString& name) {
  std::string result = name.c_str();
  for (bool cut = true; cut;) {
    cut = false;
    for (const char* suffix : kBitmapSuffixes) {
      const std::size_t length = std::strlen(suffix);
      if (result.size() < length) return UString(result);
      if (EndsWithFolded(result, suffix)) {
        result.resize(result.size() - length);
        cut = true;
        break;
      }
    }
  }
  return UString(result);
}

}  // namespace Zanth::Vaziver
