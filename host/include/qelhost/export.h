// Marks what libqelhost.so exports; everything else in it is hidden.
#pragma once

#define QELHOST_API __attribute__((visibility("default")))
