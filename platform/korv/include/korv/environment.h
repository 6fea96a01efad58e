// Environment variables.
//
//   static const Zanth::System::EnvironmentVariable trace("APPLICATION_TIMING");
//   if (trace.IsEnabled()) ...
//
// Everything here may be called from any thread. Values that are handed out stay valid for the run.
#pragma once

#include <atomic>
#include <optional>

#include "korv/export.h"
#include "korv/ustring.h"

/// The variable's present value; null when it is not set.
KORV_API const char* ENV_translate_variable(const char* name);

/// The value of the variable named by the first `*name_length` bytes of `name`, in `value` (room
/// for `*room` bytes, no terminator) with its length. `*status` 0; 1 when it is not set; 2 when
/// the value does not fit, which then holds what fits.
KORV_API void env_ftn_translate_variable(const char* name, const int* name_length, char* value,
                                         const int* room, int* value_length, int* status);

/// Sets the variable in the real environment and in every EnvironmentVariable of that name. A null
/// value unsets it. False, with nothing changed, for a name that is empty or holds '=', and for a
/// value longer than the system holds (on Windows 32,766 characters).
KORV_API bool ENV_set_variable(const char* name, const char* value);

/// `text` with each ${NAME}, $NAME and %NAME% replaced by that variable's value, in one pass: a
/// value is not expanded again. "$$" is a dollar sign, and a '$' or '%' that starts no reference
/// stands for itself. Fails when a variable named with '$' is not set, a "${" is not closed, or the
/// result exceeds 64 KB. A %NAME% that is not set stays as written, as the escapes of a URL must.
KORV_API std::optional<Zanth::UString> ENV_expand_name(const char* text);

namespace Zanth::System {

/// A variable as it was when this object was made. Only ENV_set_variable changes it afterwards.
class KORV_API EnvironmentVariable {
 public:
  explicit EnvironmentVariable(const char* name);
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;
  ~EnvironmentVariable();

  const char* GetName() const { return m_name; }
  /// Null when the variable is not set.
  const char* GetValue() const { return m_value.load(); }

  /// An empty value counts.
  bool IsSet() const { return GetValue() != nullptr; }
  bool HasNonEmptyValue() const;
  /// The value is "0", "false", "no" or "off", in any case.
  bool IsDisabled() const;
  /// The value is neither empty nor disabling.
  bool IsEnabled() const;

 private:
  // How ENV_set_variable gives the objects of a name their new value. A friend function would
  // be redeclared without the import marking that Windows needs.
  friend struct VariableUpdate;

  const char* m_name;
  mutable std::atomic<const char*> m_value;
};

}  // namespace Zanth::System
