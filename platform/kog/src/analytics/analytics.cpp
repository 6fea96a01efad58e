#include "kog/analytics.h"

#include <algorithm>
#include <map>

#include "korv/debug.h"

namespace Zanth::KOG {
namespace {

class AnalyticsImpl final : public IAnalytics {
 public:
  static AnalyticsImpl& Get() {
    static auto* analytics = new AnalyticsImpl;
    return *analytics;
  }

  void SetConsent(bool consent) override {
    m_consent = consent;
    if (!consent) m_kept = {};
  }
  bool HasConsent() const override { return m_consent; }

  void RegisterCallback(const UString& name, std::function<void()> callback) override {
    const auto known = std::ranges::find(m_callbacks, name, &Callback::name);
    (known != m_callbacks.end() ? *known : m_callbacks.emplace_back()) = {name,
                                                                          std::move(callback)};
  }

  ListHandle CreateList() override { return std::make_shared<AnalyticsList>(); }

  void AddToList(const ListHandle& list, const UString& text) override {
    if (m_consent && list) list->items.push_back(text);
  }

  void RecordList(const UString& name, const ListHandle& list, int kind) override {
    if (m_consent && list) m_kept.lists.push_back({name, kind, list->items});
  }

  AnalyticsRecord& CreateRecord(const UString& name, int kind) override {
    return (m_consent ? m_kept.records.emplace_back() : m_discarded) = {name, kind};
  }

  void RunCallbacks() override {
    // On a copy: a callback may register others.
    for (const Callback& callback : std::vector(m_callbacks)) {
      if (m_consent && callback.function) callback.function();
    }
  }

  const std::vector<AnalyticsList>& GetLists() const override { return m_kept.lists; }
  const std::vector<AnalyticsRecord>& GetRecords() const override { return m_kept.records; }

  void CountToolUse(const UString& name, int kind) {
    if (m_consent) ++m_kept.toolUses[kind][name];
  }

  void RecordToolUses() {
    for (const auto& [kind, counts] : std::exchange(m_kept.toolUses, {})) {
      AnalyticsRecord& record = CreateRecord("PROGRAMMING_TOOLS", kind);
      for (const auto& [name, count] : counts) record.Add(name, count);
    }
  }

 private:
  struct Callback {
    UString name;
    std::function<void()> function;
  };

  struct UsageData {
    std::vector<AnalyticsList> lists;
    std::vector<AnalyticsRecord> records;
    std::map<int, std::map<UString, double>> toolUses;
  };

  bool m_consent = false;
  std::vector<Callback> m_callbacks;
  UsageData m_kept;
  AnalyticsRecord m_discarded;  ///< What callers fill while there is no consent.
};

std::vector<KOG_start_cb_t>& StartCallbacks() {
  static auto* callbacks = new std::vector<KOG_start_cb_t>;
  return *callbacks;
}

}  // namespace

IAnalytics& IAnalytics::GetAnalytics() { return AnalyticsImpl::Get(); }

void BI::LogProgrammingTools(const UString& name, int kind) {
  AnalyticsImpl::Get().CountToolUse(name, kind);
}

void BI::ReportProgrammingTools() { AnalyticsImpl::Get().RecordToolUses(); }

bool BI::BI_Debug::ShouldLog() { return RDEBUG_is_on("BI_DEBUG"); }

}  // namespace Zanth::KOG

void KOG_add_start_cb(KOG_start_cb_t callback) {
  auto& callbacks = Zanth::KOG::StartCallbacks();
  if (callback != nullptr && std::ranges::count(callbacks, callback) == 0)
    callbacks.push_back(callback);
}

void KOG_run_start_cbs(const char* class_name, const char* method_name) {
  // By index: a callback may add others.
  const auto& callbacks = Zanth::KOG::StartCallbacks();
  for (std::size_t i = 0; i < callbacks.size(); ++i) callbacks[i](class_name, method_name);
}
