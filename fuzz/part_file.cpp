// The part loader, past the checksum. Whatever loads is checked, its units are read and walked, its
// dialog state tables and release histories are queried, refreshed and written out, and it is
// saved, loaded again and closed.
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz.h"
#include "kog/properties.h"
#include "korv/error.h"
#include "korv/om/graph.h"
#include "korv/om/part.h"
#include "korv/om/undo.h"
#include "qelutils/app/stored_state_manager.h"
#include "qelutils/app/versioning_service.h"
#include "qelutils/units/base_types.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/default_types.h"
#include "qelutils/units/enumerations.h"
#include "qelutils/units/module.h"
#include "qelutils/units/properties.h"

namespace {

// A part that loads may still be damaged in ways that its classes raise errors about.
template <class Use>
void AllowingErrors(Use&& use) {
  try {
    use();
  } catch (const Zanth::Error::Exception&) {
  }
}

// Every getter of every unit that the part can see, and the parents of each quantity.
void ReadUnits(Zanth::PART_part* part) {
  using namespace Zanth::Part::Unit;
  MeasureRefVector measures;
  AllowingErrors([&] { GetMeasures(part, &measures); });
  for (const MeasureRef& measure : measures) {
    AllowingErrors([&] {
      GetName(measure);
      GetLocalizedName(measure);
      GetDescription(measure);
      GetDimensions(measure);
      TypeRefVector types;
      GetTypes(measure, &types);
      for (const TypeRef& type : types) {
        GetName(type);
        GetSymbol(type);
        GetLocalizedSymbol(type);
        GetId(type);
        Convert(type, GetBaseType(measure), 1.0);
      }
      GetDefaultType(measure);
    });
  }
  QuantityRefVector quantities;
  AllowingErrors([&] { GetQuantities(part, &quantities); });
  for (const QuantityRef& quantity : quantities) {
    AllowingErrors([&] {
      GetName(quantity);
      GetAbbreviation(quantity);
      quantity.GetRootMeasure();
      // A damaged file may close the chain into a ring, which the library refuses elsewhere.
      constexpr int kLongestChain = 1000;
      QuantityRef parent = quantity.GetParentQuantity();
      for (int step = 0; parent.IsValid() && step < kLongestChain; ++step) {
        GetName(parent);
        parent = parent.GetParentQuantity();
      }
      GetDefaultType(quantity);
    });
  }
}

// A stored action mask of the wrong form throws the standard invalid-argument exception.
template <class Use>
void AllowingTableErrors(Use&& use) {
  try {
    AllowingErrors(use);
  } catch (const std::invalid_argument&) {
  }
}

class Silent : public Zanth::State::INotifier {
  void OnStateChanged(int, int, bool, void*) override {}
};

void UseStateTable(Zanth::State::OManager* manager) {
  using namespace Zanth::State;
  Silent notifier;
  manager->SetNotifier(&notifier);
  IdVector ids;
  AllowingTableErrors([&] { manager->AskAllStates(ids); });
  for (const int id : ids) {
    AllowingTableErrors([&] {
      manager->AskMutuallyExclusive(id);
      if (const IValue* value = manager->AskRespondersOnState(id)) {
        for (int i = 0; i < value->Size(); ++i)
          manager->AskStateActions(id, value->AskResponder(i));
      }
    });
  }
  AllowingTableErrors([&] { manager->Refresh(); });
  AllowingTableErrors([&] { manager->AskForNewStateId(nullptr); });
  std::vector<String> lines;
  std::list<Zanth::Property::Info> infos;
  AllowingTableErrors([&] { manager->GenerateTableStrings(lines, &infos); });
  AllowingTableErrors([&] { manager->Reset(); });
  manager->SetNotifier(nullptr);
}

void UseHistory(Zanth::System::NativeVersioningService* service) {
  std::vector<Zanth::UString> lines;
  AllowingErrors([&] { service->GetObjectInceptionAndEvolutionHistory(lines); });
  AllowingErrors([&] { service->IsNativeVersionLaterThanCurrentVersion(); });
  AllowingErrors([&] { service->IsVyrn1953OrLaterVersion(); });
  AllowingErrors([&] { service->WasUpdatedInVyrn1101BaseVersion(false); });
  AllowingErrors([&] { service->WasUpdatedInVersionNewerThanVersionCreated(true); });
  AllowingErrors([&] { service->WasUpdatedInVersionOlderThanVersionCreated(true); });
  AllowingErrors([&] { service->PartConvert(); });
  AllowingErrors([&] { service->GetObjectInceptionAndEvolutionHistory(lines); });
}

// The tables and histories that the part's objects hold as sub-objects.
void UseApplicationObjects(Zanth::PART_part* part) {
  using namespace Zanth;
  for (OM::TaggedObject* held : part->GetObjects()) {
    const auto* host = OM::Cast<OM::HostObject>(held);
    if (host == nullptr) continue;
    for (OM::Object* sub : host->GetSubObjects()) {
      if (auto* manager = OM::Cast<State::OManager>(sub)) UseStateTable(manager);
      if (auto* service = OM::Cast<System::NativeVersioningService>(sub)) UseHistory(service);
    }
  }
}

void Exercise(Zanth::PART_part* part) {
  AllowingErrors([&] { OM_check_group(part); });
  ReadUnits(part);
  UseApplicationObjects(part);
  AllowingErrors([&] { PART_load_image(PART_save_image(part)); });
  AllowingErrors([&] { PART_close(part); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Before the first undo mark, which must not reach back past it.
  static const bool started = (Zanth::Part::Unit::InitModule(), true);
  (void)started;
  std::string image(fuzz::Input(data, size).Rest());
  PART_seal_image(image);
  const int mark = UNDO_set_mark();
  AllowingErrors([&] { Exercise(PART_load_image(image)); });
  UNDO_to_mark(mark);
  UNDO_drop_mark(mark);
  return 0;
}
