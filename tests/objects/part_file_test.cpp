/*
 * Saves parts to files or in-memory images and loads them back whole, edited or cut short,
 * checking what returns and what a failure leaves behind. SamplePart builds the graph the file
 * tests share; their expectations depend on the order in which it holds and links objects. NextTag
 * and CountLivingFrom bracket a range of tags to find leftovers. The last test uses no file: it
 * closes one of two linked parts and undoes that.
 */
#include <gmock/gmock.h>
#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include <csignal>
#include <filesystem>

#include "korv/om/undo.h"
#include "sample_classes.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"

namespace test {
namespace {

using testing::ElementsAre;
using Zanth::PART_part;

PART_part* SamplePart() {
  PART_part* part = PART_create();
  Node* node = NewNode(part, -7);
  part->Hold(OM::Create<Leaf>());
  OM_set_string(node, Node::m_nameAttId, "Größe");
  OM::SetElement(node, Node::m_cacheAttId, 0, 9);
  // An address means nothing in another process, so this must load as null although its attribute
  // is not flagged transient.
  OM::SetElement(node, Node::m_pointerAttId, 0, OM::Value::RuntimePointer(node));
  OM::SetElement(node, Node::m_oldPairAttId, 1, 85);
  for (const char* text : {"", static_cast<const char*>(nullptr)})
    OM::AppendElement(node, Node::m_textsAttId, text);

  auto* scratch = OM::Create<Scratch>();
  part->Hold(scratch);
  // Only the first target is stored with this part: the second's class is transient, the third is
  // in no part and the fourth in another, so those links load as null.
  for (OM::Object* target :
       std::vector<OM::Object*>{NodeAt(part, 1), scratch, NewNode(), NewNode(PART_create())}) {
    OM::AppendElement(node, Node::m_linksAttId, target);
  }
  auto* kept = OM::Create<Kept>();
  OM::AppendElement(node, Node::m_childrenAttId, kept);
  OM::SetReferencedObject(kept, Kept::m_mapAttId, OM_create_int_object_map());
  // This node is in no part and is reached only through the map, yet it must come back with its
  // 55.
  kept->m_map->insert(5, NewNode(nullptr, 55));
  kept->m_map->insert(-5, node);
  return part;
}

unsigned int NextTag() { return OM::Create<Scratch>()->GetTag(); }

// Relies on tags growing: with first_tag 100 and three objects made since, NextTag gives 104 and
// 101 to 103 are looked up, leaving out both probes.
int CountLivingFrom(unsigned int first_tag) {
  int living = 0;
  for (unsigned int tag = first_tag + 1, end = NextTag(); tag < end; ++tag)
    living += OM::TagToTypedPointer(tag) != nullptr;
  return living;
}

TEST(PartFile, HoldsWhatIsStoredAndNullForTheRestInANewProcess) {
  const std::string path = TempPath("sample.prt");
  InNewProcess([&] { PART_save(SamplePart(), path); });
  PART_part* part = PART_load(path);
  Node* node = NodeAt(part, 0);
  EXPECT_EQ(PART_ask_part_of_object(node), part);
  EXPECT_EQ(node->m_number, -7);
  EXPECT_EQ(node->m_name.GetUString(), "Größe");
  EXPECT_EQ(node->m_cache, 0);
  EXPECT_EQ(node->m_pointer, nullptr);
  EXPECT_EQ(OM_ask_int_elem(node, Node::m_oldPairAttId, 1), 85);
  EXPECT_TRUE(node->m_texts[0].IsSet() && !node->m_texts[1].IsSet());
  EXPECT_THAT(node->m_links, ElementsAre(NodeAt(part, 1), nullptr, nullptr, nullptr));

  const Kept* kept = OM::Cast<Kept>(node->m_children[0]);
  EXPECT_EQ(OM_ask_top_object(kept), node);
  EXPECT_THAT(kept->m_map->keys(), ElementsAre(-5, 5));
  EXPECT_EQ(kept->m_map->find(-5), node);
  EXPECT_EQ(OM::Cast<Node>(kept->m_map->find(5))->m_number, 55);
  EXPECT_EQ(PART_save_image(PART_load_image(PART_save_image(part))), PART_save_image(part));
}

TEST(PartFile, AcceptsAnAliasButNoUnknownClassOrOtherLayout) {
  const std::string image = PART_save_image(SamplePart());
  // The replacements used have the length of the text they replace, so nothing after them shifts.
  // Sealing again lets the load get as far as the edited name.
  const auto load_with = [&](std::string_view from, std::string_view to) {
    std::string edited = image;
    edited.replace(edited.find(from), from.size(), to);
    PART_seal_image(edited);
    return RaisedMessage([&] { PART_load_image(edited); });
  };
  EXPECT_EQ(load_with("Test::Leaf", "OLD_leaf__"), "");
  EXPECT_THAT(load_with("Test::Leaf", "Test::Loaf"),
              testing::HasSubstr("unknown class \"Test::Loaf\""));
  EXPECT_THAT(load_with("m_number", "m_lumber"), testing::HasSubstr("other attributes"));
}

TEST(PartFile, EveryTruncationIsRefusedAndLeavesNothing) {
  const std::string image = PART_save_image(SamplePart());
  const unsigned int first_tag = NextTag();
  for (size_t size = 0; size < image.size(); ++size) {
    std::string cut = image.substr(0, size);
    EXPECT_EQ(RaisedCode([&] { PART_load_image(cut); }), OM::kErrorBadPartFile) << size;
    // Sealing the cut image again makes the loader find the missing end from the contents, not
    // from the seal.
    PART_seal_image(cut);
    EXPECT_EQ(RaisedCode([&] { PART_load_image(cut); }), OM::kErrorBadPartFile) << size;
  }
  EXPECT_EQ(CountLivingFrom(first_tag), 0);
  EXPECT_EQ(UNDO_ask_latest_markpoint(), UNDO_NO_MARK);
  EXPECT_EQ(RaisedCode([&] { PART_load(TempPath("absent.prt")); }), OM::kErrorPartFileAccess);
}

TEST(PartFile, PostLoadMayDeleteObjectsAndItsErrorTakesEverythingBack) {
  const std::string image = PART_save_image(SamplePart());
  Node::on_load = [](Node* node) {
    // The hook also runs for the leaf and the map's node, which have no links; only the sample
    // node deletes, and its first link is the leaf.
    if (!node->m_links.empty()) OM_delete_object(node->m_links[0]);
  };
  EXPECT_EQ(NodeAt(PART_load_image(image), 1), nullptr);

  // Made before first_tag and outside the image, so it shows whether changes to existing objects
  // are taken back too.
  Node* bystander = NewNode();
  const unsigned int first_tag = NextTag();
  Node::on_load = [&](Node*) {
    bystander->SetNumber(1);
    NewNode();
    ERROR_exception(KORV_HERE, 4711);
  };
  EXPECT_EQ(RaisedCode([&] { PART_load_image(image); }), 4711);
  EXPECT_EQ(bystander->m_number, 0);
  EXPECT_EQ(CountLivingFrom(first_tag), 0);
}

TEST(PartFile, ASaveThatFailsAtAnyByteKeepsTheEarlierFile) {
  std::filesystem::create_directory(TempPath("parts"));
  const std::string path = TempPath("parts/kept.prt");
  PART_part* part = SamplePart();
  PART_save(part, path);
  const std::string earlier = ReadFile(path);
  NodeAt(part, 0)->SetNumber(1);

#if defined(_WIN32)
  // Windows puts no limit on the size of the files that a process writes: there the fault seam
  // fails the save's write as a full volume would.
  {
    const test::FullDevice full;
    EXPECT_EQ(RaisedCode([&] { PART_save(part, path); }), OM::kErrorPartFileAccess);
  }
  EXPECT_EQ(ReadFile(path), earlier);
#else
  // By default this signal ends the process when a write crosses the limit; ignored, the write
  // fails with an error instead.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit unlimited;
  getrlimit(RLIMIT_FSIZE, &unlimited);
  for (rlim_t room = 0; room < earlier.size(); ++room) {
    // Only the soft limit is lowered, since an unprivileged process could not raise the hard one
    // again.
    const rlimit limited = {room, unlimited.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limited);
    const int code = RaisedCode([&] { PART_save(part, path); });
    setrlimit(RLIMIT_FSIZE, &unlimited);
    ASSERT_EQ(code, OM::kErrorPartFileAccess) << room;
    ASSERT_EQ(ReadFile(path), earlier) << room;
  }
#endif
  EXPECT_EQ(NodeAt(PART_load(path), 0)->m_number, -7);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(TempPath("parts")), {}), 1);
}

TEST(Parts, CloseIndependentlyAndUndoably) {
  PART_part* first = PART_create();
  Node* target = NewNode(first);
  const OM::WeakPointer set = OM_create_hash_set(target, 0);
  Node* holder = NewNode(PART_create());
  OM::SetReferencedObject(holder, Node::m_partnerAttId, target);
  const int mark = UNDO_set_mark();
  PART_close(first);
  EXPECT_EQ(set.get(), nullptr);
  EXPECT_EQ(holder->m_partner.get(), nullptr);
  UNDO_to_mark(mark);
  EXPECT_EQ(PART_ask_part_of_object(holder->m_partner), first);
}

}  // namespace
}  // namespace test
