// The application's global search: the registry of search providers, and the selector that decides
// which candidates match what the user typed and how well.
//
//   Zanth::Vaziver::Search::GenericSelector selector("\"wall thickness\" rib, boss");
//   selector.AllowFuzzyMatching(true);
//   if (selector.Select({name, description})) ranked.push_back({selector.Score({name}), name});
//
// The search text is cut into terms. A quoted phrase is one term; outside quotes each comma starts
// an alternative, made of its words and of each pair of neighbouring words. A candidate is selected
// when every term of one alternative is found in its texts, and similar words count when fuzzy
// matching is allowed. The terms are lower case; the candidate's texts are compared as they are,
// so callers that want case-blind search pass lower-case texts.
//
// Everything here belongs to the UI thread.
#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "korv/memory.h"
#include "korv/ustring.h"
#include "qelutils/export.h"

namespace Zanth::GlobalSearch {

/// A provider of the global search, implemented by the UI layer. The registry asks it only for
/// its name.
class QELUTILS_API ISearchExecutor {
 public:
  virtual ~ISearchExecutor() = default;
  virtual UString GetName() const = 0;
};

/// The texts of one candidate that a matcher tries, each with the category that it belongs to, and
/// the details of what matched, which the matcher fills in.
class QELUTILS_API PropertiesTextMatchHolder {
 public:
  /// A searchable text and its category.
  using Property = std::pair<UString, UString>;

  const std::vector<Property>& GetProperties() const { return m_properties; }
  void SetProperties(std::vector<Property> properties) { m_properties = std::move(properties); }

  const std::vector<UString>& GetMatchDetails() const { return m_matchDetails; }
  void AddMatchDetail(UString detail) { m_matchDetails.push_back(std::move(detail)); }

 private:
  std::vector<Property> m_properties;
  std::vector<UString> m_matchDetails;
};

/// What the user typed, as the UI layer's global search matches it against candidates.
class QELUTILS_API IGenericTextMatcher {
 public:
  virtual ~IGenericTextMatcher() = default;
  virtual UString GetQueryText() const = 0;
  /// Whether the holder's texts match the query; a match may be described in the holder.
  virtual bool Matches(PropertiesTextMatchHolder& holder) = 0;
};

}  // namespace Zanth::GlobalSearch

namespace Zanth::Vaziver {

/// The providers enrolled under their own names, from library load to unload.
class QELUTILS_API GlobalSearchRegistration {
 public:
  using ExecutorPtr = Memory::SharedPtr<GlobalSearch::ISearchExecutor>;
  /// Name -> (provider, the text given when it was enrolled).
  using ProviderMap = std::unordered_map<UString, std::pair<ExecutorPtr, UString>>;

  static GlobalSearchRegistration& GetInstance();

  /// A name that is already enrolled is reported as an assertion and keeps its first provider.
  void EnrollSearchProvider(const ExecutorPtr& executor, const UString& text);
  void EnrollBatchSearchProvider(const ExecutorPtr& executor);
  /// Answers whether `name` was enrolled.
  bool DisEnrollSearchProvider(const UString& name);
  bool IsSearchProviderAlreadyEnrolled(const UString& name) const;
  ProviderMap GetEnrolledSearchProviders() const;

 private:
  GlobalSearchRegistration() = default;
  static ProviderMap& m_EnrolledSearchProvidersMap();
};

namespace Search {

class QELUTILS_API GenericSelector {
 public:
  /// How well one term is found in one text.
  enum MATCH_TYPE : int {
    NO_MATCH = 0,
    FUZZY_MATCH = 1,     ///< A word of the text is within a small edit distance of the term.
    PARTIAL_MATCH = 2,   ///< The term occurs only inside longer words.
    WORD_MATCH = 3,      ///< The term occurs as a whole word.
    COMPLETE_MATCH = 4,  ///< The text is the term.
  };

  /// The text is trimmed and lower-cased, then cut into terms.
  explicit GenericSelector(UString searchText);
  GenericSelector(const GenericSelector&) = default;
  GenericSelector& operator=(const GenericSelector&) = default;
  virtual ~GenericSelector() = default;

  /// Lets a word of a candidate's first text differ a little from a term: by one edit for terms of
  /// three or four characters, by two for longer ones. Off at first.
  virtual void AllowFuzzyMatching(bool allow);
  /// Kept for the global search, which limits its providers by it; the selection ignores it.
  virtual void SearchCurrentAppOnly(bool only);
  /// Whether the candidate described by `texts` (its name first) matches the search. No terms
  /// select nothing.
  virtual bool Select(const std::vector<UString>& texts);

  /// How well the candidate matches: higher is better. Terms that come early and are found in the
  /// name count most, and a text that equals the whole search text earns a bonus.
  int Score(const std::vector<UString>& texts) const;

  const UString& GetSearchString() const { return m_searchText; }
  bool IsSearchCurrentAppOnly() const { return m_searchCurrentAppOnly; }
  /// Set when the debug token "GenericSelector.FindBadHints" is on and the search text is "*".
  bool IsFindingBadHints() const { return m_findBadHints; }

 private:
  void AppendSearchTerm(const UString& term);
  void SplitIntoSearchTerms(std::string_view text);
  static MATCH_TYPE FindFirstMatchForTerm(std::string_view text, std::string_view term);
  static MATCH_TYPE FindBestMatchForTerm(std::string_view text, std::string_view term);
  static MATCH_TYPE MatchTerm(std::string_view text, std::string_view term, bool fuzzy);
  static int LevenshteinDistance(std::string_view a, std::string_view b, int limit);

  bool m_allowFuzzyMatching = false;
  bool m_searchCurrentAppOnly = false;
  bool m_findBadHints = false;
  bool m_nextTermStartsGroup = true;
  UString m_searchText;
  std::vector<std::pair<bool, UString>> m_searchTerms;  ///< (starts a group, term)
};

}  // namespace Search
}  // namespace Zanth::Vaziver
