// The listing window and the log file for automation programs: services whose calls carry no
// object. The listing window writes lines to the information window, to a listing file, or to
// both; the log file writes to the application's log and reads it back.
//
//   XJA_LISTING_WINDOW_select_device(1, "/tmp/holes.lst");  // File
//   XJA_LISTING_WINDOW_open();
//   XJA_LISTING_WINDOW_write_line("Hole 1\nHole 2\r\n");   // two lines
//   XJA_LISTING_WINDOW_close();
//
// Every call answers 0 or an error code, as the journalled calls do; a text out is a copy that
// the caller frees with SM_free. Everything here belongs to the UI thread.
#pragma once

#include "kog/classes.h"
#include "qelutils/export.h"

namespace Zanth::Automation {

/// The devices of "VyrnOpen.ListingWindow.DeviceType".
enum ListingDeviceType : int {
  kDeviceWindow = 0,
  kDeviceFile = 1,
  kDeviceFileAndWindow = 2,
  kDeviceNone = 3
};

/// SelectDevice was given no device of the enumeration.
inline constexpr int kErrorBadDeviceType = 3520001;
/// SelectDevice was given a file name of more than 3469 bytes, its terminator included, or of
/// more than 1156 characters.
inline constexpr int kFileNameTooLong = 2;

class QELUTILS_API ListingWindow_Interface : public KOG::IJAInterface {
 public:
  virtual int Open() = 0;
  virtual int Close() = 0;
  virtual int CloseWindow() = 0;
  /// Each line of `msg` is cut to 798 bytes and written in pieces of 132 characters.
  virtual int WriteLine(const char* msg) = 0;
  /// Each line of `msg` is written whole.
  virtual int WriteFullline(const char* msg) = 0;
  virtual int GetIsOpen(bool* isOpen) = 0;
  /// A null file name is an empty one. Answers the listing device's status, which is negative
  /// when the listing file could not be opened.
  virtual int SelectDevice(int deviceType, const char* fileName) = 0;
  virtual int GetDevice(int* deviceType) = 0;
};

class QELUTILS_API LogFile_Interface : public KOG::IJAInterface {
 public:
  virtual int Write(const char* s) = 0;
  virtual int WriteLine(const char* s) = 0;
  virtual int GetFileName(char** name) = 0;
  /// The whole log as written so far.
  virtual int GetContents(char** log) = 0;
};

}  // namespace Zanth::Automation

extern "C" {

QELUTILS_API int XJA_LISTING_WINDOW_open();
QELUTILS_API int XJA_LISTING_WINDOW_close();
QELUTILS_API int XJA_LISTING_WINDOW_close_window();
QELUTILS_API int XJA_LISTING_WINDOW_write_line(const char* msg);
QELUTILS_API int XJA_LISTING_WINDOW_write_fullline(const char* msg);
QELUTILS_API int XJA_LISTING_WINDOW_get_is_open(bool* isOpen);
QELUTILS_API int XJA_LISTING_WINDOW_select_device(int deviceType, const char* fileName);
QELUTILS_API int XJA_LISTING_WINDOW_get_device(int* deviceType);

QELUTILS_API int XJA_LOGFILE_write(const char* s);
QELUTILS_API int XJA_LOGFILE_write_line(const char* s);
QELUTILS_API int XJA_LOGFILE_get_file_name(char** name);
QELUTILS_API int XJA_LOGFILE_get_contents(char** log);
}
