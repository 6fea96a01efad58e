#include "qelhost/export.h"
