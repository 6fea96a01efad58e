#include "yoxt/export.h"
