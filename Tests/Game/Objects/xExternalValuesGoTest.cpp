// The external values object: parents kept once by name, which parents'
// sets are linked, what Apply writes and into what, the null class without a
// target, and the stored form of minor 0.
#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xExternalValuesGo.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// These tests fill a level with sets of values, name their parents and targets, and add the level
// to a scene, after which names can be resolved and parent sets linked. Apply then writes the
// values into the target object's reflected fields, and the tests read those fields back. Three
// small classes serve as targets: this one with two fields, one derived from it, and an unrelated
// one. Parents and targets are held by name, so a test may name an object that is added later or
// does not exist.
class xCExtValTargetGo : public xCGameObject
{
    xMETA_CLASS(xCExtValTargetGo, xCGameObject, 0x0A700390u);

public:
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        xMETA_ATTRIBUTE(oClass, 0x0A700391u, m_fPower);
        xMETA_ATTRIBUTE(oClass, 0x0A700392u, m_iCount);
    }

    float m_fPower = 0.0f;
    int m_iCount = 0;
};

// Adds no field of its own. It exists for its place below xCExtValTargetGo, so that the linking of
// parents can be tried in both directions.
class xCExtValDerivedGo : public xCExtValTargetGo
{
    xMETA_CLASS(xCExtValDerivedGo, xCExtValTargetGo, 0x0A700393u);

public:
    static void StaticConstructor(xCMetaClass&) {}
};

// Its field has the same name and type as the target's m_fPower but another id, and the class is
// not related. A value written here by name alone would show up in the tests.
class xCExtValOtherGo : public xCGameObject
{
    xMETA_CLASS(xCExtValOtherGo, xCGameObject, 0x0A700394u);

public:
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        xMETA_ATTRIBUTE(oClass, 0x0A700395u, m_fPower);
    }

    float m_fPower = 0.0f;
};

xREGISTER_CLASS(xCExtValTargetGo);
xREGISTER_CLASS(xCExtValDerivedGo);
xREGISTER_CLASS(xCExtValOtherGo);

namespace
{
// These repeat the ids given to the target's two fields in its StaticConstructor and have to
// change together with them.
constexpr xUInt32 c_u32Power = 0x0A700391u;
constexpr xUInt32 c_u32Count = 0x0A700392u;

class xCExternalValuesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }

    void SetUp() override
    {
        m_pScene = std::make_unique<xCGameScene>();
        m_pLevel = std::make_unique<xCGameLevel>();
    }
    void TearDown() override
    {
        // The level is owned by the fixture, not by the scene, so it is taken out before either is
        // destroyed. A test that did not register its level simply finds nothing to remove here.
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        m_pScene.reset();
        m_pLevel.reset();
    }

    template <class T>
    T& AddObject(char const* name)
    {
        // The level takes the object by reference, and no test deletes it afterwards.
        T* const pObject = new T();
        pObject->SetGoName(xCTStr<char>(name));
        m_pLevel->AddGameObject(*pObject);
        return *pObject;
    }
    // A set of values for the class, with the named parents.
    xCExternalValuesGo& AddValues(char const* name, xUInt32 targetClassId, std::initializer_list<char const*> parents)
    {
        xCExternalValuesGo& rValues = AddObject<xCExternalValuesGo>(name);
        // An id of 0 leaves the set without a target class.
        rValues.m_oValueSet.SetTargetMetaClassId(targetClassId);
        xCExternalValuesGo::xTParents vParents;
        for (char const* szParent : parents)
            vParents.Add().SetTargetName(xCTStr<char>(szParent));
        rValues._Ui_SetParents(vParents);
        return rValues;
    }
    // The field is looked up in xCExtValTargetGo whatever class the set has. The type of the value
    // matters too, since the variant is built from T: callers pass 2.0f for the float field and 9
    // for the int field.
    template <class T>
    static void AddValue(xCExternalValuesGo& values, xUInt32 fieldId, T const& value)
    {
        xCExternalValue* const pValue =
            static_cast<xCExternalValue*>(xCTRegisterClass<xCExternalValue>::MetaClass()->CreateObject());
        pValue->SetMetaField(*xCTRegisterClass<xCExtValTargetGo>::MetaClass()->FindField(fieldId, true), false);
        xCVariant oValue;
        oValue.ConstructCopy(value);
        pValue->SetValue(oValue);
        values.m_oValueSet._AddValue(*pValue);
    }
    static xCTGoPtrImpl<xCGameObject> Ptr(char const* name)
    {
        xCTGoPtrImpl<xCGameObject> oPtr;
        oPtr.SetTargetName(xCTStr<char>(name));
        return oPtr;
    }
    // Called once the objects are in the level. The parent links are checked only after this,
    // because names need a registered level to lead to objects.
    void Register() { m_pScene->AddLevel(*m_pLevel, true); }
    static std::vector<std::string> Names(xCExternalValuesGo::xTParents const& parents)
    {
        std::vector<std::string> vNames;
        for (auto const& rParent : parents)
            vNames.emplace_back(rParent.GetTargetName().Sz());
        return vNames;
    }

    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
};
} // namespace

TEST_F(xCExternalValuesTest, ParentsAreKeptOncePerName)
{
    // No level is registered here, so duplicates have to be found by name alone. The first
    // occurrence keeps its place: A, B, A, B, C becomes A, B, C.
    xCExternalValuesGo& rValues = AddValues("Values", 0, {"A", "B", "A", "B", "C"});
    EXPECT_EQ(Names(rValues._Ui_GetParents()), (std::vector<std::string>{"A", "B", "C"}));
    for (auto const& rParent : rValues._Ui_GetParents())
        EXPECT_EQ(rParent.GetOwner(), &rValues);
    // The new parent has no name yet, and it must still be added, which brings the count from 3 to
    // 4.
    rValues._Ui_AddParent();
    EXPECT_EQ(rValues._Ui_GetParents().GetCount(), 4u);
}

TEST_F(xCExternalValuesTest, ParentsOfTheClassOrABaseAreLinked)
{
    AddValues("Base", xCExtValTargetGo::c_u32MetaClassId, {});
    AddValues("Derived", xCExtValDerivedGo::c_u32MetaClassId, {});
    AddValues("Other", xCExtValOtherGo::c_u32MetaClassId, {});
    AddValues("Untyped", 0, {});
    // Two of the five are linked. Base describes a base class and Derived the class itself, while
    // Other is unrelated, Untyped has no class and Nobody does not exist.
    xCExternalValuesGo& rOnDerived =
        AddValues("OnDerived", xCExtValDerivedGo::c_u32MetaClassId, {"Base", "Derived", "Other", "Untyped", "Nobody"});
    // The reverse direction is refused: a set for the derived class may hold fields that an object
    // of the base class lacks.
    xCExternalValuesGo& rOnBase = AddValues("OnBase", xCExtValTargetGo::c_u32MetaClassId, {"Derived", "Base"});
    Register();
    xCExternalValueSet* const pBase = &static_cast<xCExternalValuesGo*>(m_pLevel->FindGameObjectByName("Base"_xs))->m_oValueSet;
    xCExternalValueSet* const pDerived =
        &static_cast<xCExternalValuesGo*>(m_pLevel->FindGameObjectByName("Derived"_xs))->m_oValueSet;
    EXPECT_EQ(rOnDerived.m_oValueSet.GetParents().GetCount(), 2u);
    EXPECT_TRUE(rOnDerived.m_oValueSet.HasParent(*pBase));
    EXPECT_TRUE(rOnDerived.m_oValueSet.HasParent(*pDerived));
    ASSERT_EQ(rOnBase.m_oValueSet.GetParents().GetCount(), 1u);
    EXPECT_TRUE(rOnBase.m_oValueSet.HasParent(*pBase));
}

TEST_F(xCExternalValuesTest, ParentsThatWouldCloseACycleAreNotLinked)
{
    xCExternalValuesGo& rA = AddValues("A", xCExtValTargetGo::c_u32MetaClassId, {"B"});
    xCExternalValuesGo& rB = AddValues("B", xCExtValTargetGo::c_u32MetaClassId, {"A", "B"});
    Register();
    // A links B first; B then meets A, which has B as an ancestor, and itself.
    EXPECT_TRUE(rA.m_oValueSet.HasParent(rB.m_oValueSet));
    EXPECT_TRUE(rB.m_oValueSet.GetParents().IsEmpty());
    // Nothing is checked after this call. It is enough that the walk over the parents comes back.
    rA.Apply();
}

TEST_F(xCExternalValuesTest, ApplyWritesOwnValuesFirstThenTheParentsDepthFirst)
{
    xCExtValTargetGo& rTarget = AddObject<xCExtValTargetGo>("Lamp");
    xCExtValOtherGo& rOther = AddObject<xCExtValOtherGo>("Stone");
    xCExternalValuesGo& rGrand = AddValues("Grand", xCExtValTargetGo::c_u32MetaClassId, {});
    AddValue(rGrand, c_u32Count, 9);
    xCExternalValuesGo& rParent = AddValues("Parent", xCExtValTargetGo::c_u32MetaClassId, {});
    AddValue(rParent, c_u32Power, 2.0f);
    AddValue(rParent, c_u32Count, 5);
    xCExternalValuesGo& rValues = AddValues("Values", xCExtValTargetGo::c_u32MetaClassId, {"Parent", "Grand"});
    AddValue(rValues, c_u32Power, 1.0f);
    Register();
    // Parent gets its own parent only now, after the level is registered. Grand can then be
    // reached from Values in two ways, directly and through Parent, and the refresh below brings
    // the links of Values up to date.
    xCExternalValuesGo::xTParents vGrand;
    vGrand.Add().SetTargetName("Grand"_xs);
    rParent._Ui_SetParents(vGrand);
    rValues._RefreshValueSetParents();

    rValues._Ui_SetTargetPtr(Ptr("Lamp"));
    rValues.Apply();
    // The first value found for a field wins. Values gives power 1, so Parent's 2 is passed over;
    // Parent gives count 5, so Grand's 9 is passed over.
    EXPECT_EQ(rTarget.m_fPower, 1.0f);
    EXPECT_EQ(rTarget.m_iCount, 5);
    // ApplyValues writes only the set's own values.
    rTarget.m_iCount = 0;
    // Values itself holds only the power, so the count stays at 0 although two ancestors have one.
    rValues.m_oValueSet.ApplyValues(&rTarget);
    EXPECT_EQ(rTarget.m_iCount, 0);

    // An object of another class is left alone, its class taken or not.
    rValues._Ui_SetTargetPtr(Ptr("Stone"));
    // Set after the pointer, so that the set is surely meant for xCExtValTargetGo while its target
    // is an xCExtValOtherGo, whatever choosing the target did to the class.
    rValues.m_oValueSet.SetTargetMetaClassId(xCExtValTargetGo::c_u32MetaClassId);
    rValues.Apply();
    EXPECT_EQ(rOther.m_fPower, 0.0f);
}

TEST_F(xCExternalValuesTest, WithoutATargetNothingIsWrittenAndTheNullClassShows)
{
    xCExtValTargetGo& rTarget = AddObject<xCExtValTargetGo>("Lamp");
    xCExternalValuesGo& rValues = AddValues("Values", xCExtValTargetGo::c_u32MetaClassId, {});
    AddValue(rValues, c_u32Power, 3.0f);
    Register();
    rValues._Ui_SetTargetPtr(Ptr("Nobody"));
    rValues.Apply();
    EXPECT_EQ(rTarget.m_fPower, 0.0f);
    // Id 1 belongs to the null class. Its name and label are read from the registry, so the test
    // does not depend on their wording.
    xIMetaClass const* const pNull = xCMetaClassLister::GrabInstance().FindMetaClass(1);
    ASSERT_NE(pNull, nullptr);
    EXPECT_STREQ(rValues.GetTargetClassName().Sz(), pNull->GetName().Sz());
    EXPECT_STREQ(rValues.GetTargetClassLabel().Sz(), xCTString<char>(pNull->GetLabel()).Sz());
    // Pointing at an existing object is enough to change the shown class; no further Apply or
    // refresh is needed.
    rValues._Ui_SetTargetPtr(Ptr("Lamp"));
    EXPECT_STREQ(rValues.GetTargetClassName().Sz(), "xCExtValTargetGo");
}

TEST_F(xCExternalValuesTest, MinorZeroHoldsNoParents)
{
    xCExternalValuesGo oSaved;
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSaved.Serialize(oSaver));
    // The tokens up to the target: the parents' count is the last.
    xCTestRecordSerializer oLoader(false);
    ASSERT_TRUE(xTestLoadAsMinor(oLoader, oSaved, xCExternalValuesGo::c_u32MetaClassId, 0));
    // The last token is held back, so the loader has no count of parents to offer. Writing the
    // bound as i + 1 also keeps an empty list from wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < oSaver.GetValues().size(); ++i)
        oLoader.Add(oSaver.GetValues()[i]);
    xCExternalValuesGo oLoaded;
    ASSERT_TRUE(oLoaded.Serialize(oLoader));
    EXPECT_TRUE(oLoaded._Ui_GetParents().IsEmpty());
}
