#include "qelutils/attributes/object_copy.h"

#include <optional>

#include "korv/error.h"

namespace Zanth::BaseTypes {
namespace {

// Callers recognise these reports by their positions, so those are fixed names and numbers.
constexpr const char* kRegistrarSource = "BaseTypes_CopyRegistrar";
constexpr int kClientDataRegisteredLine = 62;
constexpr int kCopyObjectRegisteredLine = 102;
constexpr const char* kCopyDataSource = "BaseTypes_CopyData";
constexpr int kNoSourceObjectLine = 25;
constexpr const char* kCopyResultSource = "BaseTypes_BaseCopyResult";
constexpr int kInsertLine = 25;
constexpr int kFindLine = 37;
constexpr const char* kBaseHandlerSource = "BaseTypes_BaseCopyHandler";
constexpr int kProcessCopyHandlerLine = 40;
constexpr const char* kHandlerSource = "BaseTypes_CopyHandler";
constexpr int kNoClientDataFunctionLine = 66;
constexpr int kNoCopyObjectFunctionLine = 61;

bool Holds(bool condition, const char* text, const char* source, int line) {
  if (!condition) ERROR_assertion_failed(source, line, "Always condition false: %s", text);
  return condition;
}

template <class Function>
bool AddFunction(std::map<int, Function>& functions, int classId, Function function, int line) {
  const bool inserted = functions.try_emplace(classId, std::move(function)).second;
  if (!inserted && Error::IsChecking())
    ERROR_assertion_failed(kRegistrarSource, line, "%s", "inserted");
  return inserted;
}

template <class Function>
Function FindFunction(const std::map<int, Function>& functions, int classId) {
  const auto found = functions.find(classId);
  return found != functions.end() ? found->second : Function();
}

template <class Function>
Function TakeFunction(std::map<int, Function>& functions, int classId) {
  auto entry = functions.extract(classId);
  return entry ? std::move(entry.mapped()) : Function();
}

}  // namespace

BaseCopyData::~BaseCopyData() = default;

CopyData::CopyData(OM::Object* sourceObject) {
  if (Holds(sourceObject != nullptr, "sourceObject", kCopyDataSource, kNoSourceObjectLine)) {
    BaseCopyData::SetSourceObjects({sourceObject});
  }
}

BaseCopyResult::~BaseCopyResult() = default;

bool BaseCopyResult::Insert(OM::Object* source, OM::Object* copy) {
  return Holds(source != nullptr && copy != nullptr, "source && copy", kCopyResultSource,
               kInsertLine) &&
         m_copies.try_emplace(source, copy).second;
}

OM::Object* BaseCopyResult::Find(OM::Object* source) const {
  if (!Holds(source != nullptr, "object", kCopyResultSource, kFindLine)) return nullptr;
  const auto found = m_copies.find(source);
  return found != m_copies.end() ? found->second : nullptr;
}

Memory::SharedPtr<CopyResult> BaseCopyHandler::ProcessCopy(BaseCopyData& data) {
  auto result = std::make_shared<CopyResult>();
  for (OM::Object* source : data.GetSourceObjects()) {
    if (OM::Object* copy = ProcessObjectCopy(data, source)) result->Insert(source, copy);
  }
  return result;
}

Memory::SharedPtr<BaseCopyResult> BaseCopyHandler::Process(BaseCopyData& data) {
  PreProcessCopy(data);
  Memory::SharedPtr<BaseCopyResult> result;
  std::optional<Error::Exception> held;
  try {
    result = ProcessCopy(data);
  } catch (const std::exception& caught) {
    held = Error::Capture(caught, kBaseHandlerSource, kProcessCopyHandlerLine);
  }
  PostProcessCopy(data);
  if (held) held->Rethrow();
  return result;
}

OM::Object* CopyHandler::ProcessObjectCopy(BaseCopyData& /*data*/, OM::Object* source) {
  // The copy function of an earlier source may have deleted this one.
  if (!OM_valid_pointer(source)) return nullptr;
  const int classId = source->GetClassId();
  const auto extract = CopyRegistrar::GetClientDataFunction(classId);
  if (!extract) {
    ERROR_assertion_failed(kHandlerSource, kNoClientDataFunctionLine,
                           "Could not retrieve the GetClientData function.");
    return nullptr;
  }
  const std::any clientData = extract(source);
  const auto build = CopyRegistrar::GetClientCopyObjectFunction(classId);
  if (!build) {
    ERROR_assertion_failed(kHandlerSource, kNoCopyObjectFunctionLine,
                           "Could not retrieve the CopyObject function.");
    return nullptr;
  }
  return build(clientData);
}

CopyRegistrar& CopyRegistrar::GetRegistrar() {
  // Never destroyed: a plug-in may withdraw its functions from a static destructor.
  static CopyRegistrar& registrar = *new CopyRegistrar;
  return registrar;
}

std::map<int, CopyRegistrar::ClientDataFunction>& CopyRegistrar::GetClientDataRegistry() {
  return GetRegistrar().m_clientDataFunctions;
}

std::map<int, CopyRegistrar::CopyObjectFunction>& CopyRegistrar::GetClientCopyObjectRegistry() {
  return GetRegistrar().m_copyObjectFunctions;
}

bool CopyRegistrar::RegisterClientDataFunction(int classId, ClientDataFunction function) {
  return AddFunction(GetClientDataRegistry(), classId, std::move(function),
                     kClientDataRegisteredLine);
}

bool CopyRegistrar::RegisterClientCopyObjectFunction(int classId, CopyObjectFunction function) {
  return AddFunction(GetClientCopyObjectRegistry(), classId, std::move(function),
                     kCopyObjectRegisteredLine);
}

CopyRegistrar::ClientDataFunction CopyRegistrar::GetClientDataFunction(int classId) {
  return FindFunction(GetClientDataRegistry(), classId);
}

CopyRegistrar::CopyObjectFunction CopyRegistrar::GetClientCopyObjectFunction(int classId) {
  return FindFunction(GetClientCopyObjectRegistry(), classId);
}

CopyRegistrar::ClientDataFunction CopyRegistrar::UnregisterClientDataFunction(int classId) {
  return TakeFunction(GetClientDataRegistry(), classId);
}

CopyRegistrar::CopyObjectFunction CopyRegistrar::UnregisterClientCopyObjectFunction(int classId) {
  return TakeFunction(GetClientCopyObjectRegistry(), classId);
}

bool CopyRegistrar::IsObjectClassRegistered(OM::Object* object) {
  return object != nullptr && GetClientDataFunction(object->GetClassId()) &&
         GetClientCopyObjectFunction(object->GetClassId());
}

Memory::SharedPtr<BaseCopyResult> CopyManager::Copy(BaseCopyData& data, BaseCopyHandler& handler) {
  return handler.Process(data);
}

Memory::SharedPtr<BaseCopyResult> CopyManager::Copy(BaseCopyData& data) {
  CopyHandler handler;
  return Copy(data, handler);
}

Memory::SharedPtr<BaseCopyResult> CopyManager::Copy(const std::vector<OM::Object*>& objects) {
  CopyData data;
  data.SetSourceObjects(objects);
  return Copy(data);
}

Memory::SharedPtr<BaseCopyResult> CopyManager::Copy(OM::Object* object) {
  CopyData data(object);
  return Copy(data);
}

}  // namespace Zanth::BaseTypes
