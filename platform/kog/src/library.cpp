#include "kog/export.h"
