// Marks what libyoxt.so exports; everything else in it is hidden.
#pragma once

#define YOXT_API __attribute__((visibility("default")))
