// Every navigation test runs with the classes registered and the library's
// allocation hooks installed, as the engine starts them.
#include "Common/Navigation/Detour/xDetourAdapter.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

namespace
{
class xCDetourTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        xStartReflectionForTests();
        _xInitTermDetourMemory(true);
    }
    // The shut-down call, as at exit: the hooks stay.
    void TearDown() override { _xInitTermDetourMemory(false); }
};

[[maybe_unused]] testing::Environment* const s_pEnvironment =
    testing::AddGlobalTestEnvironment(new xCDetourTestEnvironment());
} // namespace
