// The popup and on-boarding hooks that the UI layer installs.
#include "korv/error.h"
#include "qelutils/vaziver/notification_popup.h"

namespace Zanth::Vaziver::Notification {
namespace {
IPopupManager* g_popupManager = nullptr;
}

void InstallPopupManager(IPopupManager* popupManager) {
  if (Error::IsChecking()) {
    Error::Assert(g_popupManager == nullptr, "!popupManager");
    Error::Assert(popupManager != nullptr, "popupManagerImpl");
  }
  g_popupManager = popupManager;
}

void ShowPopup(VADOvid::Node* node, IPopupHandler* handler) {
  if (g_popupManager != nullptr) g_popupManager->Show(node, handler);
}

void WithdrawPopup(VADOvid::Node* node, IPopupHandler* handler) {
  if (g_popupManager != nullptr && node != nullptr) g_popupManager->Withdraw(node, handler);
}

}  // namespace Zanth::Vaziver::Notification

namespace Zanth::Vaziver::OnBoarding {
namespace {
IOnBoardingManager* g_onBoardingManager = nullptr;
}

void InstallOnBoardingManager(IOnBoardingManager* onBoardingManager) {
  if (Error::IsChecking()) {
    Error::Assert(g_onBoardingManager == nullptr, "!onBoardingManager");
    Error::Assert(onBoardingManager != nullptr, "onBoardingManagerImpl");
  }
  g_onBoardingManager = onBoardingManager;
}

void ShowBasicOnBoarding(const std::string& id, const UString& title, const std::string& image,
                         const std::vector<UString>& pages, int width, int height) {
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

}  // namespace Zanth::Vaziver::OnBoarding
