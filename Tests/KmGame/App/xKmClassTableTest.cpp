// The game layer's class registry: every row registered so far answers with
// its identity, name, reflected super class and marks (the others are listed
// as pending); registrations queued twice or run as a base; kind-only
// classes; and the obsolete mesh object in level files.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaItemFlags.h"
#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xEnumMetaClass.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Game/Framework/xGameObjectEdition.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Graphics/xDummyGo.h"
#include "Game/App/xKmClassTable.h"
#include "Game/App/xKmKindClass.h"
#include "Game/Props/xKmOptStaticMeshGo.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

// Test classes of the registration variants, with ids no game class uses.
class xCKmTestQueuedTwice : public xISerializable
{
    xMETA_CLASS(xCKmTestQueuedTwice, xISerializable, 0x7E570001u);
};
class xCKmTestBase : public xISerializable
{
    xMETA_CLASS(xCKmTestBase, xISerializable, 0x7E570002u);
};
class xCKmTestDerived : public xCKmTestBase
{
    xMETA_CLASS(xCKmTestDerived, xCKmTestBase, 0x7E570003u);
};
// A menu-like state known by kind only, and a creatable class below it.
class xCKmTestKindGo : public xCGameObject
{
    // The level test at the end writes this id in decimal, 2119630852, so both have to change
    // together.
    xMETA_CLASS(xCKmTestKindGo, xCGameObject, 0x7E570004u);
};
xKM_KIND_ONLY_CLASS(xCKmTestKindGo);
class xCKmTestBelowKindGo : public xCKmTestKindGo
{
    xMETA_CLASS(xCKmTestBelowKindGo, xCKmTestKindGo, 0x7E570005u);
};

// A value class registered without a reflected base.
class xCKmTestValue
{
    // With xCNullClass as its base, the class is expected to report a null super class rather than
    // one named xCNullClass.
    xMETA_CLASS(xCKmTestValue, xCNullClass, 0x7E570006u);

public:
    // The value 3 shows later that CreateObject ran the member initialiser and did not merely hand
    // out zeroed memory.
    int m_iValue = 3;
};

// The derived class is queued before its base; the first class twice.
xREGISTER_CLASS(xCKmTestDerived);
xREGISTER_CLASS(xCKmTestQueuedTwice);
xREGISTER_CLASS(xCKmTestQueuedTwice);
xREGISTER_CLASS(xCKmTestBase);
// This pair is queued derived class first as well, here with a kind-only class as the base.
xREGISTER_CLASS(xCKmTestBelowKindGo);
xREGISTER_CLASS(xCKmTestKindGo);
xREGISTER_CLASS(xCKmTestValue);

namespace
{
class xCKmClassTableTest : public ::testing::Test
{
protected:
    // Runs once for this suite, but the level fixture below makes the same call before each of its
    // tests, so starting the reflection has to bear repetition within one process.
    static void SetUpTestSuite() { xStartReflectionForTests(); }
};

// Looks up an enumeration by its plain id and any other row by the full identity composed from the
// row's ids. Null means that the class is not registered, which the table test treats as pending
// and the other callers as a failure.
xIMetaClass const* FindRowClass(xSKmClassRow const& row)
{
    if (row.m_eKind == xSKmClassKind::eEnum)
        return g_oMetaClassLister.TryFindMetaClass(row.GetId());
    xCMetaTypeFullId oId;
    xKmComposeClassIdentity(row, oId);
    return g_oMetaClassLister.TryFindMetaClassByFullId(oId);
}

// Turns a null text into an empty string, because constructing a std::string from a null pointer
// is undefined.
std::string Text(xCTStr<char> const& text) { return text.Sz() ? text.Sz() : ""; }

// Walks the whole registry on purpose: a lookup by id returns a single class and would hide a
// second one with the same id.
unsigned CountClassesWithId(xUInt32 id)
{
    unsigned uCount = 0;
    for (xIMetaClass const* pClass : g_oMetaClassLister.GetMetaClasses())
        uCount += pClass->GetId() == id ? 1u : 0u;
    return uCount;
}
} // namespace

TEST_F(xCKmClassTableTest, EveryRegisteredRowAnswersWithItsIdentityNameBaseAndMarks)
{
    // With touch play's door-status and ground-kind enumerations.
    ASSERT_EQ(c_uKmClassTableCount, 195u + 2u);
    std::set<std::string> oNames;
    std::vector<std::string> vRegistered, vPending;
    for (xSKmClassRow const& rRow : c_aKmClassTable)
    {
        SCOPED_TRACE(rRow.m_szName);
        // The second member of the result of insert is false when the name is already in the set,
        // so a repeated row is reported under its own name.
        EXPECT_TRUE(oNames.insert(rRow.m_szName).second) << "a name twice";
        xIMetaClass const* const pClass = FindRowClass(rRow);
        // A missing class is no failure here. It is only collected, and the list of names after
        // the loop decides which classes have to be present.
        if (!pClass)
        {
            vPending.push_back(rRow.m_szName);
            continue;
        }
        vRegistered.push_back(rRow.m_szName);
        // Buffer and vector classes take the names and bases the engine's
        // collection families give them; files hold only their identity.
        bool const bCollection = rRow.m_eKind == xSKmClassKind::eBuffer || rRow.m_eKind == xSKmClassKind::eVector;
        if (!bCollection)
        {
            EXPECT_EQ(Text(pClass->GetName()), rRow.m_szName);
        }
        xIMetaClass const* const pSuper = pClass->GetSuperClass();
        EXPECT_EQ(pClass->IsAbstract(), rRow.IsAbstract());
        EXPECT_EQ(pClass->IsObsolete(), rRow.IsObsolete());
        // The dynamic type tells the kinds apart: a full class is an xCMetaClass, while a
        // kind-only class is an xIMetaClass that fails this cast.
        bool const bFull = dynamic_cast<xCMetaClass const*>(pClass) != nullptr;
        if (rRow.m_eKind == xSKmClassKind::eEnum)
        {
            // Enumerations are meta classes of their own kind, under the
            // enumerations' common super type.
            EXPECT_NE(dynamic_cast<xCEnumMetaClass const*>(pClass), nullptr);
            EXPECT_EQ(pSuper ? Text(pSuper->GetName()) : std::string(), "xIEnumSuperType");
        }
        else
        {
            if (!bCollection)
            {
                // A missing super class compares as an empty name, so it passes only for a row
                // whose base is empty and otherwise shows up as a readable mismatch instead of a
                // crash.
                EXPECT_EQ(pSuper ? Text(pSuper->GetName()) : std::string(), rRow.m_szBase);
            }
            EXPECT_EQ(bFull, rRow.m_eKind != xSKmClassKind::eKindOnly);
        }
        // A class of one id answers the id lookup with itself: no other class holds it.
        if (rRow.m_u8IdCount == 1)
        {
            EXPECT_EQ(g_oMetaClassLister.FindMetaClass(rRow.GetId()), pClass);
        }
    }
    // What exists today registers now; the rest comes with its classes.
    std::vector<std::string> const vNow = {"xCKmGame",
                                           "xCKmGameRootGs",
                                           "xCKmGameSave",
                                           "xCKmGameScene",
                                           "xCKmOptStaticMeshGo",
                                           "xCKmPanelGoState",
                                           "xCKmPlayGs",
                                           "xCTGoPtr<xCCameraGameObject>",
                                           "xCTGoPtr<xCDummyGo>",
                                           "xCKmFModEventCategoryGo",
                                           "xCKmFModEventMixCategory",
                                           "xCKmFModEventMixGo",
                                           "xCTBuffer<xCKmFModEventMixCategory*>",
                                           "xCTVector<xCKmFModEventMixCategory*, xCBasicAllocator, 0u>",
                                           "xCTGoPtr<xCKmFModEventMixGo>",
                                           "xCKmAmbientFModEvent",
                                           "xCKmAmbientFModEventGo",
                                           "xCKmAmbientFModEventGoState",
                                           "xCKmLightOptionsGo",
                                           "xCKmLightControllerGo"};
    // The loop above lets any unregistered row pass as pending, so this list is what fails when
    // one of these classes stops registering. A class added to the game is guarded only once its
    // name stands here.
    for (std::string const& sName : vNow)
        EXPECT_NE(std::find(vRegistered.begin(), vRegistered.end(), sName), vRegistered.end()) << sName;
    std::string sPending;
    for (std::string const& sName : vPending)
        sPending += sName + " ";
    // Stores the pending names as a property of the test in the report gtest writes; the line
    // printed below shows the same names on the console.
    RecordProperty("PendingClasses", sPending);
    std::printf("%u of %u game classes registered; pending: %s\n", unsigned(vRegistered.size()), c_uKmClassTableCount,
                sPending.c_str());
}

TEST_F(xCKmClassTableTest, ReflectedBasesThatDifferFromTheDeclaredOnesAreKeptApart)
{
    // The instant blocs report their grand base; the face trigger the game object.
    struct xSCase
    {
        char const* m_szName;
        char const* m_szBase;
        char const* m_szDeclared;
    } const aCases[] = {
        {"xCKmTextCineBloc", "xICineBloc", "xIInstantCineBloc"},
        {"xCKmFootStepCineBloc", "xICineBloc", "xIInstantCineBloc"},
        {"xCKmActionZoneSettingsCineBloc", "xICineBloc", "xIInstantCineBloc"},
        {"xCKmHeroFreeMoveCineBloc", "xICineBloc", "xIInstantCineBloc"},
        {"xCKmFaceTriggerGo", "xCGameObject", "xCPosRotGo"},
    };
    // A non-empty declared base marks a row whose two bases differ. Counting these rows makes the
    // test fail when the table gains another one that is not listed in the cases above.
    unsigned uDeclared = 0;
    for (xSKmClassRow const& rRow : c_aKmClassTable)
        uDeclared += rRow.m_szDeclaredBase[0] ? 1u : 0u;
    EXPECT_EQ(uDeclared, std::size(aCases));
    for (xSCase const& c : aCases)
    {
        xSKmClassRow const* const pRow = xKmFindClassRow(c.m_szName);
        ASSERT_NE(pRow, nullptr) << c.m_szName;
        EXPECT_STREQ(pRow->m_szBase, c.m_szBase);
        EXPECT_STREQ(pRow->m_szDeclaredBase, c.m_szDeclared);
    }
    // Names are registry keys: the pad-test state keeps its own spelling and id.
    EXPECT_NE(xKmFindClassRow("xCWInputPadTestGs"), nullptr);
    EXPECT_EQ(xKmFindClassRow("xCKmInputPadTestGs"), nullptr);
    // These ids are checked while compiling, so a changed id, or a name missing from the table,
    // stops the build instead of failing a run.
    static_assert(xKmClassId("xCWInputPadTestGs") == 0x08D9674Bu);
    static_assert(xKmClassId("xCKmSaveGo") == 5438u);
    static_assert(xKmClassId("xCKmGame") == 0x027C6A90u);
}

TEST_F(xCKmClassTableTest, AClassQueuedTwiceOrBuiltAsABaseHasOneMetaClass)
{
    // The address of the initialiser serves as the key for the count, so both registrations of the
    // class fall under the same entry. The fixture has already started the reflection, hence the
    // expected 0.
    EXPECT_EQ(g_oMetaClassLister.CountQueuedInitializer(&xCTRegisterClass<xCKmTestQueuedTwice>::InitializeMetaClass),
              0u)
        << "the queue is released after the passes";
    EXPECT_EQ(CountClassesWithId(0x7E570001u), 1u);
    EXPECT_EQ(CountClassesWithId(0x7E570002u), 1u);
    xCMetaClass* const pBase = xCTRegisterClass<xCKmTestBase>::MetaClass();
    ASSERT_NE(pBase, nullptr);
    // Running the initialisers again finds the classes and builds none.
    xCTRegisterClass<xCKmTestBase>::InitializeMetaClass();
    xCTRegisterClass<xCKmTestQueuedTwice>::InitializeMetaClass();
    // The pointer has to be the very same one: super class links and earlier lookups hold the
    // address of the meta class, and a rebuilt one would no longer compare equal to them.
    EXPECT_EQ(xCTRegisterClass<xCKmTestBase>::MetaClass(), pBase);
    EXPECT_EQ(CountClassesWithId(0x7E570001u), 1u);

    // The derived class, queued first, registered its base before itself.
    xCMetaClass* const pDerived = xCTRegisterClass<xCKmTestDerived>::MetaClass();
    ASSERT_NE(pDerived, nullptr);
    EXPECT_EQ(pDerived->GetSuperClass(), pBase);
    // The registry order has to place a base before its derived classes, even though the derived
    // class was queued first.
    EXPECT_LT(pBase->_GetRegistryPosition(), pDerived->_GetRegistryPosition());
}

TEST_F(xCKmClassTableTest, TheGameAndItsSoundAndLightObjectsCarryTheSecondMark)
{
    // The two unmarked cases are as important as the marked ones: without them the test would also
    // pass if every class carried the flag.
    struct
    {
        char const* m_szName;
        bool m_bMarked;
    } const aCases[] = {{"xCKmGame", true},          {"xCKmFModEventCategoryGo", true}, {"xCKmFModEventMixGo", true},
                        {"xCKmAmbientFModEventGo", true}, {"xCKmLightOptionsGo", true},  {"xCKmFModEventMixCategory", false},
                        {"xCKmAmbientFModEventGoState", false}};
    for (auto const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szName);
        // The names are C strings, so one side is turned into a std::string; comparing the
        // pointers would compare addresses, not text.
        auto const pRow = std::find_if(std::begin(c_aKmClassTable), std::end(c_aKmClassTable),
                                       [&rCase](xSKmClassRow const& row) { return std::string(row.m_szName) == rCase.m_szName; });
        // Has to stay a fatal assertion, because the next step dereferences the iterator and the
        // end of the table is not a row.
        ASSERT_NE(pRow, std::end(c_aKmClassTable));
        xIMetaClass const* const pClass = FindRowClass(*pRow);
        // Unlike in the table test, a class that is not registered counts as a failure here.
        ASSERT_NE(pClass, nullptr);
        EXPECT_EQ(pClass->HasItemFlags(xSMetaItemFlag::eSecond), rCase.m_bMarked);
    }
}

TEST_F(xCKmClassTableTest, AClassWithoutReflectedBaseHasNoSuperClassAndIsItsOwnBest)
{
    xCMetaClass* const pValue = xCTRegisterClass<xCKmTestValue>::MetaClass();
    ASSERT_NE(pValue, nullptr);
    EXPECT_EQ(pValue->GetSuperClass(), nullptr);
    EXPECT_FALSE(pValue->IsAbstract());
    xCKmTestValue const oValue;
    // With no super class and no derived class to choose from, the best match for the object is
    // the class itself.
    EXPECT_EQ(pValue->GetObjectBestMetaClass(&oValue), pValue);
    void* const pObject = pValue->CreateObject();
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(static_cast<xCKmTestValue*>(pObject)->m_iValue, 3);
    // CreateObject returns an untyped pointer, and deleting a void pointer is undefined, so the
    // object goes back to the meta class that made it.
    pValue->DestroyObject(pObject);
}

TEST_F(xCKmClassTableTest, BuffersAndVectorsOfPointersComposeTheTablesIdentities)
{
    // The identities of the buffer and vector rows, over a class of the tests.
    xIMetaClass const* const pBuffer = xTGetMetaClassOf<xCTBuffer<xCKmTestBase*>>();
    xIMetaClass const* const pVector = xTGetMetaClassOf<xCTVector<xCKmTestBase*, xCBasicAllocator, 0u>>();
    ASSERT_NE(pBuffer, nullptr);
    ASSERT_NE(pVector, nullptr);
    // The two rows are written for the game's item class, while the meta classes above hold
    // xCKmTestBase. The rows therefore serve as patterns whose item id is exchanged in the loop.
    xSKmClassRow const* const pBufferRow = xKmFindClassRow("xCTBuffer<xCKmFModEventMixCategory*>");
    xSKmClassRow const* const pVectorRow =
        xKmFindClassRow("xCTVector<xCKmFModEventMixCategory*, xCBasicAllocator, 0u>");
    ASSERT_NE(pBufferRow, nullptr);
    ASSERT_NE(pVectorRow, nullptr);
    // Both pairs need the same type to form one initialiser list, which is why all four pointers
    // are declared with matching const types above.
    for (auto const& [pRow, pClass] : {std::pair{pBufferRow, pBuffer}, std::pair{pVectorRow, pVector}})
    {
        // The row's identity with the test class in place of the item class.
        xSKmClassRow oRow = *pRow;
        // The last id of the row is that of the item class; the ids before it stay as they are.
        // The change is made to a copy, so the shared table keeps its own identity.
        oRow.m_au32Ids[oRow.m_u8IdCount - 1] = xCKmTestBase::c_u32MetaClassId;
        xCMetaTypeFullId oId;
        xKmComposeClassIdentity(oRow, oId);
        EXPECT_EQ(g_oMetaClassLister.TryFindMetaClassByFullId(oId), pClass) << pRow->m_szName;
    }
}

TEST_F(xCKmClassTableTest, AKindOnlyClassIsAbstractAndNeverCreated)
{
    xIMetaClass* const pKind = g_oMetaClassLister.FindMetaClass(0x7E570004u);
    ASSERT_NE(pKind, nullptr);
    EXPECT_EQ(pKind, xCTRegisterClass<xCKmTestKindGo>::MetaClass());
    // This is the same distinction the table test makes for its kind-only rows: the class is
    // registered, but not as a full xCMetaClass.
    EXPECT_EQ(dynamic_cast<xCMetaClass*>(pKind), nullptr);
    EXPECT_TRUE(pKind->IsAbstract());
    EXPECT_FALSE(pKind->CanCreateObjects());
    // Creation is refused by returning null, so a caller has to check the result or ask
    // CanCreateObjects first.
    EXPECT_EQ(pKind->CreateObject(), nullptr);
    EXPECT_STREQ(pKind->GetName().Sz(), "xCKmTestKindGo");
    ASSERT_NE(pKind->GetSuperClass(), nullptr);
    EXPECT_STREQ(pKind->GetSuperClass()->GetName().Sz(), "xCGameObject");

    // A full class below it is created, and is a kind of it.
    xIMetaClass* const pBelow = g_oMetaClassLister.FindMetaClass(0x7E570005u);
    ASSERT_NE(pBelow, nullptr);
    EXPECT_EQ(pBelow->GetSuperClass(), pKind);
    void* const pObject = pBelow->CreateObject();
    ASSERT_NE(pObject, nullptr);
    // Asks the object itself for its class instead of relying on pBelow, and checks that the
    // kind-only class still counts as a link in the chain of super classes.
    EXPECT_TRUE(static_cast<xISerializable*>(pObject)->GetMetaClass()->IsKindOf(*pKind));
    pBelow->DestroyObject(pObject);
}

namespace
{
// Saves a real level as text, lets a test edit that text and loads the result, so the tests follow
// the file format without a stored sample. Files are written through the folder helpers of the
// base class.
class xCKmObsoleteLevelTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
    }
    // A level of an obsolete mesh object between two dummies, saved as text.
    std::string SaveLevel()
    {
        xCGameLevel oLevel;
        char const* const aszNames[] = {"Before", "Old", "After"};
        for (char const* szName : aszNames)
        {
            // The first letter picks the class, and only "Old" starts with an O. The cast gives
            // both branches of the conditional a common type, since pointers to two sibling
            // classes have none.
            xCGameObject* const pObject =
                szName[0] == 'O' ? static_cast<xCGameObject*>(new xCKmOptStaticMeshGo()) : new xCDummyGo();
            pObject->SetGoName(xCTStr<char>(szName));
            oLevel.AddGameObject(*pObject);
        }
        // The temporary path string lives until the end of the full expression, so the view made
        // from it stays valid for the whole call. A fatal assertion cannot be used here, because
        // it needs a function returning void.
        EXPECT_TRUE(oLevel.SaveToTextFile(xCTStr<char>(Path("old.level.xt").c_str()), false, nullptr, nullptr));
        return ReadFile("old.level.xt");
    }
    // Loads the text into a fresh level and returns each object as class and name, such as
    // "xCDummyGo:Before", in the order of the level. The names are collected even after a failed
    // load, which lets a test check that nothing was left behind.
    std::vector<std::string> LoadNames(std::string const& text, bool& loaded)
    {
        MakeFile("load.level.xt", text);
        m_oLoaded = std::make_unique<xCGameLevel>();
        loaded = m_oLoaded->LoadFromTextFile(xCTStr<char>(Path("load.level.xt").c_str()), nullptr, nullptr);
        std::vector<std::string> vNames;
        for (xCGameObject const* pObject : m_oLoaded->GetGameObjects())
            vNames.push_back(std::string(pObject->GetMetaClass()->GetName().Sz()) + ":" + pObject->GetGoName().Sz());
        return vNames;
    }

    // Keeps the last loaded level until the next LoadNames call or the end of the test; assigning
    // a new level destroys the previous one.
    std::unique_ptr<xCGameLevel> m_oLoaded;
};

std::string Replace(std::string text, std::string const& from, std::string const& to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, since an empty one is found
    // at every position and the loop would not end.
    for (std::size_t uAt = text.find(from); uAt != std::string::npos; uAt = text.find(from, uAt + to.size()))
        text.replace(uAt, from.size(), to);
    return text;
}
} // namespace

TEST_F(xCKmObsoleteLevelTest, ALevelNamingTheObsoleteMeshObjectLoadsItInertAndEditorListsSkipIt)
{
    bool bLoaded = false;
    std::vector<std::string> const vNames = LoadNames(SaveLevel(), bLoaded);
    ASSERT_TRUE(bLoaded);
    EXPECT_EQ(vNames, (std::vector<std::string>{"xCDummyGo:Before", "xCKmOptStaticMeshGo:Old", "xCDummyGo:After"}));

    xIMetaClass const& rClass = *xCTRegisterClass<xCKmOptStaticMeshGo>::MetaClass();
    EXPECT_TRUE(rClass.IsObsolete());
    // Obsolete does not mean abstract: the loader can still make the object for old levels, and
    // only the edition check below turns the class down, giving its reason.
    EXPECT_TRUE(rClass.CanCreateObjects());
    xCTString<char> sReason;
    EXPECT_FALSE(xCGameObjectEdition::CanMetaClassBeCreated(rClass, &sReason));
    EXPECT_STREQ(sReason.Sz(), "Obsolete");
    bool bOffered = false;
    // A local class cannot use the variables of the surrounding function, so the visitor carries a
    // pointer to the flag.
    struct xSVisitor
    {
        bool* m_pOffered;
        xIteration::EType Visit(xIMetaClass const& meta)
        {
            *m_pOffered = *m_pOffered || meta.GetName() == "xCKmOptStaticMeshGo"_xs;
            // Continues even after a match, so the whole list is visited; the flag is combined
            // with its old value and a later class cannot clear it.
            return xIteration::eContinue;
        }
    } oVisitor{&bOffered};
    // The callback refers to oVisitor by address, which is enough because the visitor outlives
    // this call.
    xCGameObjectEdition::IterateCreatableClasses(
        *xCTRegisterClass<xCGameObject>::MetaClass(),
        xCTCall1<xIMetaClass const&, xIteration::EType>(&oVisitor, &xSVisitor::Visit));
    EXPECT_FALSE(bOffered);
}

TEST_F(xCKmObsoleteLevelTest, ALevelNamingAKindOnlyOrAbstractClassFailsWithALoggedError)
{
    // The loader reads a level as one graph of objects: an object its class
    // cannot make fails the file, and what was made is freed.
    std::string const sText = SaveLevel();
    // The id is replaced in its decimal form. Name and id are exchanged together in each text, so
    // both point to the same class and the load cannot fail merely because they disagree.
    std::string const sOldId = std::to_string(xCKmOptStaticMeshGo::c_u32MetaClassId);
    std::string const aTexts[] = {
        Replace(Replace(sText, "xCKmOptStaticMeshGo", "xCKmTestKindGo"), sOldId, "2119630852"),
        Replace(Replace(sText, "xCKmOptStaticMeshGo", "xCGameObject"), sOldId,
                std::to_string(xCGameObject::c_u32MetaClassId)),
    };
    for (std::string const& sBad : aTexts)
    {
        // A new capture for each text keeps the errors logged for the first one from satisfying
        // the check for the second.
        xCLogCapture oLog;
        // Starts as true, so the check below passes only if the load really reported a failure.
        bool bLoaded = true;
        std::vector<std::string> const vNames = LoadNames(sBad, bLoaded);
        EXPECT_FALSE(bLoaded);
        EXPECT_TRUE(vNames.empty());
        EXPECT_FALSE(oLog.GetLines().empty());
    }
}
