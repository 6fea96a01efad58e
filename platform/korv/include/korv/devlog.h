// The development log: stream-style remarks that go to the application log.
//
//   Zanth::devlog << "Worker " << id << " has started" << std::endl;
//
// Any thread may write. A statement reaches the log in one piece, when it ends.
#pragma once

#include <locale>
#include <ostream>
#include <sstream>

#include "korv/log.h"

namespace Zanth {

class DevLog {
 public:
  /// Gathers the text of one statement.
  class Statement {
   public:
    template <class T>
    explicit Statement(const T& first) {
      m_text.imbue(std::locale::classic());
      m_text << first;
    }
    ~Statement() { System::WriteOutput(System::OutputChannel::Log, m_text.view()); }

    template <class T>
    std::ostream& operator<<(const T& value) {
      return m_text << value;
    }
    std::ostream& operator<<(std::ostream& (*manipulator)(std::ostream&)) {
      return m_text << manipulator;
    }

   private:
    std::ostringstream m_text;
  };

  template <class T>
  Statement operator<<(const T& value) const {
    return Statement(value);
  }
};

inline constexpr DevLog devlog;

}  // namespace Zanth
