// A notification card: one message that a client shows in the notification centre.
//
//   auto* card = new Zanth::Vaziver::Notification::Card("Tool worn", "D8 has 412 minutes", "",
//                                                       SeverityType::Medium);
//   client.InsertDefaultSpots(card);
//   client.GetCardList()->Append(card);  // now in the client's list and in the centre's
//
// A posted card lives in two lists at once, its client's and the centre's aggregate list, and
// leaves them together (see notification_card_list.h for who deletes it then). Copies of a card
// keep its id, and lookups by id find the first card with it. Everything here belongs to the UI
// thread.
#pragma once

#include <cstdint>
#include <list>
#include <utility>
#include <vector>

#include "korv/ustring.h"
#include "qelutils/export.h"

namespace Zanth::Vaziver::Notification {

class Client;

/// The lower the value, the more important the card.
enum class SeverityType : int {
  System = -1,
  High = 0,
  Medium = 1,
  Information = 2,
  Hint = 3,
  Success = 4,
  None = 5,
};

/// What happened to a card; every value reaches the card's client. The library itself sends
/// FilteredOut, Removed and Updated.
enum class EventType : int {
  Activated = 0,
  Closed = 1,
  FilteredOut = 2,  ///< The card lost its selection because a filter hid it.
  Removed = 3,      ///< The card was taken off its client's list with notify set.
  PopupShown = 4,
  PopupWithdrawn = 5,
  Updated = 6,
};

/// The four places of the small icons on a card's image.
enum class ImageIconPosition : int {
  TopLeft = 0,
  TopRight = 1,
  BottomLeft = 2,
  BottomRight = 3,
};

/// Handed back as given; the UI layer decides what a kind of spot looks like.
enum class SpotType : int {
  Link = 0,
  Button = 1,
  Icon = 2,
};

/// What the functions of the callback reason "Vaziver::Notification::Icon::Update" receive.
struct IconUpdateData {
  enum Kind : std::int32_t {
    kDisplayListChanged = 1,  ///< The card id carries nothing.
    kPopupRemoved = 4,        ///< The popup card with that id is being removed.
  };
  std::int32_t kind;
  std::int32_t cardId;
};

class QELUTILS_API ICard {
 public:
  virtual ~ICard() = default;
  virtual int GetId() const = 0;
  virtual void SetTitle(const UString& title) = 0;
  virtual const UString& GetTitle() const = 0;
  virtual void SetDescription(const UString& description) = 0;
  virtual const UString& GetDescription() const = 0;
  virtual void SetExtraText(const UString& text) = 0;
  virtual const UString& GetExtraText() const = 0;
  virtual void SetIcon(const UString& icon) = 0;
  virtual const UString& GetIcon() const = 0;
  virtual void SetImage(const UString& image) = 0;
  virtual const UString& GetImage() const = 0;
  virtual void SetImageIcon(ImageIconPosition position, const UString& icon) = 0;
  virtual const UString& GetImageIcon(ImageIconPosition position) = 0;
  virtual void SetDate(std::int64_t date) = 0;
  virtual std::int64_t GetDate() const = 0;
  virtual void SetDateStr(UString date) = 0;
  virtual const UString& GetDateStr() const = 0;
  virtual SeverityType GetSeverity() = 0;
  /// Spots may repeat; the operations by id act on the first spot with it.
  virtual void AddSpot(int spotId, bool sensitive) = 0;
  virtual void RemoveAllSpots() = 0;
  virtual const std::vector<std::pair<bool, int>>& GetSpots() const = 0;  ///< (sensitive, id)
  virtual int GetSpotCount() const = 0;
  virtual void SetSpotSensitive(int spotId, bool sensitive) = 0;
  /// False for an id that no spot has.
  virtual bool IsSpotSensitive(int spotId) const = 0;
  virtual Client* GetOwnerClient() const = 0;
  virtual void SetOwnerClient(Client* client) = 0;
  virtual void SetSelected(bool selected) = 0;
  virtual bool GetSelected() const = 0;
  /// True while at least one filter hides the card.
  virtual bool IsHidden() const = 0;
  virtual void SetHiddenByFilters(int key, bool hidden) = 0;
  /// Every filter key that has judged the card, without consecutive repeats.
  virtual const std::list<int>& GetCandidateStates() const = 0;
  virtual void IncludeInStatusDisplay(bool include) = 0;
  virtual bool GetIncludeInStatusDisplay() const = 0;
  virtual void SetIsPopupCard(bool popup) = 0;
  virtual bool GetIsPopupCard() const = 0;
};

class QELUTILS_API Card : public virtual ICard {
 public:
  /// Id -1, date 0, severity High.
  Card();
  /// A new id, and the current time as its date.
  Card(const UString& title, const UString& description, const UString& extraText,
       SeverityType severity);
  /// Keeps the id, texts, date, severity, spots, filter verdicts, owner and data; the view state
  /// (selection, group, popup, date text, image icons) starts afresh.
  Card(const Card& other);
  /// Takes what the copy takes, and the id; the target keeps its own view state.
  Card& operator=(const Card& other);
  /// Never deletes the children.
  ~Card() override = default;

  int GetId() const override { return m_id; }
  void SetTitle(const UString& title) override { m_title = title; }
  const UString& GetTitle() const override { return m_title; }
  void SetDescription(const UString& description) override { m_description = description; }
  const UString& GetDescription() const override { return m_description; }
  void SetExtraText(const UString& text) override { m_extraText = text; }
  const UString& GetExtraText() const override { return m_extraText; }
  void SetIcon(const UString& icon) override { m_icon = icon; }
  const UString& GetIcon() const override { return m_icon; }
  void SetImage(const UString& image) override { m_image = image; }
  const UString& GetImage() const override { return m_image; }
  /// Positions 0 to 3 only.
  void SetImageIcon(ImageIconPosition position, const UString& icon) override;
  const UString& GetImageIcon(ImageIconPosition position) override;
  void SetDate(std::int64_t date) override { m_date = date; }
  std::int64_t GetDate() const override { return m_date; }
  void SetDateStr(UString date) override { m_dateText = std::move(date); }
  const UString& GetDateStr() const override { return m_dateText; }
  SeverityType GetSeverity() override { return m_severity; }
  void AddSpot(int spotId, bool sensitive) override { m_spots.emplace_back(sensitive, spotId); }
  void RemoveAllSpots() override { m_spots.clear(); }
  const std::vector<std::pair<bool, int>>& GetSpots() const override { return m_spots; }
  int GetSpotCount() const override { return static_cast<int>(m_spots.size()); }
  void SetSpotSensitive(int spotId, bool sensitive) override;
  bool IsSpotSensitive(int spotId) const override;
  Client* GetOwnerClient() const override { return m_ownerClient; }
  void SetOwnerClient(Client* client) override { m_ownerClient = client; }
  /// Selects or deselects the children too.
  void SetSelected(bool selected) override;
  bool GetSelected() const override { return m_selected; }
  bool IsHidden() const override { return !m_hiddenBy.empty(); }
  void SetHiddenByFilters(int key, bool hidden) override;
  const std::list<int>& GetCandidateStates() const override { return m_candidateStates; }
  void IncludeInStatusDisplay(bool include) override { m_includeInStatusDisplay = include; }
  bool GetIncludeInStatusDisplay() const override { return m_includeInStatusDisplay; }
  void SetIsPopupCard(bool popup) override { m_popupCard = popup; }
  bool GetIsPopupCard() const override { return m_popupCard; }

  // The group that the centre folds under this card. The children are not owned, and are good
  // only until the centre rebuilds its list.

  /// Also sets the replacement text to "%d more notifications".
  void AddChild(Card* child);
  /// Empties the children and the replacement text, and ends the group.
  void ClearChildren();
  /// With `visibleOnly`, only those counted in the status display and not hidden.
  int GetChildCount(bool visibleOnly) const;
  std::vector<Card*> GetChildren() const { return m_children; }
  UString& GetReplacementText() { return m_replacementText; }
  void SetReplacementText(const UString& text) { m_replacementText = text; }
  bool IsRoot() const { return m_root; }
  void SetRoot(bool root) { m_root = root; }

  /// Free for the client.
  void* GetData() const { return m_data; }
  void SetData(void* data) { m_data = data; }

 private:
  static constexpr std::size_t kImageIconCount = 4;

  void TakeContent(const Card& other);

  bool m_selected = false;
  bool m_includeInStatusDisplay = true;
  bool m_popupCard = false;
  std::int32_t m_id = -1;
  UString m_title, m_description, m_extraText, m_icon, m_image;
  UString m_replacementText;
  std::vector<Card*> m_children;
  bool m_root = false;
  std::int64_t m_date = 0;
  UString m_dateText;
  SeverityType m_severity = SeverityType::High;
  std::vector<std::pair<bool, int>> m_spots;
  std::vector<UString> m_imageIcons = std::vector<UString>(kImageIconCount);
  std::list<int> m_hiddenBy;
  std::list<int> m_candidateStates;
  Client* m_ownerClient = nullptr;
  void* m_data = nullptr;
};

}  // namespace Zanth::Vaziver::Notification
