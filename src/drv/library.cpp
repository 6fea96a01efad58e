#include "qelutils/export.h"
