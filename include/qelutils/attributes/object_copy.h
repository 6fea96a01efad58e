// Copying persistent objects without knowing their classes. The owner of a class registers how to
// take its data out of an object and how to build a new object from that data.
//
//   CopyRegistrar::RegisterClientDataFunction(HoleClassId, [](OM::Object* hole) { return
//   DepthOf(hole); }); CopyRegistrar::RegisterClientCopyObjectFunction(
//       HoleClassId, [](const std::any& depth) { return NewHole(std::any_cast<double>(depth)); });
//   OM::Object* copy = CopyManager::Copy(hole)->Find(hole);
//
// Registration and copying take no lock: keep them on one thread at a time.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "korv/memory.h"
#include "korv/om/object.h"
#include "qelutils/export.h"

namespace Zanth::BaseTypes {

/// A request: the objects to copy, in order, and the tag of the part that is to receive the copies.
class QELUTILS_API BaseCopyData {
 public:
  virtual ~BaseCopyData() = 0;
  /// 0 when not set.
  virtual unsigned int GetTargetPart() const { return m_targetPart; }
  virtual void SetTargetPart(unsigned int part) { m_targetPart = part; }
  virtual std::vector<OM::Object*> GetSourceObjects() const { return m_sourceObjects; }
  virtual void SetSourceObjects(std::vector<OM::Object*> objects) {
    m_sourceObjects = std::move(objects);
  }

  BaseCopyData& operator=(const BaseCopyData&) = default;

 protected:
  BaseCopyData() = default;
  BaseCopyData(const BaseCopyData&) = default;

 private:
  unsigned int m_targetPart = 0;
  std::vector<OM::Object*> m_sourceObjects;
};

class QELUTILS_API CopyData : public BaseCopyData {
 public:
  CopyData() = default;
  /// Null is reported as a failed assertion, and leaves the list empty.
  explicit CopyData(OM::Object* sourceObject);
};

/// Maps each source to its copy. It owns neither.
class QELUTILS_API BaseCopyResult {
 public:
  virtual ~BaseCopyResult() = 0;
  /// False when the source has a copy already, which stays. Null is reported, and answers false.
  virtual bool Insert(OM::Object* source, OM::Object* copy);
  /// Null when the source was not copied. A null source is reported.
  virtual OM::Object* Find(OM::Object* source) const;

  BaseCopyResult& operator=(const BaseCopyResult&) = default;

 protected:
  BaseCopyResult() = default;
  BaseCopyResult(const BaseCopyResult&) = default;

 private:
  std::unordered_map<OM::Object*, OM::Object*> m_copies;
};

class QELUTILS_API CopyResult : public BaseCopyResult {};

/// Turns a request into a result.
class QELUTILS_API BaseCopyHandler {
 public:
  virtual ~BaseCopyHandler() = default;
  /// Copies each source in order; one whose copy is null is left out of the result.
  virtual Memory::SharedPtr<CopyResult> ProcessCopy(BaseCopyData& data);
  virtual void PreProcessCopy(BaseCopyData& data) = 0;
  virtual OM::Object* ProcessObjectCopy(BaseCopyData& data, OM::Object* source) = 0;
  virtual void PostProcessCopy(BaseCopyData& data) = 0;

  /// Runs the three stages. A std::exception from the copying is held back until PostProcessCopy
  /// has run, and then reaches the caller as a Zanth::Error::Exception. Copies made so far stay.
  Memory::SharedPtr<BaseCopyResult> Process(BaseCopyData& data);
};

/// Copies through the functions in the registrar. A class that lacks one is reported as a failed
/// assertion, and its objects get no copy.
class QELUTILS_API CopyHandler : public BaseCopyHandler {
 public:
  void PreProcessCopy(BaseCopyData&) override {}
  OM::Object* ProcessObjectCopy(BaseCopyData& data, OM::Object* source) override;
  void PostProcessCopy(BaseCopyData&) override {}
};

/// The copy functions of each class, by its exact class id.
class QELUTILS_API CopyRegistrar {
 public:
  using ClientDataFunction = std::function<std::any(OM::Object* source)>;
  using CopyObjectFunction = std::function<OM::Object*(const std::any& clientData)>;

  static CopyRegistrar& GetRegistrar();
  static std::map<int, ClientDataFunction>& GetClientDataRegistry();
  static std::map<int, CopyObjectFunction>& GetClientCopyObjectRegistry();

  /// False when the class has such a function already, which stays.
  static bool RegisterClientDataFunction(int classId, ClientDataFunction function);
  static bool RegisterClientCopyObjectFunction(int classId, CopyObjectFunction function);

  /// These four answer an empty function when the class has none.
  static ClientDataFunction GetClientDataFunction(int classId);
  static CopyObjectFunction GetClientCopyObjectFunction(int classId);
  static ClientDataFunction UnregisterClientDataFunction(int classId);
  static CopyObjectFunction UnregisterClientCopyObjectFunction(int classId);

  /// Whether the object's class has both functions; false for null.
  static bool IsObjectClassRegistered(OM::Object* object);

 protected:
  CopyRegistrar() = default;

 private:
  std::map<int, ClientDataFunction> m_clientDataFunctions;
  std::map<int, CopyObjectFunction> m_copyObjectFunctions;
};

/// The forms without a handler use a CopyHandler; those without a request, the target part 0.
struct QELUTILS_API CopyManager {
  static Memory::SharedPtr<BaseCopyResult> Copy(BaseCopyData& data, BaseCopyHandler& handler);
  static Memory::SharedPtr<BaseCopyResult> Copy(BaseCopyData& data);
  static Memory::SharedPtr<BaseCopyResult> Copy(const std::vector<OM::Object*>& objects);
  static Memory::SharedPtr<BaseCopyResult> Copy(OM::Object* object);
};

}  // namespace Zanth::BaseTypes
