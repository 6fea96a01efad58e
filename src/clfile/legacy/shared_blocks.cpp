#include "qelutils/clfile/shared_blocks.h"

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
MdcmtBlock mdcmt = {
    {-939.0, -939.0, -939.0, -939.0, -939.0, -939.0, -939.0, -939.0, -939.0, -939.0, -939.0, -939.0,
     -939.0, -939.0, -939.0},
    {-939, -939, -939, -939, -939, -939, -939, -939, -939, -939, -939, -939, -939, -939, -939}};
MachspBlock machsp;
Pt2pttBlock pt2ptt;
Pt2ptpBlock pt2ptp;
