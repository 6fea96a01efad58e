/*
 * Deletes the quantities, measures and types of a part that its objects do not use. One traversal
 * from the root objects of the part's group flags what it enters and collects the units among it;
 * a second one clears the flags, and the counts of both must agree. The user attributes of an
 * owner with the same unit root can add further units. Only after that are the tables swept,
 * quantities first, and an object goes only if it was not collected and has no more referencing
 * objects than the sweep allows.
 */
#include "qelutils/units/unused_units.h"

#include <cstdint>
#include <set>

#include "korv/om/graph.h"
#include "korv/storage.h"
#include "korv/threading.h"
#include "model/access.h"
#include "qelutils/units/default_types.h"
#include "qelutils/units/equivalence.h"
#include "qelutils/units/measures_table.h"
#include "qelutils/units/quantities_table.h"
#include "qelutils/units/quantity.h"
#include "qelutils/units/rational_measure.h"
#include "qelutils/units/rational_type.h"
#include "qelutils/units/root_objects.h"
#include "qelutils/units/settings.h"
#include "traces.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Part_Unit";

namespace Zanth::Part::Unit {
namespace {

bool Tracing() { return RDEBUG_is_on(Private::kRemoveUnusedToken); }

template <class Unit>
unsigned int TagOf(const Unit* unit) {
  return OM_ask_object_tag(unit);
}

// Holds what the traversals found, together with what those units need: a custom type brings in
// its measure, a custom measure brings in its types, and rational measures and types bring in
// their constituents. The sweep later asks only whether a pointer is in one of the sets, so
// recording a unit twice does no harm. The group is set before the first traversal and decides
// which objects belong to the part.
struct UsedUnitsCollector {
  std::set<const Measure*> measures;
  std::set<const Type*> types;
  std::set<const Quantity*> quantities;
  const OM::RootObject* group = nullptr;
  std::int64_t marked = 0;
  std::int64_t cleared = 0;

  void RecordUsedType(const Type* type) {
    if (Tracing()) {
      RDEBUG_print_message("Part_Unit_RemoveUnused: Recording used Type %p [%u] %s\n",
                           static_cast<const void*>(type), TagOf(type), type->GetNameChars());
    }
    types.insert(type);
    // A type that is not custom does not bring in its measure. That measure still stays, because
    // RemoveMeasures keeps a measure for as long as it has a type.
    if (type->IsOfClass(CustomTypeClassId)) {
      const Measure* measure = Private::Access::MeasureOf(*type);
      if (measure == nullptr) return;
      if (Tracing()) {
        RDEBUG_print_message("This type is a custom Type, so add also the Measure: %p [%u] %s\n",
                             static_cast<const void*>(measure), TagOf(measure),
                             measure->GetNameChars());
      }
      // If that measure is itself custom, this records its other types too, so one custom type in
      // use keeps its siblings.
      RecordUsedMeasure(measure);
    }
  }

  void RecordUsedMeasure(const Measure* measure) {
    if (Tracing()) {
      RDEBUG_print_message("Part_Unit_RemoveUnused: Recording used Measure %p [%u] %s\n",
                           static_cast<const void*>(measure), TagOf(measure),
                           measure->GetNameChars());
    }
    measures.insert(measure);
    if (const auto* rational = OM::Cast<RationalMeasure>(measure)) {
      if (Tracing()) {
        RDEBUG_print_message("This was a RationalMeasure. Number of constituents: %d\n",
                             rational->GetNumberOfConstituents());
      }
      for (const Measure* constituent : rational->GetConstituentMeasuresRange()) {
        if (constituent == nullptr) continue;
        if (Tracing()) {
          RDEBUG_print_message("Part_Unit_RemoveUnused: Record constituent Measure %p [%u] %s\n",
                               static_cast<const void*>(constituent), TagOf(constituent),
                               constituent->GetNameChars());
        }
        // Only the constituent itself is entered; its own types or constituents are not followed
        // from here.
        measures.insert(constituent);
      }
    }
    // The types of a measure that is not custom are left out, so each of them has to be found in
    // use on its own account.
    if (!measure->IsOfClass(CustomMeasureClassId)) return;
    for (const Type* type : Private::TypesOf(*measure)) {
      if (Tracing()) {
        RDEBUG_print_message(
            "Part_Unit_RemoveUnused: Record custom Type %p [%u] %s of custom Measure %s\n",
            static_cast<const void*>(type), TagOf(type), type->GetNameChars(),
            measure->GetNameChars());
      }
      // Inserted directly, because RecordUsedType would call this method again for a custom type
      // of the same measure, and neither method stops at a unit already recorded.
      types.insert(type);
      const auto* rational = OM::Cast<RationalType>(type);
      if (rational == nullptr) continue;
      if (Tracing()) {
        RDEBUG_print_message("This was a rational Type. Number of constituents: %d\n",
                             rational->GetNumberOfConstituents());
      }
      for (const Type* constituent : rational->GetConstituentTypesRange()) {
        if (constituent == nullptr) continue;
        if (Tracing()) {
          RDEBUG_print_message("Part_Unit_RemoveUnused: Record constituent Type %p [%u] %s\n",
                               static_cast<const void*>(constituent), TagOf(constituent),
                               constituent->GetNameChars());
        }
        // Without this entry a constituent would count as unrecorded in the sweep although a
        // recorded rational type is built from it.
        types.insert(constituent);
      }
    }
  }

  void RecordUsedQuantity(const Quantity* quantity) {
    if (quantity == nullptr) return;
    if (Tracing()) {
      RDEBUG_print_message("Part_Unit_RemoveUnused: Recording used Quantity %p [%u] %s\n",
                           static_cast<const void*>(quantity), TagOf(quantity),
                           quantity->GetNameChars());
    }
    quantities.insert(quantity);
  }

  bool IsMeasureRecorded(const Measure* measure) const { return measures.contains(measure); }
  bool IsTypeRecorded(const Type* type) const { return types.contains(type); }
  bool IsQuantityRecorded(const Quantity* quantity) const { return quantities.contains(quantity); }

  // An object that is not storable is never counted as foreign, so the traversal goes on through
  // it.
  bool IsOfOtherGroup(const OM::Object* object) const {
    return object->IsOfClass(OM::StorableObjectClassId) && object->ask_root_object_group() != group;
  }
};

// The walk goes no further than the unit root and its tables: through them every unit of the part
// would count as used. The host may have a class of the unit root of its own.
bool IsUnitRootOrTable(const OM::Object* object) {
  // Looked up once, on the first call. A negative number means that there is no such class, and
  // the test against it is then skipped.
  static const int hostRootClass = OM_lookup_class("Zanth::Part::Unit::Root");
  return (hostRootClass >= 0 && object->IsOfClass(hostRootClass)) ||
         object->IsOfClass(RootObjectProxyClassId) || object->IsOfClass(MeasuresTableClassId) ||
         object->IsOfClass(QuantitiesTableClassId);
}

// Returning true keeps the traversal from going past the object, false lets it continue to what
// the object refers to.
bool MarkUsedUnitsVisitor(OM::Object* object, UsedUnitsCollector& collector) {
  // The traversal is set up to enter only objects with a clear flag, so a set one is reported and
  // the object is neither recorded nor counted again.
  if (Error::Never(OM_ask_traversal_flag(object), "OM_ask_traversal_flag(object)", kSourceName,
                   __LINE__))
    return true;
  // This test comes before the flag is set, so foreign objects, roots and tables stay unflagged
  // and out of the count.
  if (collector.IsOfOtherGroup(object) || IsUnitRootOrTable(object)) return true;
  // The flag marks the object as visited: one that is reached by several paths is recorded and
  // counted once, and cycles end.
  OM_set_traversal_flag(object);
  ++collector.marked;
  if (const auto* type = OM::Cast<Type>(object)) {
    collector.RecordUsedType(type);
  } else if (const auto* measure = OM::Cast<Measure>(object)) {
    collector.RecordUsedMeasure(measure);
  } else if (const auto* quantity = OM::Cast<Quantity>(object)) {
    collector.RecordUsedQuantity(quantity);
  }
  return false;
}

// Undoes MarkUsedUnitsVisitor. It needs no test for roots and tables, because marking left them
// unflagged and this traversal follows set flags.
bool ClearTraversalFlagVisitor(OM::Object* object, UsedUnitsCollector& collector) {
  if (collector.IsOfOtherGroup(object)) return true;
  if (!Error::Always(OM_ask_traversal_flag(object), "OM_ask_traversal_flag(object)", kSourceName,
                     __LINE__))
    return true;
  // Counted only where a flag is really cleared, so that the total can be compared with the number
  // marked.
  ++collector.cleared;
  OM_clear_traversal_flag(object);
  return false;
}

// Marks and clears from a single start. The flags must be clear on entry; objects seen by an
// earlier traversal are then entered again, which adds equally to both counts and changes nothing
// in the sets.
void Walk(OM::Object* start, UsedUnitsCollector& collector) {
  OM_traverse_within_rog(start, OM_can_traverse_if_flag_clear, [&](OM::Object* object) {
    return MarkUsedUnitsVisitor(object, collector);
  });
  OM_traverse_within_rog(start, OM_can_traverse_if_flag_set, [&](OM::Object* object) {
    return ClearTraversalFlagVisitor(object, collector);
  });
}

// Whether the object may go: it has at most `allowed` referencing objects. Else they are traced.
template <class Unit>
bool MayGo(const Unit* unit, int allowed, const char* keptFormat, const char* measureName) {
  int count = 0;
  OM::Object** referencers = nullptr;
  OM_ask_referencing_objects(unit, &count, &referencers);
  // With one allowed, a unit with one referencing object may go and a unit with two stays.
  const bool mayGo = count <= allowed;
  if (!mayGo && Tracing()) {
    // The format needs a fourth argument, a string, exactly when a measure name is given; the two
    // must be changed together.
    if (measureName != nullptr) {
      RDEBUG_print_message(keptFormat, static_cast<const void*>(unit), TagOf(unit),
                           unit->GetNameChars(), measureName);
    } else {
      RDEBUG_print_message(keptFormat, static_cast<const void*>(unit), TagOf(unit),
                           unit->GetNameChars());
    }
    for (int i = 0; i < count; ++i) {
      RDEBUG_print_message("\t[%d] Obj %p Class %s \n", i, static_cast<const void*>(referencers[i]),
                           OM_ask_debug_class_name(referencers[i]));
    }
  }
  // The array is released on both outcomes, and only after the trace has read it.
  SM_free(referencers);
  return mayGo;
}

void RemoveQuantities(IRootObject& root, const UsedUnitsCollector& collector) {
  QuantitiesTable* table = root.GetQuantitiesTable(false);
  if (table == nullptr) return;
  const std::vector<Quantity*> stored = table->GetQuantityObjects();
  // Works on a copy of the list, so removals from the table do not disturb the loop. Going
  // backwards, an earlier quantity has its referencing objects counted only after the later unused
  // ones are gone.
  for (auto it = stored.rbegin(); it != stored.rend(); ++it) {
    Quantity* quantity = *it;
    if (quantity == nullptr || collector.IsQuantityRecorded(quantity)) continue;
    if (!MayGo(quantity, 1,
               "Part_Unit_RemoveUnused: Quantity %p [%u] %s has referencing Objects outside of its "
               "part. \n",
               nullptr)) {
      continue;
    }
    if (Tracing()) {
      RDEBUG_print_message("Part_Unit_RemoveUnused: Removing unused Quantity %p [%u] %s\n",
                           static_cast<const void*>(quantity), TagOf(quantity),
                           quantity->GetNameChars());
    }
    // Taken out of the table before it is deleted, so that the table is not left with a pointer to
    // a dead object.
    table->RemoveQuantityObject(quantity);
    OM_delete_object(quantity);
  }
}

// A type that is not the default stays, unless the default is the built-in one of the system.
bool KeepsType(const Measure& measure, const Type& type, System system,
               const UsedUnitsCollector& collector) {
  // Either reason is enough by itself, whatever the default type is.
  if (type.IsUserDefined() || collector.IsTypeRecorded(&type)) return true;
  const MeasureRef handle(&measure);
  const TypeRef current = GetDefaultType(handle);
  // Take types A, B and C, with A the system's own default. If the current default is B, then A
  // and C stay and only B goes on to the count of referencing objects. If it is A, or a type
  // equivalent to it, none of the three is kept here.
  return Private::Stored(current) != &type &&
         !IsEquivalent(current, GetSystemDefaultType(system, handle));
}

void RemoveMeasures(IRootObject& root, System system, const UsedUnitsCollector& collector) {
  MeasuresTable* table = root.GetMeasuresTable();
  if (table == nullptr) return;
  const std::vector<Measure*> stored = table->GetMeasureObjects();
  for (auto it = stored.rbegin(); it != stored.rend(); ++it) {
    Measure* measure = *it;
    // A user-defined measure is passed over as a whole, so its types are not examined either.
    if (measure == nullptr || measure->IsUserDefined()) continue;
    // Runs from the last index down because RemoveType shortens the list: with three types,
    // removing index 2 leaves indexes 0 and 1 where they were.
    for (int j = measure->GetNumberOfTypes() - 1; j >= 0; --j) {
      Type* type = measure->GetType(j);
      if (type == nullptr || KeepsType(*measure, *type, system, collector)) continue;
      // None are allowed here, against one for quantities and measures, so a single referencing
      // object is enough to keep the type.
      if (!MayGo(type, 0,
                 "Part_Unit_RemoveUnused: Type %p [%u] %s in Measure %s has referencing Objects "
                 "outside of its part.\n",
                 measure->GetNameChars())) {
        continue;
      }
      if (Tracing()) {
        RDEBUG_print_message(
            "Part_Unit_RemoveUnused: Removing unused Type %p [%u] %s in Measure %s\n",
            static_cast<const void*>(type), TagOf(type), type->GetNameChars(),
            measure->GetNameChars());
      }
      measure->RemoveType(type);
      OM_delete_object(type);
    }
    // The measure can go only once its list of types is empty; one type kept above keeps it too,
    // whether or not the measure was recorded.
    if (measure->GetNumberOfTypes() != 0 || collector.IsMeasureRecorded(measure)) continue;
    if (!MayGo(measure, 1,
               "Part_Unit_RemoveUnused: Measure %p [%u] %s has referencing Objects outside of its "
               "part. \n",
               nullptr)) {
      continue;
    }
    if (Tracing()) {
      RDEBUG_print_message("Part_Unit_RemoveUnused: Removing unused Measure %p [%u] %s\n",
                           static_cast<const void*>(measure), TagOf(measure),
                           measure->GetNameChars());
    }
    table->RemoveMeasureObject(measure);
    OM_delete_object(measure);
  }
}

}  // namespace

void RemoveUnusedQuantitiesMeasuresAndTypes(unsigned contextTag, unsigned attributeOwnerTag) {
  if (Error::IsChecking()) {
    Error::Assert(::Zanth::System::Threading::Thread::IsLogicalMainThread(),
                  "Zanth::System::Threading::Thread::IsLogicalMainThread()", kSourceName, __LINE__);
  }
  auto* context = OM::FromTag<OM::TaggedObject>(contextTag);
  if (Tracing()) {
    RDEBUG_print_message("Part_Unit_RemoveUnused: Removing measures and types from context: %p\n",
                         static_cast<const void*>(context));
  }
  if (!Error::Assert(context != nullptr, "context != nullptr", kSourceName, __LINE__)) return;
  IRootObject* root = context->GetUnitRoot();
  if (root == nullptr) return;

  UsedUnitsCollector collector;
  collector.group = context->ask_root_object_group();
  // Marking relies on all flags being clear at the start, so the state is validated first and
  // recovered if an earlier traversal left it broken.
  if (!OM_validate_traversal()) OM_recover_from_traversal_fail(true);
  const std::vector<OM::Object*> starts = collector.group != nullptr
                                              ? OM_ask_root_objects(collector.group)
                                              : std::vector<OM::Object*>();
  if (Error::IsChecking()) {
    Error::Assert(!starts.empty(), "nRootObjects > 0", kSourceName, __LINE__);
    if (!starts.empty())
      Error::Assert(starts.front()->ask_root_object_group() != nullptr, "rog != nullptr",
                    kSourceName, __LINE__);
    for (const OM::Object* start : starts) {
      Error::Assert(start->ask_root_object_group() == collector.group,
                    "rootObjects[i]->ask_root_object_group() == rog", kSourceName, __LINE__);
    }
  }
  // Every start is marked before any flag is cleared, so an object that can be reached from
  // several root objects is entered only once.
  for (OM::Object* start : starts) {
    OM_traverse_within_rog(start, OM_can_traverse_if_flag_clear, [&](OM::Object* object) {
      return MarkUsedUnitsVisitor(object, collector);
    });
  }
  // Uses the same starts as the marking, so that it can reach every object flagged there.
  for (OM::Object* start : starts) {
    OM_traverse_within_rog(start, OM_can_traverse_if_flag_set, [&](OM::Object* object) {
      return ClearTraversalFlagVisitor(object, collector);
    });
  }
  // An owner that belongs to another unit root is ignored, as its attributes say nothing about the
  // units of this one.
  if (const auto* owner = OM::FromTag<OM::TaggedObject>(attributeOwnerTag);
      owner != nullptr && owner->GetUnitRoot() == root) {
    if (OM::Object* attributes = owner->GetUserAttributeList()) Walk(attributes, collector);
  }
  // With 120 marked and 119 cleared, for instance, one object would still carry its flag and block
  // a later traversal.
  if (collector.marked != collector.cleared) {
    ERROR_assertion_failed(kSourceName, __LINE__, "Traverse/clear count mismatch %lld %lld\n",
                           static_cast<long long>(collector.marked),
                           static_cast<long long>(collector.cleared));
  }
  if (!OM_validate_traversal()) OM_recover_from_traversal_fail(true);

  // Quantities go before measures, so the referencing objects of a measure are counted when the
  // unused quantities no longer exist.
  RemoveQuantities(*root, collector);
  RemoveMeasures(*root, GetBaseSystem(context), collector);
}

}  // namespace Zanth::Part::Unit
