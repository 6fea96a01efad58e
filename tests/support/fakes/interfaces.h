#pragma once

namespace test {

/// Makes UIP_query_interface answer `pointer` for `name`, a literal. The first call installs the
/// query function.
void PublishInterface(const char* name, void* pointer);

}  // namespace test
