// Class categories and editions of game-object classes, the creatable-class
// rules built on them, and the game-object state base.
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaItemUserData.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Framework/xGameObjectEdition.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Kernel/Application/xPlatform.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A small class tree standing for game-object classes.
class xITestPiece : public xISerializable
{
    // The base passed to the walks below. It is registered as abstract, so it also serves as the
    // case refused with the reason "Abstract".
    xMETA_ABSTRACT_CLASS(xITestPiece, xISerializable, 0x7E57C000);
};
// No category, edition or flag is attached to this class in these tests. It shows that a class
// with nothing attached can be created, and the expected lists depend on it staying that way.
class xCReadyPiece : public xITestPiece
{
    xMETA_CLASS(xCReadyPiece, xITestPiece, 0x7E57C001);
};
// Carries the work-in-progress edition from the second test on. That edition is not taken off
// again, so no later check may count on this class being offered.
class xCUnfinishedPiece : public xITestPiece
{
    xMETA_CLASS(xCUnfinishedPiece, xITestPiece, 0x7E57C002);
};
// Takes the category changes in the first test and the obsolete flag in the second, which clears
// the flag before it ends.
class xCOldPiece : public xITestPiece
{
    xMETA_CLASS(xCOldPiece, xITestPiece, 0x7E57C003);
};
// Its edition is switched between tests. A test that leaves it on anything but the default must
// put the default back, because this class is expected among the offered ones.
class xCToolPiece : public xITestPiece
{
    xMETA_CLASS(xCToolPiece, xITestPiece, 0x7E57C004);
};
// Two levels below the base.
class xCLatePiece : public xCReadyPiece
{
    xMETA_CLASS(xCLatePiece, xCReadyPiece, 0x7E57C005);
};
// The name lists asserted below come in this same order, with xCLatePiece after xCToolPiece
// although it derives from xCReadyPiece. They are compared as vectors, so the order is part of
// what is checked.
xREGISTER_CLASS(xITestPiece);
xREGISTER_CLASS(xCReadyPiece);
xREGISTER_CLASS(xCUnfinishedPiece);
xREGISTER_CLASS(xCOldPiece);
xREGISTER_CLASS(xCToolPiece);
xREGISTER_CLASS(xCLatePiece);

namespace
{
// Collects the names of the classes offered; stops after a number of them.
class xCOffered
{
public:
    // The default, the largest unsigned value, lets a walk run to its end.
    explicit xCOffered(unsigned stopAfter = ~0u) : m_uStopAfter(stopAfter) {}
    // The name is stored before the limit is tested, so the class that reaches the limit is kept:
    // with a limit of 1, the first push makes the size 1 and answers eStop. A limit of 0 would
    // also yield one name.
    xIteration::EType Visit(xIMetaClass const& metaClass)
    {
        m_vNames.push_back(metaClass.GetName().Sz());
        return m_vNames.size() >= m_uStopAfter ? xIteration::eStop : xIteration::eContinue;
    }
    // The walk calls back into Visit on this object. Names are appended and never cleared, so each
    // walk needs a fresh xCOffered. The list is returned by value, which lets a test collect from
    // a temporary.
    std::vector<std::string> Collect(xIMetaClass const& base)
    {
        xCGameObjectEdition::IterateCreatableClasses(
            base, xCTCall1<xIMetaClass const&, xIteration::EType>(this, &xCOffered::Visit));
        return m_vNames;
    }

    unsigned m_uStopAfter;
    std::vector<std::string> m_vNames;
};

// Sets a launch mode for the scope, then puts the former one back.
class xCLaunchModeScope
{
public:
    // The former mode is read in the initializer, before the body sets the new one. The other way
    // round, the destructor would restore the wrong mode.
    explicit xCLaunchModeScope(xPlatform::ELaunchMode::Type mode) : m_eFormer(xPlatform::GetLaunchMode())
    {
        xPlatform::SetLaunchMode(mode);
    }
    // Runs on every way out of the scope, so a failed assertion that returns early does not leave
    // the mode changed for later tests.
    ~xCLaunchModeScope() { xPlatform::SetLaunchMode(m_eFormer); }

private:
    xPlatform::ELaunchMode::Type m_eFormer;
};

// Gives a mutable metaclass, since the tests attach data and set flags on it. The pointer is
// dereferenced unchecked, which is why each test starts the reflection first.
template <class T>
xCMetaClass& _Class()
{
    return *xCTRegisterClass<T>::MetaClass();
}
} // namespace

TEST(xGameObjectClassesTest, ClassesReportTheirAttachedCategoryElseTheDefault)
{
    xStartReflectionForTests();
    struct xSCategory
    {
        xCGameObjectMetaClassCategory const& m_rCategory;
        char const* m_szName;
        xCTStr<char> m_sIcon;
    } const aCategories[] = {
        {xGameObjectMetaClassCategory::Default(), "Default", xIcons::Actor},
        {xGameObjectMetaClassCategory::Sample(), "Sample", xIcons::Help},
        {xGameObjectMetaClassCategory::Test(), "Test", xIcons::Test},
        {xGameObjectMetaClassCategory::Build(), "Level building", xIcons::Level},
        {xGameObjectMetaClassCategory::Code(), "Script & structure", xIcons::Script},
        {xGameObjectMetaClassCategory::Render(), "Render", xIcons::Actor},
        {xGameObjectMetaClassCategory::Audio(), "Audio", xIcons::Sound},
    };
    for (xSCategory const& rRow : aCategories)
    {
        EXPECT_EQ(rRow.m_rCategory.GetName(), xCTStr<char>(rRow.m_szName));
        EXPECT_EQ(rRow.m_rCategory.GetIcon(), rRow.m_sIcon) << rRow.m_szName;
    }
    // Built once: the same object every time.
    EXPECT_EQ(&xGameObjectMetaClassCategory::Audio(), &xGameObjectMetaClassCategory::Audio());
    // Both of these use the Actor icon, so only the name can tell them apart.
    EXPECT_FALSE(xGameObjectMetaClassCategory::Default() == xGameObjectMetaClassCategory::Render());
    // A category built on the spot equals the shared one, so equality goes by content and not by
    // address.
    EXPECT_TRUE(xCGameObjectMetaClassCategory("Render"_xs, xIcons::Actor) == xGameObjectMetaClassCategory::Render());

    xCMetaClass& rClass = _Class<xCOldPiece>();
    EXPECT_EQ(xCGameObjectMetaClassCategory::GetOf(rClass), xGameObjectMetaClassCategory::Default());
    xCGameObjectMetaClassCategory::AttachTo(rClass, xGameObjectMetaClassCategory::Audio());
    EXPECT_EQ(xCGameObjectMetaClassCategory::GetOf(rClass), xGameObjectMetaClassCategory::Audio());
    // A later category takes the former one's place; re-attaching the one
    // attached is safe.
    xCGameObjectMetaClassCategory::AttachTo(rClass, xCGameObjectMetaClassCategory("Doors"_xs, xIcons::Gear));
    xCGameObjectMetaClassCategory::AttachTo(rClass, xCGameObjectMetaClassCategory::GetOf(rClass));
    EXPECT_EQ(xCGameObjectMetaClassCategory::GetOf(rClass).GetName(), "Doors"_xs);
    // Not inherited: a derived class has its own (none here).
    EXPECT_EQ(xCGameObjectMetaClassCategory::GetOf(_Class<xCLatePiece>()), xGameObjectMetaClassCategory::Default());

    // Data of another kind under the category's id is not taken for one.
    xCMetaClass& rOther = _Class<xCToolPiece>();
    // An int is stored under the id that the category lookup uses. The lookup therefore finds an
    // item but must check its type before reading it as a category.
    rOther.AddUserData(*new xCTMetaItemUserData<int>(c_uGameObjectCategoryMetaItemUserDataId, 5));
    EXPECT_EQ(xCGameObjectMetaClassCategory::GetOf(rOther), xGameObjectMetaClassCategory::Default());
    rOther.RemoveUserDataValue(c_uGameObjectCategoryMetaItemUserDataId);
}

TEST(xGameObjectClassesTest, EditionsAbstractAndObsoleteClassesAreNotOffered)
{
    xStartReflectionForTests();
    // Starts with text so that the check for an empty reason proves that a successful call clears
    // it.
    xCTString<char> sReason = "former"_xs;
    EXPECT_TRUE(xCGameObjectEdition::Default().CanBeCreated(&sReason));
    EXPECT_TRUE(sReason.IsEmpty());
    EXPECT_FALSE(xCGameObjectEdition::WorkInProgress().CanBeCreated(nullptr));

    xCGameObjectEdition::AttachTo(_Class<xCUnfinishedPiece>(), xCGameObjectEdition::WorkInProgress());
    _Class<xCOldPiece>().SetItemFlags(xSMetaItemFlag::eObsolete, true);
    // One row for each ground of refusal and one for a class with none, whose reason must come
    // back empty.
    struct xSCase
    {
        xIMetaClass const& m_rClass;
        bool m_bCreatable;
        char const* m_szReason;
    } const aCases[] = {
        {_Class<xITestPiece>(), false, "Abstract"},
        {_Class<xCOldPiece>(), false, "Obsolete"},
        {_Class<xCUnfinishedPiece>(), false, "Work in progress"},
        {_Class<xCReadyPiece>(), true, ""},
    };
    for (xSCase const& rCase : aCases)
    {
        // Refilled for each row; otherwise text left by the row before could pass for this row's
        // answer.
        sReason = "former"_xs;
        EXPECT_EQ(xCGameObjectEdition::CanMetaClassBeCreated(rCase.m_rClass, &sReason), rCase.m_bCreatable)
            << rCase.m_szReason;
        EXPECT_EQ(sReason, xCTStr<char>(rCase.m_szReason));
        // The reason is optional: the answer must be the same without a string to write to.
        EXPECT_EQ(xCGameObjectEdition::CanMetaClassBeCreated(rCase.m_rClass, nullptr), rCase.m_bCreatable);
    }

    // A default edition attached explicitly must count the same as no edition, so the class stays
    // in the list below.
    xCGameObjectEdition::AttachTo(_Class<xCToolPiece>(), xCGameObjectEdition::Default());
    // The abstract base, the unfinished class and the obsolete one are left out, while
    // xCLatePiece, two levels down, is reached.
    EXPECT_EQ(xCOffered().Collect(_Class<xITestPiece>()),
              (std::vector<std::string>{"xCReadyPiece", "xCToolPiece", "xCLatePiece"}));
    // The callback's answer ends the walk.
    EXPECT_EQ(xCOffered(1).Collect(_Class<xITestPiece>()), std::vector<std::string>{"xCReadyPiece"});
    // The walk starts below the base.
    EXPECT_EQ(xCOffered().Collect(_Class<xCLatePiece>()), std::vector<std::string>{});
    // Metaclasses are shared by all tests of the process, so the flag is cleared again here.
    _Class<xCOldPiece>().SetItemFlags(xSMetaItemFlag::eObsolete, false);
}

TEST(xGameObjectClassesTest, InternalClassesAreCreatableOnlyInTheNormalLaunchMode)
{
    xStartReflectionForTests();
    xCTString<char> sReason;
    {
        // The inner braces end this scope before the demo mode is set, so the second scope saves
        // the mode the test began with and not eDev.
        xCLaunchModeScope const oMode(xPlatform::ELaunchMode::eDev);
        xCGameObjectEdition::AttachTo(_Class<xCToolPiece>(), xCGameObjectEdition::Internal());
        EXPECT_TRUE(xCGameObjectEdition::CanMetaClassBeCreated(_Class<xCToolPiece>(), &sReason));
        EXPECT_TRUE(sReason.IsEmpty());
    }
    xCLaunchModeScope const oMode(xPlatform::ELaunchMode::eDemo);
    // The edition is fetched and attached again under the new mode, so the check does not depend
    // on whether the mode is read when the edition is made or when the class is asked.
    xCGameObjectEdition::AttachTo(_Class<xCToolPiece>(), xCGameObjectEdition::Internal());
    EXPECT_FALSE(xCGameObjectEdition::CanMetaClassBeCreated(_Class<xCToolPiece>(), &sReason));
    EXPECT_EQ(sReason, "Internal"_xs);
    xCOffered oOffered;
    // The walk must apply the same launch-mode rule as the direct question above.
    for (std::string const& sName : oOffered.Collect(_Class<xITestPiece>()))
        EXPECT_NE(sName, "xCToolPiece");
    xCGameObjectEdition::AttachTo(_Class<xCToolPiece>(), xCGameObjectEdition::Default());
}

TEST(xGameObjectClassesTest, GameObjectStateBaseIsAnAbstractReflectedClass)
{
    xStartReflectionForTests();
    xIMetaClass const* const pClass = xCTRegisterClass<xIGoState>::MetaClass();
    ASSERT_NE(pClass, nullptr);
    EXPECT_EQ(pClass->GetId(), 0x06AD6A40u);
    EXPECT_EQ(pClass->GetLabel(), "GameObject State"_xs);
    EXPECT_TRUE(pClass->IsAbstract());
    // Metaclasses are compared by address, as there is one for each registered class.
    EXPECT_EQ(pClass->GetSuperClass(), xCTRegisterClass<xISerializable>::MetaClass());
}
