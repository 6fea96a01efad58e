/*
 * Defines the blocks through which the legacy routines share state between calls. mdcmt is filled
 * with the unset markers at compile time, so no dynamic initializer can see it unfilled.
 */
#include "qelutils/clfile/shared_blocks.h"

#include <algorithm>
#include <iterator>

TrnsfBlock trnsf;
LathcsBlock lathcs;
FrameBlock globat;
ClsaveBlock clsave;
Cvp1Block cvp1;
GlobapBlock globap;
EditBlock edit;
ClsdatBlock clsdat;
ClfoutBlock clfout;
PpcomcBlock ppcomc;
IferrBlock iferr;
PtpdisBlock ptpdis;
constinit MdcmtBlock mdcmt = [] {
  MdcmtBlock block{};
  std::fill(std::begin(block.reals), std::end(block.reals), kClsfUnset);
  std::fill(std::begin(block.integers), std::end(block.integers), kClsfUnsetInteger);
  return block;
}();
MachspBlock machsp;
Pt2pttBlock pt2ptt;
Pt2ptpBlock pt2ptp;
