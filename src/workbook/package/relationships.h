#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "workbook/package/archive.h"
#include "workbook/read_limits.h"

namespace hakohige {

struct Relationship {
  std::string id;
  std::string type;
  std::string part;  // the target resolved to a part name; empty for an external target
};

// The relationships of `source_part` ("" for the package). A part without
// a relationships part has none. Throws WorkbookError on a damaged one.
std::vector<Relationship> read_relationships(Archive& archive, std::string_view source_part, const ReadLimits& limits);

}  // namespace hakohige
