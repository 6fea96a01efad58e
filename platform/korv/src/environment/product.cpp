/*
 * Publishes the current package and version descriptions as references that outlive later changes.
 * Setting a new one appends it to a History and leaves earlier objects alone, so memory grows with
 * each change. Readers receive the last object under the lock and may then use it without one.
 */
#include "korv/product.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace Zanth::System {
namespace {

/// Every object of a type that was ever current, so that references to them stay valid.
template <class T>
class History {
 public:
  static History& Get() {
    static auto* history = new History;
    return *history;
  }

  const T& Current() {
    const std::lock_guard lock(m_mutex);
    // Safe to take because the constructor has already added a default object, so the deque is not
    // empty.
    return m_objects.back();
  }

  void Add(typename T::Description description) {
    const std::lock_guard lock(m_mutex);
    // Appending to a deque does not move its elements; a vector could, and would break references
    // already given out.
    m_objects.emplace_back(std::move(description));
  }

 private:
  History() { Add({}); }

  std::mutex m_mutex;
  std::deque<T> m_objects;
};

bool Holds(const std::vector<UString>& names, std::string_view name) {
  return std::ranges::find(names, name, &UString::view) != names.end();
}

}  // namespace

const Package& Package::GetCurrent() { return History<Package>::Get().Current(); }

void Package::SetCurrent(Description description) {
  History<Package>::Get().Add(std::move(description));
}

bool Package::OffersApplication(std::string_view name) const {
  // No list at all means every application is offered, while an empty list offers none.
  return !m_description.applications || Holds(*m_description.applications, name);
}

bool Package::OffersAddOnApplication(std::string_view name) const {
  return Holds(m_description.addOnApplications, name);
}

const VersionInformation& VersionInformation::GetInstance() {
  return History<VersionInformation>::Get().Current();
}

void VersionInformation::SetCurrent(Description description) {
  History<VersionInformation>::Get().Add(std::move(description));
}

}  // namespace Zanth::System
