// Meta classes built by hand: member registration, lookups across member
// kinds and the super chain, iteration orders, the class tree, ownership.
#include "Common/Basis/Editing/xMetaAspect.h"
#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaMemberRegistration.h"
#include "Tests/Basis/Reflection/xMetaTestMembers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Builds meta classes by hand and checks how they keep, find and release their members. Small
// helpers create a member, register it and hand it to a class, which destroys it later unless it
// is flagged as not owned. The fixture links B below A, so that a lookup from B can be compared
// with and without the super class. The last tests follow what clearing or deleting a class does
// to its members and to the tree, with a count of living attributes as evidence.
class xCCountedAttribute : public xIMetaAttribute
{
public:
    xCCountedAttribute() { ++ms_iAlive; }
    ~xCCountedAttribute() override { --ms_iAlive; }
    static inline int ms_iAlive = 0;
};

// The attribute is created with new and then belongs to the class, so the returned reference is
// valid only until the class is cleared or deleted. An id of 0 asks for a generated one.
xIMetaAttribute& Attribute(xCMetaClass& metaClass, xUInt32 id, char const* name, xUInt32 offset = 0)
{
    xIMetaAttribute* const pAttribute = new xIMetaAttribute();
    __xRegisterAttribute(0, metaClass, *pAttribute, id, xCTStr<char>(name), g_sCurrentCategory, offset);
    return *pAttribute;
}

xIMetaProperty& Property(xCMetaClass& metaClass, xUInt32 id, char const* name)
{
    xIMetaProperty* const pProperty = new xCTestProperty(true, true);
    __xRegisterProperty(0, metaClass, *pProperty, id, xCTStr<char>(name), g_sCurrentCategory);
    return *pProperty;
}

std::vector<std::string> Names(xCTVector<xIMetaField const*> const& fields)
{
    std::vector<std::string> vNames;
    for (xIMetaField const* pField : fields)
        vNames.push_back(pField->GetName().Sz());
    return vNames;
}

// A root A and a class B derived from it, both initialised.
class xMetaClassTest : public ::testing::Test
{
protected:
    // Links B to A before initialising either, and goes from the root down: the default aspect is
    // made for A, and B gets none of its own but shares that one.
    xMetaClassTest()
    {
        m_pA->SetName("A"_xs);
        m_pB->SetName("B"_xs);
        m_pB->SetSuperClass(*m_pA);
        m_pA->Initialize();
        m_pB->Initialize();
    }
    // Deletes B before its super class, though the tree accepts either order.
    ~xMetaClassTest() override
    {
        delete m_pB;
        delete m_pA;
    }

    xCMetaClass* m_pA = new xCMetaClass();
    xCMetaClass* m_pB = new xCMetaClass();
    std::vector<std::string> m_vVisited;

public:
    // Public because a test body is a member of a derived class, and C++ does not let it form
    // &xMetaClassTest::Visit from a protected member of the base.
    void Visit(xIMetaField const& field) { m_vVisited.push_back(field.GetName().Sz()); }
};
} // namespace

TEST_F(xMetaClassTest, DerivedClassSharesTheRootsDefaultAspect)
{
    ASSERT_EQ(m_pA->GetAspects().GetCount(), 1u);
    EXPECT_TRUE(m_pB->GetAspects().IsEmpty());
    xIMetaAspect const* const pAspect = m_pA->GetAspects()[0];
    EXPECT_EQ(std::string(pAspect->GetName().Sz()), "Default aspect");
    EXPECT_TRUE(pAspect->IsDefaultAspect());
    EXPECT_EQ(pAspect->GetClass(), m_pA);
    EXPECT_EQ(m_pB->GetDefaultAspect(), pAspect);
    // A second Initialize adds nothing.
    m_pA->Initialize();
    EXPECT_EQ(m_pA->GetAspects().GetCount(), 1u);
}

TEST_F(xMetaClassTest, MembersWithoutIdOrNameGetDynamicIdsAndDefaultNames)
{
    xIMetaAttribute& rAttribute = Attribute(*m_pB, 0, "m_fSpeed");
    // Registered with id 0, so the id is generated and lies at 0xF0000000 or above. The adapter
    // below is given 55 and keeps it.
    EXPECT_GE(rAttribute.GetId(), 0xF0000000u);
    EXPECT_EQ(rAttribute.GetClass(), m_pB);
    EXPECT_EQ(rAttribute.GetDefaultAspect(), m_pA->GetDefaultAspect());

    xIMetaMethod& rMethod = m_pB->RegisterMethod(*new xCTestMethod());
    EXPECT_EQ(std::string(rMethod.GetName().Sz()), "<unnamed meta member>");
    xIMetaAspect& rAspect = m_pB->RegisterAspect(*new xCBasicMetaAspect(), 0, xCTStr<char>());
    EXPECT_EQ(std::string(rAspect.GetName().Sz()), "<unnamed aspect>");
    EXPECT_GE(rAspect.GetId(), 0xF0000000u);
    xCTestAdapter* const pAdapter = new xCTestAdapter(m_pA);
    // A null aspect stands for the default aspect, which B finds at its root A.
    m_pB->AddMetaAdapter(*pAdapter, nullptr, 55, xCTStr<char>());
    EXPECT_EQ(std::string(pAdapter->GetName().Sz()), "<unnamed meta adapter>");
    EXPECT_EQ(pAdapter->GetAspect(), m_pA->GetDefaultAspect());
    EXPECT_EQ(pAdapter->GetId(), 55u);
}

TEST_F(xMetaClassTest, FieldsListInRegistrationOrderAndIterateNewestFirst)
{
    Attribute(*m_pA, 1, "a1");
    Property(*m_pA, 2, "p1");
    Attribute(*m_pA, 3, "a2");
    Property(*m_pB, 4, "p2");
    Attribute(*m_pB, 5, "b1");

    xCTVector<xIMetaField const*> vFields;
    m_pB->GetFields(vFields, true);
    // The super class's fields come first, then the class's own. Attributes and properties stay
    // mixed as they were registered and are not grouped by kind.
    EXPECT_EQ(Names(vFields), (std::vector<std::string>{"a1", "p1", "a2", "p2", "b1"}));
    vFields.Clear();
    m_pB->GetFields(vFields, false);
    EXPECT_EQ(Names(vFields), (std::vector<std::string>{"p2", "b1"}));

    // Visits the same five fields in exactly the reverse order, so the derived class's fields come
    // before those of its super class.
    m_pB->IterateFields(xCTCall1<xIMetaField const&, void>(this, &xMetaClassTest::Visit), true);
    EXPECT_EQ(m_vVisited, (std::vector<std::string>{"b1", "p2", "a2", "p1", "a1"}));
}

TEST_F(xMetaClassTest, FindMemberTakesTheFirstKindHoldingTheIdAlongTheWholeChain)
{
    // Ids 7, 8 and 9 are each given to two members of different kinds, one in A and one in B. This
    // shows which rule decides first, the kind of member or the nearness of the class.
    xIMetaAttribute& rAttribute7 = Attribute(*m_pA, 7, "m_iSeven");
    xIMetaProperty& rProperty7 = Property(*m_pB, 7, "GetSeven/SetSeven");
    xIMetaAdapter& rAdapter8 = *new xCTestAdapter(m_pA);
    m_pA->AddMetaAdapter(rAdapter8, nullptr, 8, "a"_xs);
    xIMetaMethod& rMethod8 = m_pB->RegisterMethod(*new xCTestMethod());
    // Changed after registration, so the lookups below must go by the method's present id and not
    // by the one it was registered with.
    rMethod8.SetId(8);
    xIMetaAspect& rAspect9 = m_pA->RegisterAspect(*new xCBasicMetaAspect(), 9, "view"_xs);
    xIMetaAdapter& rAdapter9 = *new xCTestAdapter(m_pA);
    m_pB->AddMetaAdapter(rAdapter9, nullptr, 9, "b"_xs);

    // Seen from B, attributes are tried along the whole chain before any property, so attribute 7
    // in A wins over property 7 in B. With false A is left out, and the property is the only
    // match.
    EXPECT_EQ(m_pB->FindMember(7, true), &rAttribute7);
    EXPECT_EQ(m_pB->FindMember(7, false), &rProperty7);
    EXPECT_EQ(m_pB->FindField(7, false), &rProperty7);
    EXPECT_EQ(m_pB->FindField(7, true), &rAttribute7);
    // The same through the interface any class kind has.
    xIMetaClass const& rB = *m_pB;
    EXPECT_EQ(rB.FindField(7, true), &rAttribute7);
    EXPECT_EQ(rB.FindMethod(8, true), &rMethod8);
    EXPECT_EQ(m_pB->FindAttribute(7, false), nullptr);
    EXPECT_EQ(m_pB->FindMember(8, true), &rMethod8);
    EXPECT_EQ(m_pA->FindMember(8, false), &rAdapter8);
    // An adapter comes before an aspect. A has no adapter with id 9, so the same id leads to the
    // aspect there.
    EXPECT_EQ(m_pB->FindMember(9, true), &rAdapter9);
    EXPECT_EQ(m_pA->FindMember(9, true), &rAspect9);
    EXPECT_EQ(m_pB->FindMember(77, true), nullptr);
}

TEST_F(xMetaClassTest, FindsAttributesByOffsetAndPropertiesByName)
{
    xIMetaAttribute& rAttribute = Attribute(*m_pA, 1, "m_iAt12", 12);
    xIMetaProperty& rProperty = Property(*m_pA, 2, "GetX/SetX");
    EXPECT_EQ(m_pB->FindAttributeByOffset(12, true), &rAttribute);
    // Only A has a field at offset 12, so without the super classes nothing is found.
    EXPECT_EQ(m_pB->FindAttributeByOffset(12, false), nullptr);
    EXPECT_EQ(m_pB->FindPropertyByName("GetX/SetX", true), &rProperty);
    // Property names are compared with their case.
    EXPECT_EQ(m_pB->FindPropertyByName("getx/setx", true), nullptr);
}

TEST_F(xMetaClassTest, RegisterMethodNamesAsManyArgumentsAsCountedUpToFour)
{
    struct xSCase
    {
        unsigned m_uArguments;
        unsigned m_uNamed;
        char const* m_szExpected;
    };
    // The names used are limited by the argument count, the named count and the four names that
    // can be passed. So {4, 6} names four arguments, {6, 6} leaves the last two empty, and {1, 3}
    // names just one.
    xSCase const aCases[] = {{4, 2, "a,b,,"}, {4, 6, "a,b,c,d"}, {6, 6, "a,b,c,d,,"}, {1, 3, "a"}, {0, 4, ""}};
    for (xSCase const& rCase : aCases)
    {
        xCTestMethod oMethod(rCase.m_uArguments);
        __xRegisterMethod(0, oMethod, 31, "Sc_Move"_xs, "a"_xs, "b"_xs, "c"_xs, "d"_xs, rCase.m_uNamed);
        std::string sNames;
        for (unsigned i = 0; i < oMethod.GetArgumentCount(); ++i)
        {
            if (i)
                sNames += ',';
            sNames += oMethod.GetArgument(i)->GetName().Sz();
        }
        EXPECT_EQ(sNames, rCase.m_szExpected) << rCase.m_uArguments << " " << rCase.m_uNamed;
        EXPECT_EQ(oMethod.GetId(), 31u);
        // The clean name drops the prefix: "Sc_Move" gives "Move".
        EXPECT_EQ(std::string(oMethod.GetCleanName().Sz()), "Move");
    }
}

TEST_F(xMetaClassTest, ClassTreeQueries)
{
    // Lives on the stack and is destroyed before the fixture deletes A, so its destructor has to
    // take it out of A's children.
    xCMetaClass oSibling;
    oSibling.SetSuperClass(*m_pA);
    xCMetaClass oOtherRoot;

    EXPECT_TRUE(m_pB->IsKindOf(*m_pB));
    EXPECT_TRUE(m_pB->IsKindOf(*m_pA));
    EXPECT_FALSE(m_pA->IsKindOf(*m_pB));
    // A class counts as a kind of itself but not as a child of itself.
    EXPECT_FALSE(m_pB->IsChildOfClass(*m_pB));
    EXPECT_TRUE(m_pB->IsChildOfClass(*m_pA));
    EXPECT_EQ(&m_pB->GetRootClass(), m_pA);
    EXPECT_EQ(xIMetaClass::ComputeBestCommonMetaClass(*m_pB, oSibling), m_pA);
    EXPECT_EQ(xIMetaClass::ComputeBestCommonMetaClass(*m_pB, *m_pA), m_pA);
    EXPECT_EQ(xIMetaClass::ComputeBestCommonMetaClass(*m_pA, *m_pB), m_pA);
    // Classes from separate trees have no common class, which gives null and not some shared root.
    EXPECT_EQ(xIMetaClass::ComputeBestCommonMetaClass(*m_pA, oOtherRoot), nullptr);

    // Children are listed newest first.
    ASSERT_EQ(m_pA->GetChildClasses().GetCount(), 2u);
    EXPECT_EQ(m_pA->GetChildClasses().GetFirst(), &oSibling);
    EXPECT_EQ(m_pA->GetChildClasses().GetLast(), m_pB);
}

TEST_F(xMetaClassTest, AdaptedAspectsAreListedOnceAndBuffersAreNotOverrun)
{
    xIMetaAspect* const pView = &m_pA->RegisterAspect(*new xCBasicMetaAspect(), 0, "view"_xs);
    m_pA->AddMetaAdapter(*new xCTestAdapter(m_pA), pView, 0, "a"_xs);
    m_pB->AddMetaAdapter(*new xCTestAdapter(m_pB), pView, 0, "b"_xs);
    m_pB->AddMetaAdapter(*new xCTestAdapter(m_pB), nullptr, 0, "c"_xs);

    xCTVector<xIMetaAspect const*> vAspects;
    m_pB->GetAllAdaptedAspects(vAspects);
    // Three adapters use two aspects: "a" and "b" share the view, which is listed once, and "c"
    // was added with null and so counts for the default aspect.
    ASSERT_EQ(vAspects.GetCount(), 2u);
    EXPECT_EQ(vAspects[0], m_pA->GetDefaultAspect());
    EXPECT_EQ(vAspects[1], pView);

    xIMetaAspect const* apOne[1] = {nullptr};
    // Room for one of the two aspects. The call must stop at the buffer's end and return the
    // number it stored.
    xCTBuffer<xIMetaAspect const*> oOne(apOne, 1);
    EXPECT_EQ(m_pB->GetAllAdaptedAspects(oOne), 1u);
    EXPECT_EQ(apOne[0], m_pA->GetDefaultAspect());

    EXPECT_EQ(m_pB->FindAdapter(*m_pA, *pView, false), nullptr);
    // The adapter is found by the class and the aspect it was made for. B's own view adapter was
    // made for B, so a search for A's has to go on to the super class.
    ASSERT_NE(m_pB->FindAdapter(*m_pA, *pView, true), nullptr);
    EXPECT_EQ(std::string(m_pB->FindAdapter(*m_pA, *pView, true)->GetName().Sz()), "a");
    EXPECT_EQ(std::string(m_pB->FindAdapter(*m_pB, *pView, false)->GetName().Sz()), "b");
}

TEST_F(xMetaClassTest, ClearDestroysOwnedMembersAndLeavesTheOthers)
{
    xCCountedAttribute* const pOwned = new xCCountedAttribute();
    xCCountedAttribute oNotOwned;
    // The object is on the stack, so the flag must be set before the class can clear its members;
    // otherwise the class would destroy memory that did not come from new.
    oNotOwned.SetItemFlags(xSMetaItemFlag::eNotOwned, true);
    __xRegisterAttribute(0, *m_pA, *pOwned, 1, "m_iOwned"_xs, xCTStr<char>(), 0);
    __xRegisterAttribute(0, *m_pA, oNotOwned, 2, "m_iNotOwned"_xs, xCTStr<char>(), 4);
    m_pA->AddMetaAdapter(*new xCTestAdapter(m_pA), nullptr, 0, "a"_xs);
    EXPECT_EQ(xCCountedAttribute::ms_iAlive, 2);

    m_pA->Clear();
    // The one left is the attribute on the stack.
    EXPECT_EQ(xCCountedAttribute::ms_iAlive, 1);
    // A member that is not owned survives but is unlinked and loses its name, so it must be
    // registered again before it can serve another class.
    EXPECT_FALSE(oNotOwned.IsInFieldList());
    EXPECT_TRUE(oNotOwned.GetName().IsEmpty());
    EXPECT_EQ(m_pA->GetFields(), nullptr);
    EXPECT_TRUE(m_pA->GetAttributes().IsEmpty());
    EXPECT_TRUE(m_pA->GetAspects().IsEmpty());
    EXPECT_TRUE(m_pA->GetAdapters().IsEmpty());
    EXPECT_TRUE(m_pA->GetChildClasses().IsEmpty());
    // Clearing a super class also detaches its derived classes; B stays alive, and the fixture
    // still deletes both.
    EXPECT_FALSE(m_pB->IsInList());
}

TEST(xMetaClassTreeTest, EitherClassOfAPairMayBeDestroyedFirst)
{
    xCMetaClass* const pBase = new xCMetaClass();
    xCMetaClass* const pFirst = new xCMetaClass();
    xCMetaClass* const pSecond = new xCMetaClass();
    pFirst->SetSuperClass(*pBase);
    pSecond->SetSuperClass(*pBase);
    // A derived class destroyed first leaves its super class's children.
    delete pFirst;
    ASSERT_EQ(pBase->GetChildClasses().GetCount(), 1u);
    EXPECT_EQ(pBase->GetChildClasses().GetFirst(), pSecond);
    // A base destroyed first detaches the others.
    delete pBase;
    // Were it still linked, deleting pSecond would reach into the list of a base that no longer
    // exists.
    EXPECT_FALSE(pSecond->IsInList());
    delete pSecond;
}
