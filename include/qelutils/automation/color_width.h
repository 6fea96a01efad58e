// A colour palette and the line widths that go with it, as persistent sub-objects that live and
// are saved with the object that owns them, and are reachable from automation programs.
//
//   Zanth::Vaziver::CDF* palette = Zanth::Vaziver::CDFFactory::Create();  // 217 colours
//   int count = 0;
//   Zanth::OM::Object** colours = nullptr;
//   palette->GetColorDefinitions(&count, &colours);
//   auto* red = static_cast<Zanth::Vaziver::ColorDefinition*>(colours[1]);
//   red->SetClrName("Red");
//   SM_free(colours);  // the array is the caller's, the colours the palette's
//
// No value is checked: what indexes, sources and units mean is the application's. Setters record
// the object for undo first. Everything here belongs to the UI thread.
#pragma once

#include <cstdint>

#include "korv/om/attributes.h"
#include "korv/ustring.h"
#include "qelutils/export.h"

/// Red, green and blue, in this order.
struct JA_COLOR_DEFINITION_rgb_s {
  double red;
  double green;
  double blue;
};

namespace Zanth::Vaziver {

QELUTILS_API extern int CDFClassId;
QELUTILS_API extern int ColorDefinitionClassId;
QELUTILS_API extern int WidthDefinitionClassId;
QELUTILS_API extern int ColorWidthClassId;
QELUTILS_API extern int CustomWidthClassId;
QELUTILS_API extern int ConfiguredBitmapHolderClassId;

/// One colour of a palette.
class QELUTILS_API ColorDefinition : public OM::SubObject {
  KORV_OM_CLASS(ColorDefinition, OM::SubObject);

 public:
  /// The length of a name that callers should keep to; longer names are stored whole.
  static constexpr int cdfMaxName = 33;
  static inline OM::AttributeId m_clrValsAttId, m_clrNameAttId, m_clrIndexAttId,
      m_favoriteIndexAttId;

  int GetClrIndex() const { return m_clrIndex; }
  void SetClrIndex(int index) { Write(m_clrIndex, index); }
  int GetFavoriteIndex() const { return m_favoriteIndex; }
  void SetFavoriteIndex(int index) { Write(m_favoriteIndex, index); }

  /// The object's own text; null when none is stored. Valid until the name changes.
  virtual const char* GetClrName() const;
  virtual void SetClrName(const char* name);
  virtual void GetClrVals(JA_COLOR_DEFINITION_rgb_s* values) const;
  virtual void SetClrVals(const JA_COLOR_DEFINITION_rgb_s* values);

  char* ask_journal_class_name() const override;

 private:
  friend struct ColorWidthSchema;
  double m_clrVals[3];
  OM::Utf8String m_clrName;
  int m_clrIndex;
  int m_favoriteIndex;
};

/// The palette: always 217 colours, created with it.
class QELUTILS_API CDF : public OM::SubObject {
  KORV_OM_CLASS(CDF, OM::SubObject);

 public:
  static constexpr int cdfMaxColors = 217;
  static inline OM::AttributeId m_colorDefinitionsAttId;

  void InitCreate();
  /// `count` becomes 217 and `definitions` a new array that the caller frees with SM_free.
  virtual void GetColorDefinitions(int* count, OM::Object*** definitions) const;

  char* ask_journal_class_name() const override;

 private:
  friend struct ColorWidthSchema;
  OM::Ref<ColorDefinition> m_colorDefinitions[cdfMaxColors];
};

/// The width of one palette colour.
class QELUTILS_API ColorWidth : public OM::SubObject {
  KORV_OM_CLASS(ColorWidth, OM::SubObject);

 public:
  static inline OM::AttributeId m_widthAttId, m_widthSourceAttId;

  double GetWidth() const { return m_width; }
  void SetWidth(double width) { Write(m_width, width); }
  int GetWidthSource() const { return m_widthSource; }
  void SetWidthSource(int source) { Write(m_widthSource, source); }

  char* ask_journal_class_name() const override;

 private:
  friend struct ColorWidthSchema;
  double m_width;
  int m_widthSource;
};

/// A named width.
class QELUTILS_API CustomWidth : public OM::SubObject {
  KORV_OM_CLASS(CustomWidth, OM::SubObject);

 public:
  static inline OM::AttributeId m_widthAttId, m_nameAttId;

  double GetWidth() const { return m_width; }
  void SetWidth(double width) { Write(m_width, width); }
  /// The object's own text; null when none is stored.
  virtual const char* GetName() const;
  virtual void SetName(const char* name);

  char* ask_journal_class_name() const override;

 private:
  friend struct ColorWidthSchema;
  double m_width;
  OM::Utf8String m_name;
};

/// The width settings: 14 custom widths and one width per palette colour, created with it.
class QELUTILS_API WidthDefinition : public OM::SubObject {
  KORV_OM_CLASS(WidthDefinition, OM::SubObject);

 public:
  static constexpr int wdfMaxColors = 217;
  static constexpr int wdfMaxWidths = 14;
  static inline OM::AttributeId m_singleWidthAttId, m_customWidthsAttId, m_colorWidthsAttId,
      m_useAttId, m_singleAttId, m_singleSourceAttId, m_unitsAttId;

  void InitCreate();

  int GetUse() const { return m_use; }
  void SetUse(int use) { Write(m_use, use); }
  int GetSingle() const { return m_single; }
  void SetSingle(int single) { Write(m_single, single); }
  int GetSingleSource() const { return m_singleSource; }
  void SetSingleSource(int source) { Write(m_singleSource, source); }
  int GetUnits() const { return m_units; }
  void SetUnits(int units) { Write(m_units, units); }
  double GetSingleWidth() const { return m_singleWidth; }
  void SetSingleWidth(double width) { Write(m_singleWidth, width); }

  /// New arrays of 14 and of 217 pointers, which the caller frees with SM_free.
  virtual void GetCustomWidths(int* count, OM::Object*** widths) const;
  virtual void GetColorWidths(int* count, OM::Object*** widths) const;

  char* ask_journal_class_name() const override;

 private:
  friend struct ColorWidthSchema;
  double m_singleWidth;
  OM::Ref<CustomWidth> m_customWidths[wdfMaxWidths];
  OM::Ref<ColorWidth> m_colorWidths[wdfMaxColors];
  int m_use;
  int m_single;
  int m_singleSource;
  int m_units;
};

/// A new object in no part; place it with an owner's reference or OM_init_tagged_object.
struct QELUTILS_API CDFFactory {
  static CDF* Create();
};
struct QELUTILS_API WidthDefinitionFactory {
  static WidthDefinition* Create();
};

/// Defined by the application; the holder only refers to one.
class ConfigurationBitmap;

/// The bitmap that a user selected, and the set of configured bitmaps, which it does not own.
class QELUTILS_API ConfiguredBitmapHolder : public OM::MethodicObject {
  KORV_OM_CLASS(ConfiguredBitmapHolder, OM::MethodicObject);

 public:
  static inline OM::AttributeId m_selectedBitmapNameAttId, m_configuredBitmapsMapAttId;

  void InitCreate() {}
  /// Empty when none is stored.
  UString GetSelectedBitmapName() const;
  void SetSelectedBitmapName(const UString& name);
  ConfigurationBitmap* GetConfiguredBitmaps() const;
  void SetConfiguredBitmaps(ConfigurationBitmap* bitmaps);

 private:
  friend struct ColorWidthSchema;
  OM::Ref<> m_selectedBitmapName;  ///< A text object of its own, replaced on every change.
  OM::Ref<> m_configuredBitmapsMap;
};

struct QELUTILS_API ConfiguredBitmapHolderFactory {
  static ConfiguredBitmapHolder* Create();
};

/// The name without its size and theme suffixes ("_sc", "_lc", ".lc", ".sc", ".2l", ".2s",
/// ".white", ".black", ".bmp"), matched without regard to case.
QELUTILS_API UString Vaziver_removeHQBitmapSuffix(const UString& name);

namespace BaseUI {

/// Four bytes: red, green, blue, alpha.
struct QELUTILS_API Color {
  Color() = default;
  Color(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
      : red(r), green(g), blue(b), alpha(a) {}
  friend bool operator==(const Color&, const Color&) = default;

  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 0;
};

}  // namespace BaseUI
}  // namespace Zanth::Vaziver
