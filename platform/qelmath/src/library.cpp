#include "qelmath/export.h"
