#include "tavdef/export.h"
