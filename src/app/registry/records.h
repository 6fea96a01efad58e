// The registry's two tables.
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "qelutils/app/application_data.h"

namespace Zanth::App {

using Record = UITools::APP::APP_application_s;

struct Records {
  std::unordered_map<int, Record> by_id;  // Rehashing moves no element.
  std::map<std::string, int, std::less<>> ids_by_name;
};

inline Records& TheRecords() {
  static Records& records = *new Records;
  return records;
}

inline std::string_view NameOf(const APP_application_data_t& data) {
  return {data.name, strnlen(data.name, APP_MAX_NAME_LENGTH)};
}

/// The name of an application that can be run; else "APP_NONE".
std::string_view NameOrNone(int id);

}  // namespace Zanth::App
