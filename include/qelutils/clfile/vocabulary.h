// The word vocabularies of cutter-location source statements: the number of each major and minor
// word, for APT, BCL and ISO output.
//
//   int kind = CLF_VOC_APT;
//   const char word[6] = {'g', 'o', 't', 'o', '/', ' '};
//   const int number = CLF_vocsch(&kind, reinterpret_cast<const int*>(word));  // 4001
//
// A vocabulary is read from its file the first time that its kind is asked for: "apt.voc",
// "bcl.voc" or "iso.voc" in the working directory, else the file that RIZED_APT_VOC, RIZED_BCL_VOC
// or RIZED_ISO_VOC names, else the file that pp02 finds for the name (RIZED_CAM_AUXILIARY_DIR, for
// one). A line of the file holds a word and its number, as "%-6s%5d" writes them. Thirty-two APT
// words are known in every kind before the file is read, and win over the file's spelling of them.
// Only one vocabulary is loaded at a time: asking for another kind replaces it. Words are stored
// by a numeric code that different words may share; the first entry with a code wins. The state
// belongs to the thread that reads cutter-location source files.
#pragma once

#include "qelutils/core/cmem.h"
#include "qelutils/export.h"

enum CLF_voc_kind_e : int { CLF_VOC_APT = 0, CLF_VOC_BCL = 1, CLF_VOC_ISO = 2 };

/// One word of a loaded vocabulary, in the order in which the entries were made.
struct CLF_voc_entry_s {
  int code;    ///< CLF_voc_word_code of the word as written.
  int number;  ///< The word number.
  CLF_voc_entry_s* next;
};

/// The word number of the first 6 bytes of `word` (fewer at a zero byte), of which only the letters
/// count, upper-cased: "goto/" and "GOTO" are one word. -1 when the word is unknown or no
/// vocabulary of that kind can be loaded; then the vocabulary loaded before, if any, stays.
QELUTILS_API int CLF_vocsch(int* kind, const int* word);

/// The sum over the characters of |c - 63| to the power of the character's position (from 1), c
/// taken as a signed byte, truncated to an integer after each character. 0 for the empty word; -1
/// for a word longer than 6 characters, or when the sum leaves the range of int.
QELUTILS_API int CLF_voc_word_code(const char* word);

/// Makes the built-in entries and then one for each line of the open text file `*channel`, all in
/// `pool`, and sets `*head` to the first. Answers 0, or -1 after a read error, which it also writes
/// to `*message_unit` (a negative unit takes nothing).
QELUTILS_API int CLF_vocread(int* channel, CMEM_pool_s* pool, CLF_voc_entry_s** head,
                             int* message_unit);
