// The popup and on-boarding hooks that the UI layer installs.
#include "korv/error.h"
#include "qelutils/vaziver/notification_popup.h"

namespace Zanth::Vaziver {
namespace {

// Each hook reports under the module name by which its reports are known.
constexpr const char* kPopupSourceName = "Vaziver_Notification_Popup";
constexpr const char* kOnBoardingSourceName = "Vaziver_OnBoarding_Tool";

// Stored whatever the checks say: the UI layer decides.
template <class Manager>
void Install(Manager*& slot, Manager* manager, const char* noneYet, const char* given,
             const char* source, int line) {
  // The checks only report. A second installation reports "!popupManager", for example, and still
  // replaces the first manager; passing null reports "popupManagerImpl" and empties the slot. The
  // line comes from the caller, because __LINE__ in this template would name the template for both
  // hooks.
  if (Error::IsChecking()) {
    Error::Always(slot == nullptr, noneYet, source, line);
    Error::Always(manager != nullptr, given, source, line);
  }
  slot = manager;
}

// Both slots start as null and hold bare pointers that are not deleted here, so an installed
// manager must live for as long as it stays installed.
Notification::IPopupManager* g_popupManager = nullptr;
OnBoarding::IOnBoardingManager* g_onBoardingManager = nullptr;

}  // namespace

namespace Notification {

void InstallPopupManager(IPopupManager* popupManager) {
  Install(g_popupManager, popupManager, "!popupManager", "popupManagerImpl", kPopupSourceName,
          __LINE__);
}

// Without an installed manager the request is dropped, not kept for one that is installed later.
void ShowPopup(VADOvid::Node* node, IPopupHandler* handler) {
  if (g_popupManager != nullptr) g_popupManager->Show(node, handler);
}

// A null node is ignored, which suits clients whose HandleNotificationPopup returns null.
void WithdrawPopup(VADOvid::Node* node, IPopupHandler* handler) {
  if (g_popupManager != nullptr && node != nullptr) g_popupManager->Withdraw(node, handler);
}

}  // namespace Notification

namespace OnBoarding {

void InstallOnBoardingManager(IOnBoardingManager* onBoardingManager) {
  Install(g_onBoardingManager, onBoardingManager, "!onBoardingManager", "onBoardingManagerImpl",
          kOnBoardingSourceName, __LINE__);
}

void ShowBasicOnBoarding(const std::string& id, const UString& title, const std::string& image,
                         const std::vector<UString>& pages, int width, int height) {
  // As with popups, a call before installation has no effect and is not reported.
  if (g_onBoardingManager != nullptr) {
    g_onBoardingManager->ShowBasicOnBoarding(id, title, image, pages, width, height);
  }
}

void ShowWebPage(const std::string& id, const UString& title, const std::string& url,
                 const UString& text, int width, int height) {
  if (g_onBoardingManager != nullptr) {
    g_onBoardingManager->ShowWebPage(id, title, url, text, width, height);
  }
}

}  // namespace OnBoarding
}  // namespace Zanth::Vaziver
