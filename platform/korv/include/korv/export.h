// Marks what libkorv.so exports; everything else in it is hidden.
#pragma once

#define KORV_API __attribute__((visibility("default")))
