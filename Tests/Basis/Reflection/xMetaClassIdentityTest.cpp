// The class identity on its own: a class declared with nothing but
// xMetaClassIdentity.h carries the id, name, super class and abstract mark
// that registration reads, and the header brings no part of the registry.
#include "Common/Basis/Reflection/xMetaClassIdentity.h"

#include <gtest/gtest.h>

#include <type_traits>

#ifdef xREGISTER_CLASS
#error "xMetaClassIdentity.h pulls in the class registry"
#endif

namespace
{
class xCIdentityRoot
{
    xMETA_CLASS(xCIdentityRoot, xCNullClass, 0x7E1D0001u);
    using xTHidden = int;
};

template <class T>
constexpr bool c_bHiddenReachable = requires { typename T::xTHidden; };

class xIIdentityInterface : public xCIdentityRoot
{
    xMETA_ABSTRACT_CLASS(xIIdentityInterface, xCIdentityRoot, 0x7E1D0002u);
};

// The id keeps all 32 bits.
class xCIdentityLeaf : public xIIdentityInterface
{
    xMETA_CLASS(xCIdentityLeaf, xIIdentityInterface, 0xFFFFFFFFu);
};
} // namespace

static_assert(std::is_same_v<xCIdentityRoot::xThisType, xCIdentityRoot>);
static_assert(std::is_same_v<xCIdentityRoot::xSuperType, xCNullClass>);
static_assert(std::is_same_v<xCIdentityLeaf::xSuperType, xIIdentityInterface>);
// A derived class's own identity hides its base's.
static_assert(std::is_same_v<xCIdentityLeaf::xThisType, xCIdentityLeaf>);
static_assert(xCIdentityRoot::c_u32MetaClassId == 0x7E1D0001u);
static_assert(xIIdentityInterface::c_u32MetaClassId == 0x7E1D0002u);
static_assert(xCIdentityLeaf::c_u32MetaClassId == 0xFFFFFFFFu);
// The abstract mark is the class's own, not inherited.
static_assert(!xCIdentityRoot::c_bMetaClassAbstract && xIIdentityInterface::c_bMetaClassAbstract &&
              !xCIdentityLeaf::c_bMetaClassAbstract);
// The access after the identity is private.
static_assert(!c_bHiddenReachable<xCIdentityRoot>);

TEST(xMetaClassIdentityTest, TheNameIsTheClassNameAsAConstantText)
{
    struct
    {
        xCTStr<char> m_sName;
        char const* m_szExpected;
    } const aCases[] = {{xCIdentityRoot::_GetMetaClassName(), "xCIdentityRoot"},
                        {xIIdentityInterface::_GetMetaClassName(), "xIIdentityInterface"},
                        {xCIdentityLeaf::_GetMetaClassName(), "xCIdentityLeaf"}};
    for (auto const& c : aCases)
    {
        EXPECT_EQ(c.m_sName, c.m_szExpected);
        // The registry keeps the text without copying it.
        EXPECT_TRUE(c.m_sName.IsConst());
    }
}
