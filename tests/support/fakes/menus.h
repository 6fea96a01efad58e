// A menu of the host UI that records what the library puts into it.
//
//   test::FakeMenu menu;
//   manager->GetBackgroundMenuHandler().Fire(&menu);
//   EXPECT_EQ(menu.Describe(), "[Tools] | Clear All");
//   menu.Invoke("Clear All");
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qelutils/vaziver/notification_manager.h"

namespace test {

class FakeMenu : public Zanth::Vaziver::MFW::IMenu {
 public:
  struct Entry {
    std::unique_ptr<Zanth::Vaziver::MFW::IAction> action;  // else a separator or a submenu
    std::unique_ptr<FakeMenu> submenu;
    std::string title;
  };

  void AppendAction(std::unique_ptr<Zanth::Vaziver::MFW::IAction> action) override {
    m_entries.push_back({std::move(action), nullptr, {}});
  }
  void AppendSeparator() override { m_entries.push_back({}); }
  IMenu* AddSubMenu(const char* title) override {
    m_entries.push_back({nullptr, std::make_unique<FakeMenu>(), title});
    return m_entries.back().submenu.get();
  }

  /// Actions by label, submenus as "[title]", separators as "|", joined by blanks.
  std::string Describe() const {
    std::string text;
    for (const Entry& entry : m_entries) {
      if (!text.empty()) text += ' ';
      if (entry.action) {
        text += entry.action->GetLabel();
      } else if (entry.submenu) {
        text += "[" + entry.title + "]";
      } else {
        text += "|";
      }
    }
    return text;
  }

  /// Invokes the first action with that label; false when there is none.
  bool Invoke(const std::string& label) {
    for (const Entry& entry : m_entries) {
      if (entry.action && entry.action->GetLabel() == label) {
        entry.action->Invoke();
        return true;
      }
    }
    return false;
  }

  const std::vector<Entry>& GetEntries() const { return m_entries; }

 private:
  std::vector<Entry> m_entries;
};

}  // namespace test
