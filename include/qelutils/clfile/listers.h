// Listings of binary cutter-location files, through the listing device
// (qelutils/vaziver/listing_device.h).
//
//   FSPEC file("part.cl");
//   if (clf00(&file) == 1) ...  // the listing device could not be opened
//
// A CL file is a sequence of records, each a header of three little-endian 32-bit integers
// (length in bytes with the header, record number, record class) and its data. The listing shows a
// title line per record and then its contents in fixed columns; post-processor words are named
// from the vocabulary file that RIZED_APT_VOC names, and by number without one. A record is read
// as its length says: what lies beyond reads as zeros, and the next record starts after it. Faults
// are reported through qelerr; the listing ends at the end record, at the first record that cannot
// be read, or when the device takes no more lines. Both belong to the UI thread.
#pragma once

#include "korv/numbered_files.h"
#include "qelutils/export.h"

/// Lists the CL file. 1 when the listing device could not be opened, otherwise 0.
QELUTILS_API int clf00(FSPEC* file);

/// Lists a BCL file: a stream of 32-bit words, each record a header word (bit 31 set, bit 30 clear;
/// the code in bits 16 to 30, the record number in bits 0 to 15) and its data words. Words are
/// named from the vocabulary file that RIZED_BCL_VOC names; a record whose word is not there is
/// left out whole. Lengths are shown divided by the BCL scale of `globap`, which records of code
/// 5129 set. 1 when the listing device could not be opened, otherwise 0.
QELUTILS_API int bcl00(FSPEC* file);
