#include "support/clsf_statements.h"

#include "qelutils/clfile/clsf_reader.h"
#include "qelutils/clfile/shared_blocks.h"

namespace test {

bool HandleReaderStatement() {
  switch (edit.major_word) {
    case kWordCall:
      ed122();
      return true;
    case kWordMacro:
      ed121();
      return true;
    case kWordIndex:
      ed184();
      return true;
    case kWordCopy:
      ed125();
      return true;
    case kWordSyn:
      ed126();
      return true;
    default:
      return false;
  }
}

}  // namespace test
