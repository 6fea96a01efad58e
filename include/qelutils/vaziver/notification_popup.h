// Two hooks of the UI layer beside the notification centre: the popup manager, which shows cards
// as popups, and the on-boarding manager, which shows on-boarding pages. The library only passes
// calls on; until the UI layer installs a manager, the calls do nothing.
//
//   Zanth::Vaziver::Notification::InstallPopupManager(&popups);  // once, by the UI layer
//   if (auto* node = client.HandleNotificationPopup(card, &handler)) ShowPopup(node, handler);
//
// The managers are not owned. Everything here belongs to the UI thread.
#pragma once

#include <string>
#include <vector>

#include "korv/ustring.h"
#include "qelutils/export.h"

namespace Zanth::Vaziver::VADOvid {
class Node;
}

namespace Zanth::Vaziver::Notification {

/// Answers the user's actions on one popup; the client's UI implements it, and the library only
/// hands it on.
class QELUTILS_API IPopupHandler {
 public:
  virtual ~IPopupHandler() = default;
};

class QELUTILS_API IPopupManager {
 public:
  virtual ~IPopupManager() = default;
  virtual void Show(VADOvid::Node* node, IPopupHandler* handler) = 0;
  virtual void Withdraw(VADOvid::Node* node, IPopupHandler* handler) = 0;
};

/// At checking level 1 and above, a second installation and a null manager are reported; the
/// argument is stored all the same.
QELUTILS_API void InstallPopupManager(IPopupManager* popupManager);
QELUTILS_API void ShowPopup(VADOvid::Node* node, IPopupHandler* handler);
/// Nothing for a null node.
QELUTILS_API void WithdrawPopup(VADOvid::Node* node, IPopupHandler* handler);

}  // namespace Zanth::Vaziver::Notification

namespace Zanth::Vaziver::OnBoarding {

class QELUTILS_API IOnBoardingManager {
 public:
  virtual ~IOnBoardingManager() = default;
  virtual void ShowBasicOnBoarding(const std::string& id, const UString& title,
                                   const std::string& image, const std::vector<UString>& pages,
                                   int width, int height) = 0;
  virtual void ShowWebPage(const std::string& id, const UString& title, const std::string& url,
                           const UString& text, int width, int height) = 0;
};

/// The same checks as InstallPopupManager.
QELUTILS_API void InstallOnBoardingManager(IOnBoardingManager* onBoardingManager);
QELUTILS_API void ShowBasicOnBoarding(const std::string& id, const UString& title,
                                      const std::string& image, const std::vector<UString>& pages,
                                      int width, int height);
QELUTILS_API void ShowWebPage(const std::string& id, const UString& title, const std::string& url,
                              const UString& text, int width, int height);

}  // namespace Zanth::Vaziver::OnBoarding
