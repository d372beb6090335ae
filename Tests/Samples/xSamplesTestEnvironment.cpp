// The sample and test objects' tests run with the classes registered.
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

namespace
{
class xCSamplesTestEnvironment : public testing::Environment
{
public:
    void SetUp() override { xStartReflectionForTests(); }
};

[[maybe_unused]] testing::Environment* const s_pEnvironment =
    testing::AddGlobalTestEnvironment(new xCSamplesTestEnvironment());
} // namespace
