/*
 * Builds small CL files in memory, writes them to temporary files and compares what clf00 lists
 * for them with the expected text. A test chains Record and Raw on a ClFile, gets a path from
 * Write and hands it to List, which runs clf00 through test::ListFile. The names of words come
 * from the vocabulary that RIZED_APT_VOC points to; the fixture sets it before each test, and the
 * tests about a missing vocabulary point it elsewhere.
 */
#include <gmock/gmock.h>

#include <cstring>
#include <string>

#include "korv/environment.h"
#include "listing.h"
#include "qelutils/clfile/listers.h"
#include "qelutils/vaziver/listing_device.h"
#include "support/fakes/error_sink.h"
#include "support/files.h"

namespace {

// A CL file built record by record.
class ClFile {
 public:
  // The length counts the 12 bytes of the header, its own four included: the two integers of
  // COMBIN 42 are 8 bytes of data and give a length of 20.
  ClFile& Record(int number, int type, const std::string& data) {
    Int(static_cast<int>(data.size()) + 12).Int(number).Int(type);
    m_bytes += data;
    return *this;
  }
  ClFile& Raw(const std::string& bytes) {
    m_bytes += bytes;
    return *this;
  }
  std::string Write(const std::string& name) const { return test::WriteTempFile(name, m_bytes); }

  static std::string Ints(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) bytes.append(reinterpret_cast<const char*>(&value), 4);
    return bytes;
  }
  // Reals follow the integers before them without padding: after one leading integer the first
  // real begins at byte 4 of the data.
  static std::string Reals(std::initializer_list<double> values) {
    std::string bytes;
    for (const double value : values) bytes.append(reinterpret_cast<const char*>(&value), 8);
    return bytes;
  }
  // A word takes eight bytes, as a real does: zero in the first four, its number in the last four.
  // The two can so be mixed in one post-processor record.
  static std::string Word(int number) { return Ints({0, number}); }
  static std::string Chars(std::string text, std::size_t size) {
    text.resize(size, ' ');
    return text;
  }

 private:
  ClFile& Int(int value) {
    m_bytes += Ints({value});
    return *this;
  }
  std::string m_bytes;
};

std::string List(const std::string& path, int* answer = nullptr) {
  return test::ListFile(clf00, path, answer);
}

class ClLister : public testing::Test {
 protected:
  void SetUp() override {
    ENV_set_variable("RIZED_APT_VOC", test::SourcePath("data/apt.voc").c_str());
  }
};

using F = ClFile;

// MULTAX/ON and MULTAX/OFF differ in their last integer. Record 8 stands between them and lists a
// point and an axis; record 6, before them, lists a point alone.
TEST_F(ClLister, EveryRecordKindListsInItsColumns) {
  const std::string path =
      ClFile()
          .Record(1, 1000, F::Ints({12, 1, 0, 0, 0}) + F::Chars("LABEL1", 8))
          .Record(2, 2000, F::Ints({1150}) + F::Reals({250.5}) + F::Word(71) + F::Word(1111))
          .Record(3, 2000, F::Ints({1044}) + F::Chars("HELLO WORLD", 16))
          .Record(4, 2000, F::Ints({1079, 42}))
          .Record(5, 3000,
                  F::Ints({0, 0, 0}) + F::Chars("ARC1", 8) + F::Ints({0, 1, 0, 0, 0, 7}) +
                      F::Reals({1, 2, 3, 0, 0, 1, 4.5}))
          .Record(6, 5000,
                  F::Ints({5}) + F::Chars("P1", 8) + F::Ints({0, 1}) + F::Reals({1, -2, 0.5}))
          .Record(7, 9000, F::Ints({0, 2, 0, 0, 0, 1}))
          .Record(8, 5000, F::Ints({3, 0, 0, 0, 0}) + F::Reals({1, 2, 3, 0, 0, 1}))
          .Record(9, 9000, F::Ints({0, 2, 0, 0, 0, 0}))
          .Record(10, 9000, F::Ints({0, 7, 11, -22, 333, 4444}))
          .Record(11, 5000, F::Ints({9}) + std::string("\x01\x00\xff\xff", 4))
          .Record(12, 7000,
                  std::string("\x01\x00\x02\x00\x03\x00\x04\x00\x05\x00\x06\x00\x07\x00", 14))
          .Record(13, 14000, "")
          .Write("every.cl");
  int answer = -1;
  const std::string listing = List(path, &answer);
  EXPECT_EQ(answer, 0);
  // Trailing blanks belong to the expected text, so an editor that strips them breaks the
  // comparison. In record 2 word 71 lists as ON, while 1111 has no name and stays a number. Text
  // lists six characters of each eight: "HELLO WO" and "RLD" give "HELLO " and "RLD". Records 11
  // and 12 list their data as 16-bit integers.
  EXPECT_EQ(listing, R"( 
RECORD NUMBER --     1     RECORD TYPE -- SOURCE     LINE NUMBER --    12
RECORD LABEL -- LABEL1  
 
RECORD NUMBER --     2     RECORD TYPE -- POSTPROCESSOR
  FEDRAT 250.500000000 ON      1111 
 
RECORD NUMBER --     3     RECORD TYPE -- POSTPROCESSOR
  PPRINT HELLO RLD   
 
RECORD NUMBER --     4     RECORD TYPE -- POSTPROCESSOR
  COMBIN    42
 
RECORD NUMBER --     5     RECORD TYPE -- CIRCLE
  NAME --   ARC1       SUBSCRIPT --      7
  CENTER -- 1.000000000,2.000000000,3.000000000             
  AXIS   -- 0.000000000,0.000000000,1.000000000             
  RADIUS -- 4.500000000     
 
RECORD NUMBER --     6     RECORD TYPE -- 3-AXIS GOTO
  NAME --   P1      
  POINT --  1.000000000,-2.000000000,0.500000000            
 
RECORD NUMBER --     7     RECORD TYPE -- MULTAX/ON 
 
RECORD NUMBER --     8     RECORD TYPE -- 5-AXIS FROM
  POINT --  1.000000000,2.000000000,3.000000000             
  AXIS  --  0.000000000,0.000000000,1.000000000             
 
RECORD NUMBER --     9     RECORD TYPE -- MULTAX/OFF
 
RECORD NUMBER --    10     RECORD TYPE -- 9000 -   7
  DATA --      11    -22    333   4444
 
RECORD NUMBER --    11     RECORD TYPE -- 5000 -   9 
  DATA --      1     -1 
 
RECORD NUMBER --    12     RECORD TYPE --  7000
  DATA --      1      2      3      4      5      6
  DATA --      7 
 
RECORD NUMBER --    13     RECORD TYPE -- FINI
)");
}

TEST_F(ClLister, RecordsAreReadAsTheirLengthSaysAndRealsWrapBeforeTheLimit) {
  // The unread 12, 99, 14000 would pass for the header of a FINI record with number 99, so the
  // next record has to be found from the length, 32. The length 8 at the end is less than a
  // header's 12 bytes and ends the listing with neither a record 4 nor a FINI.
  const std::string path =
      ClFile()
          // What COMBIN leaves unread is no header.
          .Record(1, 2000, F::Ints({1079, 5, 12, 99, 14000}))
          // Three reals end at 45; a fourth of 15 characters would pass column 59.
          .Record(2, 2000, F::Ints({1150}) + F::Reals({1, 2, 3, -123456.0, 4}))
          // A point cut short reads zeros.
          .Record(3, 5000, F::Ints({5, 0, 0, 0, 0}) + F::Reals({7}))
          .Raw(F::Ints({8, 4, 1000}))  // shorter than its header
          .Write("damaged.cl");
  EXPECT_EQ(List(path), R"( 
RECORD NUMBER --     1     RECORD TYPE -- POSTPROCESSOR
  COMBIN     5
 
RECORD NUMBER --     2     RECORD TYPE -- POSTPROCESSOR
  FEDRAT 1.000000000 2.000000000 3.000000000 
  -123456.0000000 4.000000000 
 
RECORD NUMBER --     3     RECORD TYPE -- 3-AXIS GOTO
  POINT --  7.000000000,0.000000000,0.000000000             
 
)");
}

TEST_F(ClLister, ACutFileEndsWithAnEndRecordOfNumberZero) {
  // What follows the first record is too short to hold a length. Unlike a length that is too
  // small, this end does list a FINI record.
  const std::string path =
      ClFile().Record(1, 9000, F::Ints({0, 2, 0, 0, 0, 1})).Raw("\x05\x00").Write("cut.cl");
  EXPECT_EQ(List(path), R"( 
RECORD NUMBER --     1     RECORD TYPE -- MULTAX/ON 
 
RECORD NUMBER --     0     RECORD TYPE -- FINI
)");
  // Without a vocabulary, words are shown by number.
  ENV_set_variable("RIZED_APT_VOC", test::TempPath("none.voc").c_str());
  const std::string words = ClFile().Record(1, 2000, F::Ints({1150}) + F::Word(71)).Write("w.cl");
  EXPECT_THAT(List(words), testing::HasSubstr("\n   1150    71 \n"));
  int answer = -1;
  // A missing file lists nothing and still answers 0, so the answer alone does not tell it from a
  // file that was listed.
  EXPECT_EQ(List(test::TempPath("missing.cl"), &answer), "");
  EXPECT_EQ(answer, 0);
}

// A text record alone is enough for the report, and a second post-processor record adds none. The
// last two cases get one report each, so it comes once in a listing, not once in a program run.
TEST_F(ClLister, AMissingVocabularyIsReportedOnceAtTheFirstPostProcessorRecord) {
  ENV_set_variable("RIZED_APT_VOC", test::TempPath("none.voc").c_str());
  const std::string text = F::Ints({1044}) + F::Chars("NO WORDS", 8);
  const std::string words = F::Ints({1150}) + F::Word(71);
  const struct {
    const char* what;
    ClFile file;
    std::size_t reports;
  } cases[] = {
      {"no post-processor record", ClFile().Record(1, 1000, F::Ints({12, 0, 0, 0, 0})), 0},
      {"only a text record", ClFile().Record(1, 2000, text), 1},
      {"a text record, then words", ClFile().Record(1, 2000, text).Record(2, 2000, words), 1},
  };
  for (const auto& c : cases) {
    // Record changes the object it is called on and the cases are constant, so a copy takes the
    // closing record.
    const std::string path = ClFile(c.file).Record(9, 14000, "").Write("vocabulary.cl");
    test::RecordingErrorSink sink;
    List(path);
    EXPECT_EQ(sink.calls.size(), c.reports) << c.what;
    for (const std::string& call : sink.calls) EXPECT_THAT(call, testing::StartsWith("user -"));
  }
}

}  // namespace
