// The numbers of the classes that register with the object manager, each defined here once so
// that every library that uses one shares it.
#include "yoxt/option_objects.h"

namespace Zanth {

int YOXT_prefClassId = OM::kNoClass;
int YOXT_pref_intClassId = OM::kNoClass;
int YOXT_pref_realClassId = OM::kNoClass;
int YOXT_pref_stringClassId = OM::kNoClass;
int YOXT_pref_logicalClassId = OM::kNoClass;
int YOXT_pref_utf8stringClassId = OM::kNoClass;
int YOXT_pref_listClassId = OM::kNoClass;
int YOXT_pref_string_listClassId = OM::kNoClass;
int YOXT_pref_utf8string_listClassId = OM::kNoClass;
int YOXT_pref_reorder_sel_listClassId = OM::kNoClass;
int YOXT_valueClassId = OM::kNoClass;
int YOXT_int_valueClassId = OM::kNoClass;
int YOXT_real_valueClassId = OM::kNoClass;
int YOXT_logical_valueClassId = OM::kNoClass;
int YOXT_string_valueClassId = OM::kNoClass;
int YOXT_utf8string_valueClassId = OM::kNoClass;
int YOXT_reorder_sel_valueClassId = OM::kNoClass;
int YOXT_recorded_valueClassId = OM::kNoClass;
int YOXT_changeClassId = OM::kNoClass;

}  // namespace Zanth
