// Marks what libkog.so exports; everything else in it is hidden.
#pragma once

#define KOG_API __attribute__((visibility("default")))
