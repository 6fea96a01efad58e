// The journaling of the Materialise kernel, an outside firm's library "mtlskernel" that is found
// through the library search and loaded by a derived class.
//
//   class KernelJournal : public Zanth::MaterialiseService {
//     void InitializeKernel() override { LoadLibrary(); }
//   };
//   journal.SetJournalingFolder(context, "MY_JOURNAL_DIR");  // the folder is that variable's value
//   journal.EnableJournaling(context);
//
// An operation whose kernel function is not bound throws std::bad_function_call. The kernel may
// call the file writer on any thread; an object itself belongs to one thread.
#pragma once

#include <cstddef>
#include <functional>

#include "korv/loader.h"
#include "qelutils/export.h"

/// The kernel's context; passed on untouched.
struct MTLS_Context;

/// Writes `size` bytes as the file `name`.bin in `folder`; answers whether all were written.
using MTLS_JournalWriter = bool (*)(const char* name, const void* data, std::size_t size,
                                    const char* folder);

/// The kernel's journaling options, as this library fills them.
struct MTLS_JournalingOptions {
  const char* folder;  ///< Null when the variable is unset.
  MTLS_JournalWriter writer;
};

namespace Zanth {

class QELUTILS_API MaterialiseService {
 public:
  /// Raised when the kernel cannot be found or loaded.
  static constexpr int kKernelUnavailable = 4045005;

  MaterialiseService();
  MaterialiseService(const MaterialiseService& other);
  MaterialiseService& operator=(const MaterialiseService& other);
  virtual ~MaterialiseService();

  /// Whatever a derived class does to start the kernel; nothing here calls it.
  virtual void InitializeKernel() = 0;
  /// Does nothing here.
  virtual void RegisterPlugin();

  void EnableJournaling(MTLS_Context* context);
  void DisableJournaling(MTLS_Context* context);
  /// Hands the kernel the value of the environment variable `name` as the journal folder, and
  /// this library's file writer.
  void SetJournalingFolder(MTLS_Context* context, const char* name);

 protected:
  /// Finds, loads and binds the kernel anew. A kernel that is not found, or a loader failure,
  /// raises kKernelUnavailable; a function that the kernel lacks stays unbound. Answers the module.
  System::Loader::Module* LoadLibrary();

 private:
  std::function<void(MTLS_Context*, bool)> m_activate;
  std::function<void(MTLS_Context*, MTLS_JournalingOptions)> m_setOptions;
};

}  // namespace Zanth
