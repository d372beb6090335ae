// Class registration: super classes are registered before the classes queued
// ahead of them, and a second initialisation changes nothing.
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaItemFlags.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Tests/Basis/Reflection/xFieldTestClasses.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Looks at the same meta classes from two sides, by type through xCTRegisterClass and by id or
// position through the lister, and expects both to agree.
class xClassRegistrationTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }
    static xCMetaClassLister& Lister() { return xCMetaClassLister::GrabInstance(); }
};
} // namespace

TEST_F(xClassRegistrationTest, StreamQueuedFirstIsRegisteredAfterItsBases)
{
    using namespace xTestStream;
    // The three arrays run in parallel from base to derived, so entry i - 1 is the super class of
    // entry i.
    xIMetaClass const* apClasses[] = {xCTRegisterClass<xISerializable>::MetaClass(), xCTRegisterClass<xIApiObject>::MetaClass(),
                                      xCTRegisterClass<xIResource>::MetaClass(), xCTRegisterClass<xCGameStream>::MetaClass()};
    char const* aszNames[] = {"xISerializable", "xIApiObject", "xIResource", "xCGameStream"};
    xUInt32 const au32Ids[] = {71941868, 70126890, 70006070, 71770687};
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_NE(apClasses[i], nullptr);
        // The registered name is the bare identifier, without the xTestStream namespace.
        EXPECT_STREQ(apClasses[i]->GetName().Sz(), aszNames[i]);
        EXPECT_EQ(apClasses[i]->GetId(), au32Ids[i]);
        EXPECT_EQ(Lister().FindMetaClass(au32Ids[i]), apClasses[i]);
        if (i > 0)
        {
            // Only the relative order is checked, so other classes registered in between do not
            // matter.
            EXPECT_LT(apClasses[i - 1]->_GetRegistryPosition(), apClasses[i]->_GetRegistryPosition());
            EXPECT_EQ(apClasses[i]->GetSuperClass(), apClasses[i - 1]);
        }
    }
    // The root has no super class, though the null class was registered before
    // it.
    EXPECT_EQ(apClasses[0]->GetSuperClass(), nullptr);
    EXPECT_LT(Lister().FindMetaClass(1)->_GetRegistryPosition(), apClasses[0]->_GetRegistryPosition());

    EXPECT_TRUE(apClasses[1]->HasItemFlags(xSMetaItemFlag::eClassAbstract));
    // xIResource is declared with the plain xMETA_CLASS, yet counts as abstract because IsLoaded
    // is pure virtual. xIApiObject says so through its macro.
    EXPECT_TRUE(apClasses[2]->HasItemFlags(xSMetaItemFlag::eClassAbstract));
    EXPECT_FALSE(apClasses[3]->HasItemFlags(xSMetaItemFlag::eClassAbstract));

    // A stream is known by its own class through the base's pointer.
    xCGameStream oStream;
    xISerializable const* pBase = &oStream;
    EXPECT_EQ(apClasses[0]->GetObjectBestMetaType(pBase), apClasses[3]);

    // Taken before the repeated initialisation, so a duplicate entry in the lister would show as a
    // higher count.
    unsigned const uCount = Lister().GetMetaClasses().GetCount();
    xCTRegisterClass<xCGameStream>::InitializeMetaClass();
    EXPECT_EQ(Lister().GetMetaClasses().GetCount(), uCount);
    EXPECT_EQ(xCTRegisterClass<xCGameStream>::MetaClass(), apClasses[3]);
}
