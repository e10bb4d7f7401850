#include "core/output_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace hakohige {
namespace {

// Objects and arrays nest and separate their members alike, whatever they hold.
TEST(Json, ObjectsAndArraysNest) {
  std::string out;
  {
    JsonObject root(out);
    root.string("name", "A\"組\n");
    {
      JsonArray empty(root.key("none"));
    }
    {
      JsonArray list(root.key("list"));
      list.number(1.5);
      list.number(std::numeric_limits<double>::infinity());
      list.string("x");
      JsonObject one(list.next());
      one.boolean("on", true);
      JsonArray inner(one.key("inner"));
      inner.number(-0.1);
    }
    root.number_or_null("gone", false, 3);
  }
  EXPECT_EQ(out, R"({"name": "A\"組\n", "none": [], "list": [1.5, null, "x", {"on": true, "inner": [-0.1]}], "gone": null})");
}

TEST(Tsv, FieldsNeverSplitARow) {
  EXPECT_EQ(tsv_field("a\tb\nc\\d\r"), "a\\tb\\nc\\\\d\\r");
}

}  // namespace
}  // namespace hakohige
