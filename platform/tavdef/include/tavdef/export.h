// Marks what libtavdef.so exports; everything else in it is hidden.
#pragma once

#define TAVDEF_API __attribute__((visibility("default")))
