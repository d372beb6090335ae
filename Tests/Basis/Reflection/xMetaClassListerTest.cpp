// The class registry and the reflection start-up passes, on the test classes
// queued from three units.
#include "Common/Basis/Editing/xMetaAspect.h"
#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xMetaProperty.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"
#include "Tests/Basis/Reflection/xMetaTestMembers.h"
#include "Tests/Support/xStopPattern.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
// Checks the global class registry and the results of the start-up passes, mostly on test classes
// with ids from 70001 up. The fixture starts reflection before a test body runs, and the bodies
// then read one shared registry, so a test that renames or clears a class has to put it back.
// Refused registrations are recognised by the text they write to stderr. The fatal stop and the
// full life cycle run in child processes, because they end the process or empty the registry.
class xMetaClassListerTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }

    static xCMetaClassLister& Lister() { return xCMetaClassLister::GrabInstance(); }
    // The lookup result is dereferenced unchecked, so the id must belong to a registered class; an
    // unknown id gives null.
    static unsigned Position(xUInt32 id) { return Lister().FindMetaClass(id)->_GetRegistryPosition(); }
    static std::string Label(xIMetaItem const* item) { return item ? item->GetLabel().Sz() : "<none>"; }
};
} // namespace

TEST_F(xMetaClassListerTest, SuperClassesAreRegisteredBeforeTheClassesQueuedAheadOfThem)
{
    // Queued Ring, Circle, Shape; Twig before Branch and Node; Derived before Base.
    EXPECT_LT(Position(70001), Position(70002));
    // A smaller position means an earlier registration. The queue holds the ring first, yet the
    // circle it derives from must come out ahead of it.
    EXPECT_LT(Position(70002), Position(70003));
    EXPECT_LT(Position(70001), Position(70004));
    EXPECT_LT(Position(70004), Position(70006));
    EXPECT_LT(Position(70030), Position(70032));
    EXPECT_LT(Position(70032), Position(70033));
    EXPECT_LT(Position(70020), Position(70021));
    // The null class is registered ahead of the first root.
    EXPECT_LT(Position(1), Position(70001));

    xCMetaClass* const pRing = xCTRegisterClass<xCTestRing>::MetaClass();
    // Asserted before the pointer is used, because MetaClass() can also give the queued marker,
    // before start-up, or null, after a refusal.
    ASSERT_TRUE(_xIsMetaClassBuilt(pRing));
    EXPECT_EQ(pRing->GetSuperClass(), xCTRegisterClass<xCTestCircle>::MetaClass());
    EXPECT_EQ(pRing->GetSuperClass()->GetSuperClass(), xCTRegisterClass<xCTestShape>::MetaClass());
    // The chain ends in null: a root class reports no super class, not the null class registered
    // with id 1.
    EXPECT_EQ(pRing->GetSuperClass()->GetSuperClass()->GetSuperClass(), nullptr);
}

TEST_F(xMetaClassListerTest, ClassQueuedByThreeUnitsIsRegisteredOnce)
{
    // Counted over the whole list, since a lookup by id returns a single class and would hide a
    // duplicate.
    unsigned uCircles = 0;
    for (xIMetaClass const* pClass : Lister().GetMetaClasses())
        if (pClass->GetId() == 70002)
            ++uCircles;
    EXPECT_EQ(uCircles, 1u);
    EXPECT_EQ(g_iTestCircleStaticConstructorRuns, 1);

    // Running an initialiser again only looks the class up.
    xCMetaClass* const pCircle = xCTRegisterClass<xCTestCircle>::MetaClass();
    // Pointer and count are both taken before the repeated initialisation: the pointer reveals a
    // replaced class, the count an added one.
    unsigned const uCount = Lister().GetMetaClasses().GetCount();
    xCTRegisterClass<xCTestCircle>::InitializeMetaClass();
    EXPECT_EQ(xCTRegisterClass<xCTestCircle>::MetaClass(), pCircle);
    EXPECT_EQ(Lister().GetMetaClasses().GetCount(), uCount);
}

TEST_F(xMetaClassListerTest, RegisteredClassesCarryTheirDeclaration)
{
    xCMetaClass const* const pCircle = xCTRegisterClass<xCTestCircle>::MetaClass();
    EXPECT_EQ(std::string(pCircle->GetName().Sz()), "xCTestCircle");
    EXPECT_EQ(Label(pCircle), "Circle");
    EXPECT_EQ(pCircle->GetVersion(), xCVersion(2, 3));
    EXPECT_EQ(pCircle->GetObjectSizeAndAlign().m_uSize, sizeof(xCTestCircle));
    EXPECT_FALSE(pCircle->IsAbstract());
    EXPECT_TRUE(xCTRegisterClass<xCTestShape>::MetaClass()->IsAbstract());
    EXPECT_TRUE(xCTRegisterClass<xCTestPolygon>::MetaClass()->IsAbstract());
    EXPECT_FALSE(xCTRegisterClass<xCTestSquare>::MetaClass()->IsAbstract());
    EXPECT_EQ(xCTRegisterClass<xCTestVec>::MetaClass()->GetVersion(), xCVersion(1, 0));

    // Members declared in a category carry it; the super class's do not.
    ASSERT_NE(pCircle->FindAttribute(c_u32TestCircleRadius, false), nullptr);
    EXPECT_EQ(std::string(pCircle->FindAttribute(c_u32TestCircleRadius, false)->GetCategory().Sz()), "Geometry");
    // The second argument decides whether the search goes on into the super classes. The x belongs
    // to the shape, so it is found from the circle only with true, while the radius is the
    // circle's own and is found with false.
    EXPECT_TRUE(pCircle->FindAttribute(c_u32TestShapeX, true)->GetCategory().IsEmpty());
    // The radius follows the shape's pointer to its virtual table and its x
    // (in the shape's tail padding where pointers are 8 bytes).
    EXPECT_EQ(pCircle->FindAttribute(c_u32TestCircleRadius, false)->GetOffset(), sizeof(void*) + sizeof(float));

    // The best class of an object is its dynamic class's.
    xCTestRing const oRing;
    // The question is put to the circle's class, but the answer must come from the object: a ring
    // gives the ring's class, not the class that was asked.
    EXPECT_EQ(pCircle->GetObjectBestMetaType(&oRing), xCTRegisterClass<xCTestRing>::MetaClass());
    xCTestVec const oVec;
    EXPECT_EQ(xCTRegisterClass<xCTestVec>::MetaClass()->GetObjectBestMetaType(&oVec), xCTRegisterClass<xCTestVec>::MetaClass());
}

TEST_F(xMetaClassListerTest, LookupsByIdNameAndIdentity)
{
    xIMetaClass* const pCircle = xCTRegisterClass<xCTestCircle>::MetaClass();
    EXPECT_EQ(Lister().FindMetaClass(70002), pCircle);
    EXPECT_EQ(Lister().TryFindMetaClass(70002), pCircle);
    EXPECT_EQ(Lister().FindMetaClass(69999), nullptr);

    EXPECT_EQ(Lister().FindMetaClassByName("xCTestCircle"), pCircle);
    // The second argument asks for a match of case. The lower-case spelling finds the class with
    // false and nothing with true.
    EXPECT_EQ(Lister().TryFindMetaClassByName("xctestcircle", false), pCircle);
    EXPECT_EQ(Lister().TryFindMetaClassByName("xctestcircle", true), nullptr);
    // A name must match in full; a leading part of it is not enough.
    EXPECT_EQ(Lister().FindMetaClassByName("xCTestCirc"), nullptr);
    // A null name is accepted and finds nothing.
    EXPECT_EQ(Lister().FindMetaClassByName(nullptr), nullptr);

    xCMetaTypeFullId oId;
    oId.Append(70002, false);
    EXPECT_EQ(Lister().FindMetaClassByFullId(oId), pCircle);
    xCMetaTypeFullId oConstId;
    // The second argument of Append is part of the type's identity: 70002 with true is another
    // type than 70002 with false, and no class is registered for it.
    oConstId.Append(70002, true);
    EXPECT_EQ(Lister().FindMetaClassByFullId(oConstId), nullptr);
    EXPECT_EQ(Lister().TryFindMetaClassByType(typeid(xCTestCircle)), pCircle);
    EXPECT_TRUE(Lister().HasMetaClass(*pCircle));
    // The object from _GrabNullMetaClass stands outside the registry, although id 1 finds a
    // registered class named xCNullClass.
    EXPECT_FALSE(Lister().HasMetaClass(xCMetaClassLister::_GrabNullMetaClass()));
}

TEST_F(xMetaClassListerTest, NameLookupsFollowRenamedClasses)
{
    xIMetaClass* const pTwig = xCTRegisterClass<xCTestTwig>::MetaClass();
    ASSERT_EQ(Lister().FindMetaClassByName("xCTestTwig"), pTwig);
    // The first lookup has already succeeded under the old name, so an answer remembered from it
    // would show here: after the rename the old name must find nothing and the new one must find
    // the twig.
    pTwig->SetName("xCTestRenamedTwig"_xs);
    EXPECT_EQ(Lister().FindMetaClassByName("xCTestTwig"), nullptr);
    EXPECT_EQ(Lister().TryFindMetaClassByName("XCTESTRENAMEDTWIG", false), pTwig);
    // The registry is shared with the other tests, so the original name is restored.
    pTwig->SetName("xCTestTwig"_xs);
    EXPECT_EQ(Lister().FindMetaClassByName("xCTestTwig"), pTwig);

    // Clearing a class empties its name as well.
    xCMetaClass* const pLeaf = xCTRegisterClass<xCTestLeaf>::MetaClass();
    ASSERT_EQ(Lister().FindMetaClassByName("xCTestLeaf"), pLeaf);
    pLeaf->Clear();
    EXPECT_EQ(Lister().FindMetaClassByName("xCTestLeaf"), nullptr);
    // Restores the name and the place below the node. Other tests use the same class tree, and the
    // one on inherited classes expects exactly two direct children there.
    pLeaf->SetName("xCTestLeaf"_xs);
    pLeaf->SetSuperClass(*xCTRegisterClass<xCTestNode>::MetaClass());
}

TEST_F(xMetaClassListerTest, StaticConstructorsRunOnceEachSuperClassFirstWithAnEmptyCategory)
{
    // Gives the position of the first log entry with this name, or -1 when there is none. That is
    // why the square, which has no order to keep here, is checked for at least 0.
    auto const Index = [](char const* name) {
        for (unsigned i = 0; i < g_vTestStaticConstructorLog.size(); ++i)
            if (g_vTestStaticConstructorLog[i] == name)
                return int(i);
        return -1;
    };
    // The exact size matters as much as the order: a static constructor that ran twice would make
    // the log longer even if the order checks still held.
    EXPECT_EQ(g_vTestStaticConstructorLog.size(), 8u);
    EXPECT_LT(Index("xCTestShape"), Index("xCTestCircle"));
    EXPECT_LT(Index("xCTestCircle"), Index("xCTestRing"));
    EXPECT_LT(Index("xCTestBase"), Index("xCTestDerived"));
    EXPECT_GE(Index("xCTestSquare"), 0);
    // The current category is one global. A value left behind by one static constructor would
    // carry over to the members that the next one declares.
    EXPECT_TRUE(g_bTestCategoryEmptyAtEveryStart);
    EXPECT_TRUE(g_sCurrentCategory.IsEmpty());

    // Pass 7000 ran before and pass 3700 after the static constructors.
    EXPECT_TRUE(g_bTestClassesBuiltAtStaticConstructors);
    // Static constructors may therefore use the built classes but cannot rely on final names,
    // which come with the later pass.
    EXPECT_FALSE(g_bTestFinalNamesBuiltAtStaticConstructors);

    // The queue and the static constructors are released; the classes stay.
    EXPECT_EQ(Lister().GetQueuedInitializerCount(), 0u);
    EXPECT_EQ(Lister().GetStaticConstructorCount(), 0u);
    EXPECT_GT(Lister().GetMetaClasses().GetCount(), 30u);
}

TEST_F(xMetaClassListerTest, FindMemberPrecedenceOnRegisteredClasses)
{
    xCMetaClass const* const pDerived = xCTRegisterClass<xCTestDerived>::MetaClass();
    xCMetaClass const* const pBase = xCTRegisterClass<xCTestBase>::MetaClass();
    xIMetaMember const* const pBaseAttribute = pBase->FindAttribute(c_u32TestShared, false);
    xIMetaMember const* const pOwnProperty = pDerived->FindProperty(c_u32TestShared, false);
    ASSERT_NE(pBaseAttribute, nullptr);
    ASSERT_NE(pOwnProperty, nullptr);
    // The id c_u32TestShared belongs to an attribute of the base and to a property of the derived
    // class. With super classes included, attributes are searched along the whole chain before
    // properties, so the base's attribute wins over the derived class's own property. Without them
    // the base is not visited and the property is found.
    EXPECT_EQ(pDerived->FindMember(c_u32TestShared, true), pBaseAttribute);
    EXPECT_EQ(pDerived->FindMember(c_u32TestShared, false), pOwnProperty);
    EXPECT_EQ(pDerived->FindField(c_u32TestShared, false), pOwnProperty);
    EXPECT_EQ(pDerived->FindAttribute(c_u32TestShared, false), nullptr);
    ASSERT_NE(pDerived->FindMember(c_u32TestDerivedMethod, true), nullptr);
    EXPECT_EQ(pDerived->FindMember(c_u32TestDerivedMethod, true)->GetItemType(), xSMetaItemType::eMethod);
    ASSERT_NE(pDerived->FindAdapter(c_u32TestDerivedAdapter, false), nullptr);
    // The derived class holds the adapter, but the aspect is the base's, because a derived class
    // shares the default aspect of its root.
    EXPECT_EQ(pDerived->FindAdapter(c_u32TestDerivedAdapter, false)->GetAspect(), pBase->GetDefaultAspect());
    // Every root class got its default aspect in pass 7000.
    EXPECT_NE(pBase->GetDefaultAspect(), nullptr);
    EXPECT_EQ(pDerived->GetDefaultAspect(), pBase->GetDefaultAspect());
}

TEST_F(xMetaClassListerTest, LabelPassLabelsMembersWithoutLabel)
{
    xCMetaClass const* const pLabels = xCTRegisterClass<xCTestLabels>::MetaClass();
    struct xSCase
    {
        xUInt32 m_u32Id;
        char const* m_szLabel;
    };
    xSCase const aAttributes[] = {{1, "Event"}, {2, "Instance identifier"}, {3, "m_b3d"}, {4, "Update 3D"}, {5, "Speed"}};
    for (xSCase const& rCase : aAttributes)
        EXPECT_EQ(Label(pLabels->FindAttribute(rCase.m_u32Id, false)), rCase.m_szLabel) << rCase.m_u32Id;
    // Attribute 3 has no stored label even after the pass. The text m_b3d checked above is what
    // GetLabel gives in that case, so HasLabel is the way to tell a real label from this fallback.
    EXPECT_FALSE(pLabels->FindAttribute(3, false)->HasLabel());

    // Properties 12 and 13 both end up as "Island": labels need not be unique and cannot serve as
    // keys.
    xSCase const aProperties[] = {{10, "Go"}, {11, "Visible"}, {12, "Island"}, {13, "Island"}, {14, "A/ set a"}};
    for (xSCase const& rCase : aProperties)
        EXPECT_EQ(Label(pLabels->FindProperty(rCase.m_u32Id, false)), rCase.m_szLabel) << rCase.m_u32Id;

    xSCase const aMethods[] = {{20, "Foo"}, {21, "Open"}, {22, "Update 3d"}, {23, "Hit points"}};
    for (xSCase const& rCase : aMethods)
        EXPECT_EQ(Label(pLabels->FindMethod(rCase.m_u32Id, false)), rCase.m_szLabel) << rCase.m_u32Id;

    xIMetaMethod const* const pScale = xCTRegisterClass<xCTestSquare>::MetaClass()->FindMethod(c_u32TestSquareScale, false);
    ASSERT_NE(pScale, nullptr);
    EXPECT_EQ(Label(pScale), "Scale");
    // Arguments are counted from 0, so index 1 is the second one.
    EXPECT_EQ(std::string(pScale->GetArgument(1)->GetName().Sz()), "Pivot");
}

TEST_F(xMetaClassListerTest, NamePassBuildsComposedNames)
{
    xIMetaClass* const pList = Lister().FindMetaClassByName("xCTestList<xCTestCircle*>");
    ASSERT_NE(pList, nullptr);
    // The element type is not part of the general class interface used here, so the cast reaches
    // the typed list class and also proves that the name led to the right kind of class.
    xCTestPointerListMetaClass const* const pTyped = dynamic_cast<xCTestPointerListMetaClass*>(pList);
    ASSERT_NE(pTyped, nullptr);
    EXPECT_EQ(std::string(pTyped->GetElementType().GetName().Sz()), "xCTestCircle*");
    EXPECT_EQ(std::string(pTyped->GetElementType().GetLabel().Sz()), "Pointer to Circle");
    xCMetaTypeFullId oId;
    // The full id spells the composed type as a row of ids from the outside in: 70060 first, then
    // 13, a native class of pointer size, then 70002 for the circle.
    oId.Append(70060, false).Append(13, false).Append(70002, false);
    EXPECT_EQ(Lister().FindMetaClassByFullId(oId), pList);
    // Plain classes keep their names.
    EXPECT_EQ(std::string(xCTRegisterClass<xCTestVec>::MetaClass()->GetName().Sz()), "xCTestVec");
}

TEST_F(xMetaClassListerTest, InheritedClassesInRegistryOrder)
{
    xIMetaClass const* const pNode = xCTRegisterClass<xCTestNode>::MetaClass();
    xCTVector<xIMetaClass const*> vDirect, vAll;
    pNode->ComputeInheritedClasses(vDirect, false);
    pNode->ComputeInheritedClasses(vAll, true);
    // The flag separates the two direct children from the three descendants in all. The count is
    // asserted because the next check reads entries 0 and 1.
    ASSERT_EQ(vDirect.GetCount(), 2u);
    EXPECT_LT(vDirect[0]->_GetRegistryPosition(), vDirect[1]->_GetRegistryPosition());
    EXPECT_EQ(vAll.GetCount(), 3u);
    // Find returns an index; xCt::uMax means that the entry is not in the list.
    EXPECT_NE(vAll.Find(xCTRegisterClass<xCTestTwig>::MetaClass()), xCt::uMax);

    struct xSCounter
    {
        int m_iCalls = 0;
        xIteration::EType Count(xIMetaClass const&)
        {
            ++m_iCalls;
            // Stops at the first class. Three classes could be visited, so a count of one proves
            // that the walk obeys the returned value.
            return xIteration::eStop;
        }
    } oCounter;
    pNode->IterateInheritedClasses(xCTCall1<xIMetaClass const&, xIteration::EType>(&oCounter, &xSCounter::Count), true);
    EXPECT_EQ(oCounter.m_iCalls, 1);
}

TEST_F(xMetaClassListerTest, SecondClassWithATakenIdIsRefusedAndLogged)
{
    xCMetaClass* const pFirst = xCTRegisterClass<xCTestClashFirst>::MetaClass();
    ASSERT_TRUE(_xIsMetaClassBuilt(pFirst));
    unsigned const uCount = Lister().GetMetaClasses().GetCount();

    ::testing::internal::CaptureStderr();
    // One call produces both refusals. Initialising the child first initialises its super class,
    // xCTestClashSecond, whose id 70070 is already taken by xCTestClashFirst. The child is then
    // refused too, as it has no registered super class to stand on.
    xCTRegisterClass<xCTestClashChild>::InitializeMetaClass();
    std::string const sLog = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(sLog.find("\"xCTestClashSecond\" (class id 70070) is refused: \"xCTestClashFirst\" is registered with the same identity"),
              std::string::npos)
        << sLog;
    EXPECT_NE(sLog.find("\"xCTestClashChild\" (class id 70071) is refused: its super class is not registered"), std::string::npos)
        << sLog;
    // A refused class is left with a null pointer, not with the queued marker, so a caller has to
    // test MetaClass() before using it.
    EXPECT_EQ(xCTRegisterClass<xCTestClashSecond>::MetaClass(), nullptr);
    EXPECT_EQ(xCTRegisterClass<xCTestClashChild>::MetaClass(), nullptr);
    EXPECT_EQ(Lister().FindMetaClass(70070), pFirst);
    EXPECT_EQ(Lister().GetMetaClasses().GetCount(), uCount);

    // A class built by hand meets the same check; the same class again is fine.
    xCMetaClass* const pHandMade = new xCMetaClass();
    // The refusal depends on the id, and the log quotes the name, so both are set before the class
    // is offered for registration.
    pHandMade->SetName("xCHandMade"_xs);
    pHandMade->SetId(70070);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Lister().RegisterMetaClass(*pHandMade, nullptr));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("\"xCHandMade\""), std::string::npos);
    // The registry does not take over a class it refuses; it stays with the caller, who deletes
    // it.
    delete pHandMade;
    // True means that the class is registered, not that it was added just now: the count below
    // stays the same.
    EXPECT_TRUE(Lister().RegisterMetaClass(*pFirst, nullptr));
    EXPECT_EQ(Lister().GetMetaClasses().GetCount(), uCount);
}

TEST_F(xMetaClassListerTest, MemoryLayoutNamesEveryByte)
{
    // The table pointer's size sets the members' places and the tail padding:
    // 8 bytes leave 4 bytes after the last float, 4 bytes leave none.
    bool const b64 = sizeof(void*) == 8;
    // A ring holds the table pointer and three floats. With 8-byte pointers that is 8 + 12 = 20,
    // rounded up to the alignment of 8 gives 24. With 4-byte pointers it is 4 + 12 = 16, which
    // needs no rounding.
    unsigned const uSize = b64 ? 24u : 16u;
    ASSERT_EQ(sizeof(xCTestRing), uSize);
    xCRecordingDocWriter oWriter;
    xCTRegisterClass<xCTestRing>::MetaClass()->WriteMemoryLayout(oWriter);
    // Title, size, alignment and padding make four lines, followed by the table's start, one row
    // per byte and the table's end. For 24 bytes that is 30 lines, and the row of byte n sits at
    // index 5 + n. The assertion guards the indexing below.
    ASSERT_EQ(oWriter.m_vLines.size(), 4u + 1u + uSize + 1u);
    EXPECT_EQ(oWriter.m_vLines[0], "H2|xCTestRing");
    EXPECT_EQ(oWriter.m_vLines[1], b64 ? "Line|Size : 24" : "Line|Size : 16");
    EXPECT_EQ(oWriter.m_vLines[2], b64 ? "Line|Align : 8" : "Line|Align : 4");
    EXPECT_EQ(oWriter.m_vLines[3], b64 ? "Line|Padding : 4" : "Line|Padding : 0");
    EXPECT_EQ(oWriter.m_vLines[4], "ArrayBegin|Address|Class|Attribute|Type|Id");
    // The table pointer is no registered member, so its type and id columns stay empty.
    EXPECT_EQ(oWriter.m_vLines[5 + 0], "ArrayLine|000|xCTestShape|vftp||");
    if (b64)
    {
        EXPECT_EQ(oWriter.m_vLines[5 + 8], "ArrayLine|008|xCTestShape|m_fX : xFloat|xFloat|1");
        // The shape's pointer and x take 12 bytes, padded to 16. The circle puts its radius into
        // that padding at offset 12, so the byte falls within the shape's 16 bytes and the row
        // names the shape, although the circle declares the member.
        EXPECT_EQ(oWriter.m_vLines[5 + 12], "ArrayLine|012|xCTestShape|m_fRadius : xFloat|xFloat|2");
        EXPECT_EQ(oWriter.m_vLines[5 + 16], "ArrayLine|016|xCTestRing|m_fInner : xFloat|xFloat|4");
        // The last float covers bytes 16 to 19, which leaves 20 to 23 as padding; this is the last
        // of them.
        EXPECT_EQ(oWriter.m_vLines[5 + 23], "ArrayLine|023|xCTestRing|--padding--||");
    }
    else
    {
        EXPECT_EQ(oWriter.m_vLines[5 + 4], "ArrayLine|004|xCTestShape|m_fX : xFloat|xFloat|1");
        // No tail padding: the radius lies past the shape, in the circle's own bytes.
        EXPECT_EQ(oWriter.m_vLines[5 + 8], "ArrayLine|008|xCTestCircle|m_fRadius : xFloat|xFloat|2");
        EXPECT_EQ(oWriter.m_vLines[5 + 12], "ArrayLine|012|xCTestRing|m_fInner : xFloat|xFloat|4");
        for (std::string const& sLine : oWriter.m_vLines)
            EXPECT_EQ(sLine.find("--padding--"), std::string::npos) << sLine;
    }
    EXPECT_EQ(oWriter.m_vLines.back(), "ArrayEnd");
}

TEST_F(xMetaClassListerTest, SimplifyTypeName)
{
    struct xSCase
    {
        char const* m_szFrom;
        char const* m_szTo;
    };
    // Pointer and reference marks are dropped, however many there are, and then the basic names
    // are mapped: "xBool**" becomes "xBool" and then "bool". The sign is lost, as xInt and xUInt
    // both give "int". Names without a simple form, such as xCVec3 and xInt64, stay as they are.
    xSCase const aCases[] = {{"xInt*", "int"},   {"xInt&", "int"},       {"xUInt", "int"}, {"xSz", "string"},
                             {"xFloat", "float"}, {"xBool**", "bool"},    {"xCVec3", "xCVec3"}, {"xInt64", "xInt64"}};
    for (xSCase const& rCase : aCases)
    {
        xCTString<char> sName(rCase.m_szFrom);
        // The string is changed in place, so each case gets a fresh copy and a failure can still
        // quote the original text.
        Lister().SimplifyTypeName(sName);
        EXPECT_EQ(std::string(sName.Sz()), rCase.m_szTo) << rCase.m_szFrom;
    }
}

TEST_F(xMetaClassListerTest, NativeTypes)
{
    xIMetaClass* const pInt = Lister().FindMetaClass(8);
    ASSERT_NE(pInt, nullptr);
    EXPECT_EQ(std::string(pInt->GetName().Sz()), "xInt");
    EXPECT_EQ(pInt->GetObjectSizeAndAlign().m_uSize, 4u);
    EXPECT_TRUE(pInt->IsNative());
    // Starts at 5 so that the zero checked below can only come from DefaultConstructObject writing
    // to the storage.
    int iValue = 5;
    pInt->DefaultConstructObject(&iValue);
    EXPECT_EQ(iValue, 0);

    // These values tell a float comparison from a comparison of bytes. The two zeros differ in
    // their sign bit but compare equal, and a NaN has the same bytes as itself but compares
    // unequal.
    float const fZero = 0.0f, fNegativeZero = -0.0f, fNan = __builtin_nanf("");
    xIMetaClass* const pFloat = Lister().FindMetaClass(15);
    EXPECT_TRUE(pFloat->TestObjectsEquality(&fZero, &fNegativeZero));
    EXPECT_FALSE(pFloat->TestObjectsEquality(&fNan, &fNan));

    // Two separate arrays with the same text have different addresses. Class 11 must compare the
    // pointers and not the characters, so only the same pointer counts as equal. The test hands
    // over the address of the pointer, since the pointer is the value compared.
    char const acA[] = "same", acB[] = "same";
    char const* const szA = acA;
    char const* const szB = acB;
    EXPECT_FALSE(Lister().FindMetaClass(11)->TestObjectsEquality(&szA, &szB));
    EXPECT_TRUE(Lister().FindMetaClass(11)->TestObjectsEquality(&szA, &szA));

    // Pointer-sized natives take the host's size.
    EXPECT_EQ(Lister().FindMetaClass(13)->GetObjectSizeAndAlign().m_uSize, sizeof(void*));
    xIMetaClass* const pVoid = Lister().FindMetaClass(2);
    ASSERT_NE(pVoid, nullptr);
    EXPECT_EQ(std::string(pVoid->GetName().Sz()), "void");
    EXPECT_EQ(pVoid->GetObjectSizeAndAlign().m_uSize, 0u);
    EXPECT_EQ(std::string(Lister().FindMetaClass(1)->GetName().Sz()), "xCNullClass");
    EXPECT_TRUE(xCMetaClassLister::_GrabNullMetaClass().IsNullMetaClass());
    // Having no size does not make a class the null class: void is a class of its own.
    EXPECT_FALSE(pVoid->IsNullMetaClass());
}

TEST(xMetaClassListerDeathTest, ComparingNullClassValuesIsAFatalStop)
{
    // A plain TEST has no fixture, so reflection is started here; without it the lookup below
    // would have no class to find.
    xStartReflectionForTests();
    xCNullClass const oA, oB;
    // The expected text is a regular expression, hence the escaped parentheses and dot. The number
    // at its end is matched as any digits, so moving the operator within its header does not break
    // the test.
    EXPECT_DEATH(xCMetaClassLister::GrabInstance().FindMetaClass(1)->TestObjectsEquality(&oA, &oB),
                 xStopPattern("xAndroidInterrupt @ xBool xCNullClass::operator==\\(const xCNullClass&\\) const "
                              "Common/Kernel/xTypes/xTypes\\.h [0-9]+"));
}

// In a process of its own: from load to shut-down, a second start (an
// activity made again in the same process), then the end of the process.
TEST(xMetaClassListerLifeTest, QueuedThenStartedThenStartedAgainThenTerminated)
{
    // The whole life cycle as the child process runs it. It does not return: a failed check prints
    // its name and exits with 1, and a full pass exits with 0. Plain checks replace the test
    // macros because only the exit code and stderr reach the parent.
    auto const Run = []() {
        auto const Check = [](bool ok, char const* what) {
            if (!ok)
            {
                std::fprintf(stderr, "failed: %s\n", what);
                // Ends the process without running static destructors or exit handlers, so only
                // the explicit calls below shut anything down.
                std::_Exit(1);
            }
        };
        xCMetaClassLister& rLister = xCMetaClassLister::GrabInstance();
        // This check and the next hold only while reflection has not yet been started in the
        // process, so they stand before the start.
        Check(xCTRegisterClass<xCTestVec>::MetaClass() == _xGetQueuedMetaClassMarker(), "queued marker");
        Check(rLister.GetMetaClasses().IsEmpty() && rLister.GetQueuedInitializerCount() > 15, "queue at load");
        xStartReflectionForTests();
        Check(std::string(xCTRegisterClass<xCTestVec>::MetaClass()->GetName().Sz()) == "xCTestVec", "built");

        xCMetaClass* const pBuilt = xCTRegisterClass<xCTestVec>::MetaClass();
        unsigned const uClasses = rLister.GetMetaClasses().GetCount();
        // Taken from the first start as the measure for the second one, where members registered
        // again would raise the sum.
        unsigned const uMembers = pBuilt->GetAttributes().GetCount() + pBuilt->GetProperties().GetCount();
        // The accesses the start-up attaches to the native classes.
        auto const CountAdapters = [](xIMetaClass const* pClass) {
            unsigned uCount = 0;
            for ([[maybe_unused]] xIMetaAdapter const& rAdapter : pClass->GetAdapters())
                ++uCount;
            return uCount;
        };
        xIMetaClass const* const pInt = rLister.FindMetaClass(8);
        unsigned const uIntAdapters = CountAdapters(pInt);
        Check(!rLister.IsRestarted(), "first start");

        // Shut-down keeps every class with its name and members; the second
        // start builds nothing again.
        xCGlobalFunction::InvokeAll(false, c_uReflectionFinalNamesPriority, 7001);
        Check(!rLister.IsTerminated() && rLister.GetMetaClasses().GetCount() == uClasses, "kept over the shut-down");
        Check(std::string(pBuilt->GetName().Sz()) == "xCTestVec", "name kept");
        xCGlobalFunction::InvokeAll(true, c_uReflectionFinalNamesPriority, 7001);
        Check(rLister.IsRestarted(), "second start");
        Check(xCTRegisterClass<xCTestVec>::MetaClass() == pBuilt && rLister.FindMetaClass(70010) == pBuilt, "same class");
        Check(rLister.GetMetaClasses().GetCount() == uClasses, "no class built twice");
        Check(pBuilt->GetAttributes().GetCount() + pBuilt->GetProperties().GetCount() == uMembers, "no member twice");
        // Requiring more than zero keeps the comparison from passing on two empty lists.
        Check(uIntAdapters > 0 && CountAdapters(pInt) == uIntAdapters, "no access twice");
        Check(rLister.FindMetaClassByName("xCTestVec") == pBuilt, "found by name");

        // The end of the process.
        rLister.TerminateRegisteredMetaClasses();
        Check(rLister.IsTerminated() && rLister.GetMetaClasses().IsEmpty(), "terminated");
        Check(rLister.FindMetaClass(70002) == nullptr && rLister.FindMetaClassByName("xCTestVec") == nullptr, "lookups");
        xCMetaClass* const pLate = new xCMetaClass();
        // Besides returning false, this refusal writes the message that the parent looks for.
        Check(!rLister.RegisterMetaClass(*pLate, nullptr), "late registration refused");
        delete pLate;
        std::_Exit(0);
    };
    // Exit code 0 alone is not enough: the child's stderr must also contain the refusal of the
    // late registration.
    EXPECT_EXIT(Run(), ::testing::ExitedWithCode(0), "is refused: the class registry is terminated");
}
