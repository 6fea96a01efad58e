// Marks what libqelutils.so exports; everything else in it is hidden.
#pragma once

#define QELUTILS_API __attribute__((visibility("default")))
