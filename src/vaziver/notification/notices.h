// What the notification centre's lists share without exporting it.
#pragma once

#include "qelutils/vaziver/notification_client.h"

namespace Zanth::Vaziver::Notification {

inline constexpr const char* kIconUpdateReason = "Vaziver::Notification::Icon::Update";
inline constexpr const char* kGeneralClient = "GeneralClient";

/// Tells the functions of the status-icon reason; nothing when nobody has added the reason.
void SendIconUpdate(IconUpdateData::Kind kind, int cardId);

/// Whether the client still exists: a handler may destroy a client while its cards are removed.
bool IsLiveClient(const Client* client);

/// A card without a client counts as one of a folded client with empty identifier and title.
inline const UString& OwnerIdentifier(const Card& card) {
  static const UString kNone;
  return card.GetOwnerClient() != nullptr ? card.GetOwnerClient()->GetIdentifier() : kNone;
}
inline const UString& OwnerTitle(const Card& card) {
  static const UString kNone;
  return card.GetOwnerClient() != nullptr ? card.GetOwnerClient()->GetTitle() : kNone;
}
inline bool IsOwnerExpanded(const Card& card) {
  return card.GetOwnerClient() != nullptr && card.GetOwnerClient()->GetDisplayListExpanded();
}
inline bool IsGeneralClientCard(const Card& card) {
  return card.GetOwnerClient() != nullptr &&
         card.GetOwnerClient()->GetIdentifier() == kGeneralClient;
}

/// The assertion that a walk reports when it is asked to walk or change its own list.
void ReportBusyList(const char* message);

inline constexpr const char* kIterationRefused =
    "The card list cannot be iterated within an iteration process.";
inline constexpr const char* kModificationRefused =
    "The card list cannot be modified within an iteration process.";

}  // namespace Zanth::Vaziver::Notification
