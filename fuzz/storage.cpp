// Any sequence of allocations, resizings and releases keeps the contents of blocks and the
// storage manager's books right. Each step is three bytes: what to do, to which block, how large.
#include "korv/storage.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "fuzz.h"

namespace {

struct Block {
  char* data = nullptr;
  std::size_t size = 0;
};

void Resize(int area, Block& block, std::size_t size, char fill) {
  block.data = static_cast<char*>(SM_realloc_in_area(area, block.data, size));
  const std::string_view kept(block.data, std::min(block.size, size));
  fuzz::Require(kept.find_first_not_of(fill) == kept.npos, "resizing keeps the contents");
  fuzz::Require(SM_ask_area(block.data + size / 2) == area, "the block is in its area");
  std::memset(block.data, fill, size);
  block.size = size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int area = SM_create_area("fuzz", 0);
  std::array<Block, 16> blocks;
  for (fuzz::Input input(data, size); !input.IsEmpty();) {
    const unsigned scale = input.Byte() % 8;
    const unsigned index = input.Byte() % blocks.size();
    const std::size_t wanted = input.Byte();
    if (scale > 0) {
      Resize(area, blocks[index], wanted << (scale - 1), static_cast<char>(index));
    } else {
      SM_free(blocks[index].data);
      blocks[index] = {};
    }
  }
  const std::size_t live = std::ranges::count_if(blocks, &Block::data);
  fuzz::Require(SM_ask_live_blocks(area) == live, "live blocks are counted");
  SM_validate_all();
  SM_free_area(area);
  return 0;
}
