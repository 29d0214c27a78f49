/*
 * Checks that type names keep their namespaces, enclosing classes and template arguments, the form
 * in which the container's error messages quote them.
 */
#include "engine/di/TypeName.h"

#include <gtest/gtest.h>

namespace di_test {
struct Outer {
  struct Inner {};
};
template <class T>
struct Box {};
}  // namespace di_test

TEST(DiTypeName, ReadsAsWrittenInSource) {
  EXPECT_EQ(engine::TypeName<di_test::Outer>(), "di_test::Outer");
  EXPECT_EQ(engine::TypeName<di_test::Outer::Inner>(), "di_test::Outer::Inner");
  EXPECT_EQ(engine::TypeName<di_test::Box<int>>(), "di_test::Box<int>");
  EXPECT_EQ(engine::TypeName<int>(), "int");
}
