// Game levels: objects in and out, renaming, change and master events, and
// the level file: both formats round trip, the top structure's parts, old
// formats and versions, the progress stop, and damaged files.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Serialization/xBinarySaver.h"
#include "Common/Basis/Serialization/xTextLoader.h"
#include "Common/Basis/Serialization/xTextSaver.h"
#include "Common/Game/Levels/xGoGraph.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Tests/Game/Levels/xLevelTestSupport.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Both classes have to be known to reflection: a level file names its objects' classes in a table,
// and a load has to create objects of those classes from it. The lookups by class in the tests
// below depend on it too.
xREGISTER_CLASS(xCLevelTestGo);
xREGISTER_CLASS(xCLevelTestExtra);

namespace
{
// One event as it arrived. The type is kept as a plain int so that a whole run of events can be
// compared with a list of numbers.
struct xSChange
{
    xCGameLevel const* m_pLevel;
    int m_iType;
};

// Collects what a level tells its callbacks, in the order of the calls. The callbacks are bound to
// the recorder's address, so it has to stay alive as long as a level may call it.
class xCChangeRecorder
{
public:
    void OnChange(xCLevelModifEvent const& event) { m_vChanges.push_back(xSChange{event.m_pLevel, int(event.m_eType)}); }
    void OnMaster(bool master) { m_vMaster.push_back(master); }
    // Drops the level pointers and keeps the order, so a test can compare the full sequence at
    // once; an event too many or too few fails just like a wrong one.
    std::vector<int> Types() const
    {
        std::vector<int> vTypes;
        for (xSChange const& rChange : m_vChanges)
            vTypes.push_back(rChange.m_iType);
        return vTypes;
    }

    std::vector<xSChange> m_vChanges;
    std::vector<bool> m_vMaster;
};

// The names come in the order of the level's own list, so comparing the result checks the order of
// the objects as well as their presence.
std::vector<std::string> Names(xCGameLevel const& level)
{
    std::vector<std::string> vNames;
    for (xCGameObject const* pObject : level.GetGameObjects())
        vNames.push_back(xText(pObject->GetGoName()));
    return vNames;
}

class xGameLevelTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }
};

// Three objects with values and flags, an extra object, an identifier and links.
void FillLevel(xCGameLevel& level, xCGameLevelIdentifier& identifier, xCGameLevelLinks& links)
{
    // The objects are created with new and handed to the level by reference. From then on the
    // level owns them, which is why nothing here or in the fixture deletes them.
    xCLevelTestGo* const pDoor = new xCLevelTestGo("Door", 7);
    xCLevelTestGo* const pLamp = new xCLevelTestGo("Lamp07", -3);
    // The flags differ from object to object: the lamp sets two of them and the unnamed object a
    // third. A load that swapped two flags or gave all objects the same values would not compare
    // equal.
    pLamp->SetExcludedFromPrefab(true);
    pLamp->SetVisibleOnStart(false);
    xCLevelTestGo* const pUnnamed = new xCLevelTestGo("", 12);
    pUnnamed->SetVisibleInEdition(false);
    level.AddGameObject(*pDoor);
    level.AddGameObject(*pLamp);
    level.AddGameObject(*pUnnamed);
    xCLevelTestExtra* const pExtra = new xCLevelTestExtra();
    pExtra->m_iValue = 99;
    level.AddExtraObject(*pExtra);
    // The identifier and the links below use different paths, so a part read into the wrong place
    // shows up by its path.
    identifier.m_oIdentifier.SetupNew(xCResourceRef("Maps"_xs, "hall.level.xt"_xs, nullptr));
    identifier.m_sLevelFolder = "Ground floor"_xs;
    // One variable serves for three links. SetupNew gives it a new reference each time and AddCopy
    // stores a copy, so the earlier entries keep their own paths.
    xCResourceUniqueId oLink;
    oLink.SetupNew(xCResourceRef("Maps"_xs, "cellar.level.xt"_xs, nullptr));
    links.m_voSiblings.AddCopy(oLink);
    oLink.SetupNew(xCResourceRef("Maps"_xs, "common.level.xt"_xs, nullptr));
    links.m_voDependencies.AddCopy(oLink);
    oLink.SetupNew(xCResourceRef("Maps"_xs, "third.level.xt"_xs, nullptr));
    links.m_voUnreadLinks.AddCopy(oLink);
}

// Compares by position, so the order of the objects counts. An ASSERT in here ends this function
// and not the calling test, which goes on after marking the failure. The expected level may hold
// nothing but xCLevelTestGo and xCLevelTestExtra objects, since its casts are not checked.
void ExpectSameObjects(xCGameLevel const& expected, xCGameLevel const& level)
{
    // The counts are asserted before the loop because the same index is then used on both lists; a
    // shorter expected list would otherwise be read past its end.
    ASSERT_EQ(level.GetGameObjects().GetCount(), expected.GetGameObjects().GetCount());
    for (unsigned u = 0; u < level.GetGameObjects().GetCount(); ++u)
    {
        auto const* pWant = dynamic_cast<xCLevelTestGo const*>(expected.GetGameObjects()[u]);
        auto const* pGot = dynamic_cast<xCLevelTestGo const*>(level.GetGameObjects()[u]);
        ASSERT_NE(pGot, nullptr) << u;
        EXPECT_EQ(xText(pGot->GetGoName()), xText(pWant->GetGoName())) << u;
        EXPECT_EQ(pGot->m_iValue, pWant->m_iValue) << u;
        EXPECT_EQ(pGot->IsExcludedFromPrefab(), pWant->IsExcludedFromPrefab()) << u;
        EXPECT_EQ(pGot->IsVisibleOnStart(), pWant->IsVisibleOnStart()) << u;
        EXPECT_EQ(pGot->IsVisibleInEdition(), pWant->IsVisibleInEdition()) << u;
        // The back pointer is compared with the level under test and not with the expected one: a
        // loaded object has to belong to the level that loaded it.
        EXPECT_EQ(pGot->GetLevel(), &level) << u;
    }
    ASSERT_EQ(level.GetExtraObjects().GetCount(), expected.GetExtraObjects().GetCount());
    for (unsigned u = 0; u < level.GetExtraObjects().GetCount(); ++u)
    {
        auto const* pGot = dynamic_cast<xCLevelTestExtra const*>(level.GetExtraObjects()[u]);
        ASSERT_NE(pGot, nullptr);
        EXPECT_EQ(pGot->m_iValue, static_cast<xCLevelTestExtra const*>(expected.GetExtraObjects()[u])->m_iValue);
    }
}

// Keeps the path of each link and leaves out its unique id, which SetupNew makes anew and a test
// could not spell out.
std::vector<std::string> LinkNames(xCTVector<xCResourceUniqueId> const& links)
{
    std::vector<std::string> vNames;
    for (xCResourceUniqueId const& rLink : links)
        vNames.push_back(xText(rLink.m_oRef.GetPath()));
    return vNames;
}

// A level file of one object (Door, value 7) whose level body has the form
// of the given level minor; minors 1 and 2 list one legacy bloc.
std::string LegacyLevelText(unsigned minor)
{
    // What follows depends on the minor. Minor 1 has objects and blocs; 2 has objects, graph slot
    // and blocs; 3 has objects and graph slot; 4 adds an empty list; 5 adds a list with one path
    // after that; 6 has the same form as 4.
    bool const bBloc = minor <= 2;
    std::string sText = "//XPROJECT xCTextSaver\n//V1.12\n//FLAGS=0\nu|BlockVersion=1\nb|HasLvlId=0\nb|HasLinks=0\n"
                        "b|HasLevel=1\n";
    // The count has to agree with the class lines that follow: Class0 to Class7 make 8, and the
    // two classes the bloc needs, Class8 and Class9, make 10.
    sText += bBloc ? "*Classes=10\n" : "*Classes=8\n";
    sText += "*Class0=xCGameLevel[5776](1." + std::to_string(minor) + ")<[1941868]\n";
    sText += "*Class1=xISerializable[1941868](1.0)\n*Class2=xCLevelTestGo[175112369](1.0)<[6034]\n"
             "*Class3=xCGameObject[6034](1.11)<[6033]\n*Class4=xIGameObject[6033](1.0)<[45427]\n"
             "*Class5=xIGameComposite[45427](1.0)<[45428]\n*Class6=xIGameAtom[45428](1.1)<[836570]\n"
             "*Class7=xISynchronizable[836570](1.1)<[1941868]\n";
    if (bBloc)
        sText += "*Class8=xCBloc[5889](1.17)<[5901]\n*Class9=xIPhysicalObject[5901](1.2)<[1941868]\n";
    // C2 and C8 are indexes into the class table above, so object 0 is an xCLevelTestGo and object
    // 1, where there is one, an xCBloc. The bodies below have to come in the same order.
    sText += bBloc ? "*Objects=2\n*SingleObject0=C2\n*SingleObject1=C8\n" : "*Objects=1\n*SingleObject0=C2\n";
    // Most values have no name in the text, so the reader can tell them apart by their order
    // alone. Adding or dropping a line here would shift all the values after it.
    sText += "SingleObject0=C2\n{\nb|=0\ns|=Door\ns|=\nb|=0\nb|=1\nb|=1\nb|=1\nu|=0\nu|=0\nb|=0\ni|m_iValue=7\n}\n";
    if (bBloc)
        sText += "SingleObject1=C8\n{\n}\n";
    // The level holds references and not the objects themselves: &0 means SingleObject0, the door
    // written above.
    sText += "*a_pLevel=C0\n{\nu|Vector.Length=1\nVector[0]=&0\n";
    // The graph slot sits between the object list and the bloc list. Minor 2 is the one form that
    // has both, so the order of these two steps matters there.
    if (minor >= 2)
        sText += "=NULL\n";
    if (bBloc)
        sText += "u|Vector.Length=1\nVector[0]=&1\n";
    if (minor >= 4)
        sText += "u|Vector.Length=0\n";
    // The comparison is for equality on purpose: minor 6 no longer has this list, so a check for 5
    // and above would write lines that its reader does not expect.
    if (minor == 5)
        sText += "u|Vector.Length=1\ns|=Maps\ns|=hall.level.xt\n";
    return sText + "}\n";
}

// The first occurrence of from in text becomes to; it must be there.
void ReplaceOnce(std::string& text, std::string const& from, std::string const& to)
{
    // If the searched text is not there, the ASSERT leaves this function with the text unchanged
    // and marks the test as failed, so an edit that no longer matches the generated text cannot go
    // unnoticed.
    size_t const uAt = text.find(from);
    ASSERT_NE(uAt, std::string::npos) << from;
    text.replace(uAt, from.size(), to);
}

class xLevelFileTest : public xCTestFolder
{
protected:
    // This override hides the base's SetUp, so it is called by hand, and first, to have the folder
    // ready. Reflection is started before the level is filled with objects of registered classes.
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        FillLevel(m_oLevel, m_oIdentifier, m_oLinks);
    }
    xCTString<char> File(char const* name) const { return xCTString<char>(Path(name).c_str()); }
    // The level saved whole as text; the file's path.
    xCTString<char> SaveText(char const* name, bool identifier = true, bool links = true, bool level = true)
    {
        xCTString<char> const sPath = File(name);
        // EXPECT is used instead of ASSERT because a function that returns a value cannot hold an
        // ASSERT: that macro returns without one.
        EXPECT_TRUE(m_oLevel.SaveToTextFile(sPath, false, identifier ? &m_oIdentifier : nullptr,
                                            links ? &m_oLinks : nullptr));
        // SaveToTextFile is called on a level and stores that level, so a file without one needs
        // another way. The same path is written again through the static _ProcessSerializer with a
        // null level, and that second file is the one the test gets.
        if (!level)
        {
            xCGameLevel* const pNone = nullptr;
            xCTextSaver oSaver;
            EXPECT_TRUE(oSaver.Open(sPath));
            EXPECT_TRUE(xCGameLevel::_ProcessSerializer(oSaver, pNone, identifier ? &m_oIdentifier : nullptr,
                                                        links ? &m_oLinks : nullptr));
            // The saver is closed before the path is handed out, so the test opens a finished
            // file.
            oSaver.Close();
        }
        return sPath;
    }

    xCGameLevel m_oLevel;
    xCGameLevelIdentifier m_oIdentifier;
    xCGameLevelLinks m_oLinks;
};
} // namespace

// ---------------------------------------------------------------------------
// Objects, names and events.

TEST_F(xGameLevelTest, ObjectsGetTheLevelAndEveryChangeIsTold)
{
    // The recorder is declared before the level and is therefore destroyed after it, so an event
    // sent while the level goes away still finds a living recorder.
    xCChangeRecorder oRecorder;
    xCGameLevel oLevel;
    oLevel.AddModifCallback(xCGameLevel::xTModifCall(&oRecorder, &xCChangeRecorder::OnChange));
    xCLevelTestGo* const pA = new xCLevelTestGo("A");
    xCLevelTestGo* const pB = new xCLevelTestGo("B");
    xCLevelTestGo* const pC = new xCLevelTestGo("C");
    oLevel.AddGameObject(*pA);
    oLevel.AddGameObject(*pB);
    oLevel.AddGameObject(*pC);
    EXPECT_EQ(pB->GetLevel(), &oLevel);
    EXPECT_EQ(oLevel.FindGameObjectByName("B"_xs), pB);
    EXPECT_EQ(oLevel.Sc_FindGo("C"), pC);
    // All three objects have this class; the lookup by type gives the first in the list, which is
    // A.
    EXPECT_EQ(oLevel.FindGameObjectByType(xCLevelTestGo::c_u32MetaClassId), pA);

    // Removing takes the object out of the level and clears its back pointer but does not delete
    // it: A is used again further down.
    oLevel.RemoveGameObject(*pA);
    EXPECT_EQ(pA->GetLevel(), nullptr);
    xCTVector<xCGameObject*> vpBoth;
    vpBoth.AddCopy(pB);
    vpBoth.AddCopy(pC);
    // The level's own list may be handed over: every object goes, one event.
    oLevel.RemoveGameObjects(oLevel.GetGameObjects());
    EXPECT_TRUE(oLevel.GetGameObjects().IsEmpty());
    // An added object gives a 4 and a removal a 5. Three adds give 4, 4, 4; removing A gives one
    // 5, and removing B and C together gives one more 5 and not two.
    EXPECT_EQ(oRecorder.Types(), (std::vector<int>{4, 4, 4, 5, 5}));
    ASSERT_FALSE(oRecorder.m_vChanges.empty());
    EXPECT_EQ(oRecorder.m_vChanges[0].m_pLevel, &oLevel);

    // A goes back in, so the level owns it again and Clear disposes of it. Clear's last event is a
    // 1, whatever came before it.
    oLevel.AddGameObject(*pA);
    oLevel.Clear();
    EXPECT_EQ(oRecorder.Types().back(), 1);
    // B and C were removed and not added again, so they belong to the test now. A is not deleted
    // here because it went with Clear.
    delete pB;
    delete pC;
}

TEST_F(xGameLevelTest, EmptyNamesFindNothing)
{
    xCGameLevel oLevel;
    // The level does hold an object with an empty name, so a plain comparison of names would find
    // it. The lookups have to turn down an empty or null name before they compare.
    oLevel.AddGameObject(*new xCLevelTestGo(""));
    EXPECT_EQ(oLevel.FindGameObjectByName(xCTStr<char>()), nullptr);
    EXPECT_EQ(oLevel.Sc_FindGo(""), nullptr);
    EXPECT_EQ(oLevel.Sc_FindGo(nullptr), nullptr);
}

TEST_F(xGameLevelTest, SetMasterTellsEveryCall)
{
    xCGameLevel oLevel;
    xCChangeRecorder oRecorder;
    oLevel.AddMasterCallback(xCGameLevel::xTMasterCall(&oRecorder, &xCChangeRecorder::OnMaster));
    oLevel.SetMaster(true);
    oLevel.SetMaster(true);
    oLevel.SetMaster(false);
    // The second call sets the value the level already has and is still told, so a listener cannot
    // take a call as a sign that the value changed.
    EXPECT_EQ(oRecorder.m_vMaster, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(oLevel.IsMaster());
    // The callback to remove is built anew from the same object and method, so removal goes by
    // what the callback is bound to and not by a kept handle. It also has to happen in this test,
    // because the recorder is declared after the level and is destroyed first.
    oLevel.RemoveMasterCallback(xCGameLevel::xTMasterCall(&oRecorder, &xCChangeRecorder::OnMaster));
    oLevel.SetMaster(true);
    EXPECT_EQ(oRecorder.m_vMaster.size(), 3u);
}

// A taken name gets the next free number. Digits at its end are counted up and keep their width,
// so Lamp07 gives Lamp08 and 007 gives 008, while 09 goes on to 10. A name without digits gets _1,
// or just 1 if it already ends in an underscore. A result that is taken is counted up again: with
// Door and Door_1 in the level, Door becomes Door_2.
TEST_F(xGameLevelTest, RenamingMakesTakenNamesUnique)
{
    struct xSCase
    {
        std::vector<char const*> m_vTaken;
        char const* m_szWanted;
        char const* m_szGot;
    };
    xSCase const aCases[] = {
        {{"Door"}, "Door", "Door_1"},
        {{"Door", "Door_1"}, "Door", "Door_2"},
        {{"Lamp07"}, "Lamp07", "Lamp08"},
        {{"Lamp09"}, "Lamp09", "Lamp10"},
        {{"Crate_"}, "Crate_", "Crate_1"},
        {{"007"}, "007", "008"},
        {{"Door_1"}, "Door_1", "Door_2"},
        // An empty name is given even when others hold it.
        {{"", ""}, "", ""},
        {{"Box"}, "Crate", "Crate"},
    };
    for (xSCase const& rCase : aCases)
    {
        xCChangeRecorder oRecorder;
        xCGameLevel oLevel;
        for (char const* szName : rCase.m_vTaken)
            oLevel.AddGameObject(*new xCLevelTestGo(szName));
        xCLevelTestGo* const pObject = new xCLevelTestGo("Renamed");
        oLevel.AddGameObject(*pObject);
        // The callback is added after the objects, so their add events are not recorded and the
        // one expected 6 can come from the rename alone.
        oLevel.AddModifCallback(xCGameLevel::xTModifCall(&oRecorder, &xCChangeRecorder::OnChange));
        EXPECT_TRUE(oLevel.DoGameObjectNameChange(*pObject, xCTStr<char>(rCase.m_szWanted), true)) << rCase.m_szWanted;
        EXPECT_EQ(xText(pObject->GetGoName()), rCase.m_szGot) << rCase.m_szWanted;
        EXPECT_EQ(oRecorder.Types(), std::vector<int>{6}) << rCase.m_szWanted;
    }
}

TEST_F(xGameLevelTest, RenamingToATakenNameWithoutMakeUniqueKeepsTheName)
{
    xCChangeRecorder oRecorder;
    xCGameLevel oLevel;
    oLevel.AddGameObject(*new xCLevelTestGo("Door"));
    xCLevelTestGo* const pObject = new xCLevelTestGo("Gate");
    oLevel.AddGameObject(*pObject);
    oLevel.AddModifCallback(xCGameLevel::xTModifCall(&oRecorder, &xCChangeRecorder::OnChange));
    // With the last argument false a name conflict is refused: the call returns false, the object
    // stays Gate, and the empty record at the end shows that the refusal sends no event either.
    EXPECT_FALSE(oLevel.DoGameObjectNameChange(*pObject, "Door"_xs, false));
    EXPECT_EQ(xText(pObject->GetGoName()), "Gate");
    // Its own name again: nothing changes, nothing is told.
    EXPECT_TRUE(oLevel.DoGameObjectNameChange(*pObject, "Gate"_xs, false));
    EXPECT_TRUE(oRecorder.Types().empty());
}

// x2 and x3 stand next to each other. A loop that removes by index and steps on regardless would
// skip x3 after taking out x2, and the list would keep it.
TEST_F(xGameLevelTest, ObjectsExcludedFromPrefabsAllGo)
{
    xCGameLevel oLevel;
    for (char const* szName : {"x1", "keep1", "x2", "x3", "keep2"})
    {
        xCLevelTestGo* const pObject = new xCLevelTestGo(szName);
        pObject->SetExcludedFromPrefab(szName[0] == 'x');
        oLevel.AddGameObject(*pObject);
    }
    oLevel.RemoveGameObjectsExcludedFromPrefab();
    EXPECT_EQ(Names(oLevel), (std::vector<std::string>{"keep1", "keep2"}));
}

TEST_F(xGameLevelTest, ExtraObjectsAreFoundByClass)
{
    xCGameLevel oLevel;
    xCLevelTestExtra* const pExtra = new xCLevelTestExtra();
    xCLevelTestExtra* const pSecond = new xCLevelTestExtra();
    oLevel.AddExtraObject(*pExtra);
    oLevel.AddExtraObject(*pSecond);
    // The lookup accepts derived classes and returns the first match in list order. Asking for the
    // base xISerializable therefore gives the same object as asking for its own class, and an
    // unrelated class gives null.
    EXPECT_EQ(oLevel.FindExtraObjectByMetaClass(*xCTRegisterClass<xCLevelTestExtra>::MetaClass()), pExtra);
    EXPECT_EQ(oLevel.FindExtraObjectByMetaClass(*xCTRegisterClass<xISerializable>::MetaClass()), pExtra);
    EXPECT_EQ(oLevel.FindExtraObjectByMetaClass(*xCTRegisterClass<xCGameLevel>::MetaClass()), nullptr);
    // After the first is removed the second is found, and the removed one is the test's to delete.
    oLevel.RemoveExtraObject(*pExtra);
    EXPECT_EQ(oLevel.FindExtraObjectByMetaClass(*xCTRegisterClass<xCLevelTestExtra>::MetaClass()), pSecond);
    delete pExtra;
}

// The scene hears of objects that come or go while the level is in it. The door was added before
// the scene was set, and neither that add nor _SetScene itself gives an event for it; its later
// removal does.
TEST_F(xGameLevelTest, InASceneObjectsJoinAndLeaveIt)
{
    xCLevelTestSceneServices oServices;
    xCGameLevel oLevel;
    xCLevelTestGo* const pDoor = new xCLevelTestGo("Door");
    oLevel.AddGameObject(*pDoor);
    EXPECT_TRUE(oServices.m_vEvents.empty());
    oLevel._SetScene(xLevelTestScene());
    xCLevelTestGo* const pLamp = new xCLevelTestGo("Lamp");
    oLevel.AddGameObject(*pLamp);
    oLevel.RemoveGameObject(*pDoor);
    EXPECT_EQ(oServices.m_vEvents, (std::vector<std::string>{"object+:Lamp", "object-:Door"}));
    // The level leaves the scene before it is destroyed, so the lamp it still owns goes away with
    // no scene set.
    oLevel._SetScene(nullptr);
    delete pDoor;
}

TEST_F(xGameLevelTest, VisibleFromParentGo)
{
    xCGameLevel oLevel;
    // With no parent the level counts as visible; with one, the answer follows the parent's own
    // flag at the time of the call, as the change to false below shows.
    EXPECT_TRUE(oLevel.IsVisibleFromParentGo());
    xCLevelTestGo oParent("Prefab");
    oLevel.SetParentGo(&oParent);
    EXPECT_TRUE(oLevel.IsVisibleFromParentGo());
    oParent.SetVisible(false);
    EXPECT_FALSE(oLevel.IsVisibleFromParentGo());
}

// The test is on the exact ending .xt, small letters and dot included. A path with nothing before
// the dot is text, while hall.XT, xt without a dot, hall.xt.bak and the empty path are all binary.
TEST_F(xGameLevelTest, OnlyTextPathsAreNotBinary)
{
    struct xSCase
    {
        char const* m_szPath;
        bool m_bBinary;
    };
    xSCase const aCases[] = {{"hall.level.xt", false}, {"a/b.xt", false}, {".xt", false}, {"hall.xb", true},
                             {"hall.level", true},      {"hall", true},     {"", true},     {"hall.XT", true},
                             {"hall.xt.bak", true},     {"xt", true}};
    for (xSCase const& rCase : aCases)
        EXPECT_EQ(_xFileIsBinary(xCTStr<char>(rCase.m_szPath)), rCase.m_bBinary) << rCase.m_szPath;
}

// ---------------------------------------------------------------------------
// The level file.

TEST_F(xLevelFileTest, BothFormatsKeepObjectsNamesFlagsIdentifierAndLinks)
{
    for (bool bBinary : {false, true})
    {
        xCTString<char> const sPath = File(bBinary ? "hall.level.xb" : "hall.level.xt");
        ASSERT_TRUE(bBinary ? m_oLevel.SaveToBinaryFile(sPath, false, &m_oIdentifier, &m_oLinks)
                            : m_oLevel.SaveToTextFile(sPath, false, &m_oIdentifier, &m_oLinks));

        xCChangeRecorder oRecorder;
        xCGameLevel oLoaded;
        xCGameLevelIdentifier oIdentifier;
        xCGameLevelLinks oLinks;
        oLoaded.AddModifCallback(xCGameLevel::xTModifCall(&oRecorder, &xCChangeRecorder::OnChange));
        bool bRead = false;
        if (bBinary)
        {
            // The binary file is read back as bytes and loaded from memory, so this one case
            // checks the file saver and the stream loader against each other.
            xCMemoryBinaryStream oStream;
            std::string const sBytes = ReadFile("hall.level.xb");
            oStream.Write(sBytes.data(), unsigned(sBytes.size()));
            bRead = oLoaded.LoadFromBinaryStream(oStream, &oIdentifier, &oLinks);
        }
        else
            bRead = oLoaded.LoadFromTextFile(sPath, &oIdentifier, &oLinks);
        ASSERT_TRUE(bRead) << bBinary;
        ExpectSameObjects(m_oLevel, oLoaded);
        // The graph is not saved: the loaded level has its own empty one.
        ASSERT_NE(oLoaded.GetGoGraph(), nullptr);
        EXPECT_TRUE(oLoaded.GetGoGraph()->GetNodes().IsEmpty());
        // The load tells one event of type 0 for the whole level. The three objects it brings in
        // do not give a 4 each, as AddGameObject would.
        EXPECT_EQ(oRecorder.Types(), std::vector<int>{0}) << bBinary;
        EXPECT_TRUE(oIdentifier.m_oIdentifier.m_oId == m_oIdentifier.m_oIdentifier.m_oId);
        EXPECT_EQ(xText(oIdentifier.m_oIdentifier.m_oRef.GetPath()), "hall.level.xt");
        EXPECT_EQ(xText(oIdentifier.m_sLevelFolder), "Ground floor");
        EXPECT_EQ(LinkNames(oLinks.m_voSiblings), std::vector<std::string>{"cellar.level.xt"});
        EXPECT_EQ(LinkNames(oLinks.m_voDependencies), std::vector<std::string>{"common.level.xt"});
        EXPECT_EQ(LinkNames(oLinks.m_voUnreadLinks), std::vector<std::string>{"third.level.xt"});
    }
}

TEST_F(xLevelFileTest, ReadingAgainReplacesTheObjects)
{
    xCTString<char> const sPath = SaveText("hall.level.xt");
    xCGameLevel oLoaded;
    ASSERT_TRUE(oLoaded.LoadFromTextFile(sPath, nullptr, nullptr));
    // A load that added to what is there would leave six objects and two extra ones after the
    // second call, and the counts would not match the saved level.
    ASSERT_TRUE(oLoaded.LoadFromTextFile(sPath, nullptr, nullptr));
    ExpectSameObjects(m_oLevel, oLoaded);
}

TEST_F(xLevelFileTest, AFileOfNoPartsHoldsTheBlockVersionAndThreeFalseFlags)
{
    xCTString<char> const sPath = File("none.level.xt");
    {
        // The inner scope destroys the saver before the file is read, so that what it wrote has
        // reached the file.
        xCTextSaver oSaver;
        ASSERT_TRUE(oSaver.Open(sPath));
        ASSERT_TRUE(xCGameLevel::_ProcessSerializer(oSaver, nullptr, nullptr, nullptr));
    }
    std::string const sText = ReadFile("none.level.xt");
    // The header's first lines are skipped by searching for the flags line, and the text after
    // that line's end is compared, so the check does not depend on the header's version.
    std::string const sBody = sText.substr(sText.find("//FLAGS="));
    EXPECT_EQ(sBody.substr(sBody.find('\n') + 1),
              "u|BlockVersion=1\nb|HasLvlId=0\nb|HasLinks=0\nb|HasLevel=0\n");

    xCMemoryBinaryStream oStream;
    xCBinarySaver oSaver;
    ASSERT_TRUE(oSaver.Open(oStream));
    // Opening the saver already writes a header, so its size is taken first and subtracted. What
    // remains is 7 bytes: four for the block version and one for each of the three flags.
    unsigned const uHeader = oStream.GetContent().GetCount();
    ASSERT_TRUE(xCGameLevel::_ProcessSerializer(oSaver, nullptr, nullptr, nullptr));
    EXPECT_EQ(oStream.GetContent().GetCount() - uHeader, 4u + 3u * 1u);
}

TEST_F(xLevelFileTest, AskingForTheIdentifierAloneReadsNothingAfterIt)
{
    xCTString<char> const sPath = SaveText("hall.level.xt");
    // The file cut right after the identifier's block still gives its identifier.
    std::string const sText = ReadFile("hall.level.xt");
    // A class table starts each part's block. The search begins at the identifier's own block, so
    // the first table found after it is the one of the links, and the cut lands exactly between
    // the two parts.
    size_t const uLinks = sText.find("*Classes=", sText.find("*a_pLvlId"));
    ASSERT_NE(uLinks, std::string::npos);
    MakeFile("cut.level.xt", sText.substr(0, uLinks));
    // Passes null for the level, so a result depends on the identifier and links alone.
    auto const Read = [&](xCGameLevelIdentifier* identifier, xCGameLevelLinks* links) {
        xCTextLoader oLoader;
        return oLoader.Open(File("cut.level.xt")) &&
               xCGameLevel::_ProcessSerializer(oLoader, nullptr, identifier, links);
    };
    xCGameLevelIdentifier oIdentifier;
    EXPECT_TRUE(Read(&oIdentifier, nullptr));
    EXPECT_EQ(xText(oIdentifier.m_sLevelFolder), "Ground floor");
    xCGameLevelLinks oLinks;
    // The flag in the file still says that links follow, but their block has been cut off, so
    // asking for them fails where asking for the identifier alone succeeded.
    EXPECT_FALSE(Read(&oIdentifier, &oLinks));
}

TEST_F(xLevelFileTest, PartsAskedForButAbsentFail)
{
    struct xSCase
    {
        bool m_bSaveId, m_bSaveLinks, m_bSaveLevel;
        bool m_bAskId, m_bAskLinks, m_bAskLevel;
        bool m_bRead;
    };
    // The first three values say what is saved, the next three what is asked for, both in the
    // order identifier, links, level; the last is the expected result. A part that is asked for
    // has to be in the file, while one that is there but not asked for does no damage. In the
    // second case the file has links and level, both are asked for, and the load succeeds; in the
    // first the identifier is asked for and absent, so it fails.
    xSCase const aCases[] = {
        {false, true, true, true, false, false, false}, {false, true, true, false, true, true, true},
        {true, false, true, false, true, false, false}, {true, false, true, false, false, true, true},
        {true, true, false, false, false, true, false}, {true, true, false, true, true, false, true},
        {false, false, false, false, false, false, true},
    };
    for (xSCase const& rCase : aCases)
    {
        xCTString<char> const sPath = SaveText("part.level.xt", rCase.m_bSaveId, rCase.m_bSaveLinks, rCase.m_bSaveLevel);
        xCGameLevel oLoaded;
        xCGameLevelIdentifier oIdentifier;
        xCGameLevelLinks oLinks;
        // Without a level asked for, the level reader is the file's alone.
        bool const bRead = rCase.m_bAskLevel
                               ? oLoaded.LoadFromTextFile(sPath, rCase.m_bAskId ? &oIdentifier : nullptr,
                                                          rCase.m_bAskLinks ? &oLinks : nullptr)
                               : [&]() {
                                     xCTextLoader oLoader;
                                     return oLoader.Open(sPath) &&
                                            xCGameLevel::_ProcessSerializer(oLoader, nullptr,
                                                                            rCase.m_bAskId ? &oIdentifier : nullptr,
                                                                            rCase.m_bAskLinks ? &oLinks : nullptr);
                                 }();
        EXPECT_EQ(bRead, rCase.m_bRead) << rCase.m_bSaveId << rCase.m_bSaveLinks << rCase.m_bSaveLevel << " asked "
                                        << rCase.m_bAskId << rCase.m_bAskLinks << rCase.m_bAskLevel;
        oLoaded.Clear();
    }
}

TEST_F(xLevelFileTest, ProgressAnswerOfTwoStopsTheLoadBeforeAnyRead)
{
    xCTString<char> const sPath = SaveText("hall.level.xt");
    // The progress function is shared by the whole process, so the old one is kept and put back
    // before the final checks; otherwise the tests after this one would have their loads stopped
    // as well.
    xPlatform::xTNotifyProcessFunction const pOld = xPlatform::GetNotifyProcessFunction();
    // The answer 2 is given to Update messages and 0 to the others, so it is the answer to an
    // update that stops the load.
    xPlatform::SetNotifyProcessFunction([](xPlatform::EProcessMsg::Type message, xSNotifyProcessParam const&) {
        return message == xPlatform::EProcessMsg::Update ? 2 : 0;
    });
    xCGameLevel oLoaded;
    xCGameLevelIdentifier oIdentifier;
    EXPECT_FALSE(oLoaded.LoadFromTextFile(sPath, &oIdentifier, nullptr));
    xCMemoryBinaryStream oStream;
    // This save runs under the same progress function and still has to succeed: the answer of 2
    // stops loads and not saves.
    ASSERT_TRUE(m_oLevel.SaveToBinaryStream(oStream, false, nullptr, nullptr));
    EXPECT_FALSE(oLoaded.LoadFromBinaryStream(oStream, nullptr, nullptr));
    xPlatform::SetNotifyProcessFunction(pOld);
    EXPECT_TRUE(oLoaded.GetGameObjects().IsEmpty());
    EXPECT_TRUE(oIdentifier.m_oIdentifier.m_oRef.IsEmpty());
    // A read position of 0 shows that the stop comes before the first byte is taken, so the stream
    // could still be loaded from its start.
    EXPECT_EQ(oStream.GetReadPosition(), 0u);
}

TEST_F(xLevelFileTest, EveryTruncationFailsOrReadsWithoutHarm)
{
    xCMemoryBinaryStream oWhole;
    ASSERT_TRUE(m_oLevel.SaveToBinaryStream(oWhole, false, &m_oIdentifier, &m_oLinks));
    xCTVector<unsigned char> const& rBytes = oWhole.GetContent();
    // Tries each length from 0 up to one byte short of the whole. All of these have to fail, even
    // a cut that falls between two parts, because the identifier, the links and the level are all
    // asked for.
    for (unsigned uSize = 0; uSize < rBytes.GetCount(); ++uSize)
    {
        xCMemoryBinaryStream oCut;
        oCut.Write(rBytes.GetData(), uSize);
        xCGameLevel oLoaded;
        xCGameLevelIdentifier oIdentifier;
        xCGameLevelLinks oLinks;
        EXPECT_FALSE(oLoaded.LoadFromBinaryStream(oCut, &oIdentifier, &oLinks)) << uSize;
        oLoaded.Clear();
    }

    // SaveText returns the full path while ReadFile takes one relative to the test folder, so the
    // folder's root is cut off the front.
    std::string const sText = ReadFile(xText(SaveText("hall.level.xt")).substr(m_sRoot.size()));
    // The last line feed or brace may go: the reader is line based.
    for (size_t uSize = 0; uSize + 3 < sText.size(); uSize += 7)
    {
        MakeFile("cut.level.xt", sText.substr(0, uSize));
        xCGameLevel oLoaded;
        xCGameLevelIdentifier oIdentifier;
        xCGameLevelLinks oLinks;
        EXPECT_FALSE(oLoaded.LoadFromTextFile(File("cut.level.xt"), &oIdentifier, &oLinks)) << uSize;
        oLoaded.Clear();
    }
}
TEST_F(xLevelFileTest, EveryLevelMinorLoads)
{
    for (unsigned uMinor = 1; uMinor <= 6; ++uMinor)
    {
        MakeFile("old.level.xt", LegacyLevelText(uMinor));
        xCGameLevel oLoaded;
        ASSERT_TRUE(oLoaded.LoadFromTextFile(File("old.level.xt"), nullptr, nullptr)) << uMinor;
        // The same single door has to come out of all six forms, so the result is checked against
        // constants and not against the fixture's level.
        EXPECT_EQ(Names(oLoaded), std::vector<std::string>{"Door"}) << uMinor;
        EXPECT_EQ(static_cast<xCLevelTestGo const*>(oLoaded.GetGameObjects()[0])->m_iValue, 7) << uMinor;
        // Minors 1 and 2 list a bloc. It is read, so that the rest of the file stays in step, but
        // it must not turn up among the extra objects.
        EXPECT_TRUE(oLoaded.GetExtraObjects().IsEmpty()) << uMinor;
        // Minor 1 had no graph, later ones an empty slot: the level keeps its own.
        ASSERT_NE(oLoaded.GetGoGraph(), nullptr) << uMinor;
        EXPECT_TRUE(oLoaded.GetGoGraph()->m_sName.Equals("GoGraph")) << uMinor;
    }
}

TEST_F(xLevelFileTest, AGraphStoredInTheSlotBecomesTheLevelsGraph)
{
    // Written by an older tool that kept the graph: one object of its own.
    std::string sText = LegacyLevelText(6);
    auto const replace = [&sText](std::string const& from, std::string const& to) { ReplaceOnce(sText, from, to); };
    // Three classes are added to the table, Class8 to Class10, which takes the count from 8 to 11.
    // Object 1 is then declared with C8, the graph's own class.
    replace("*Classes=8\n", "*Classes=11\n");
    replace("*Objects=1\n*SingleObject0=C2\n",
            "*Class8=xCGoGraph[5778](1.0)<[5800]\n*Class9=xC2dGraph[5800](1.0)<[6046]\n"
            "*Class10=xI2dGraphNode[6046](1.0)<[1941868]\n*Objects=2\n*SingleObject0=C2\n*SingleObject1=C8\n");
    // The new object's body goes in front of the level's body, right after object 0, because
    // bodies follow the order of the object list.
    replace("*a_pLevel=", "SingleObject1=C8\n{\nu|Vector.Length=0\nu|Vector.Length=0\nf|=0\nf|=0\nf|=160\nf|=100\n"
                          "s|m_sName=Saved\ns|=dropped\nu|Vector.Length=0\nu|Vector.Length=0\n}\n*a_pLevel=");
    // Turns the empty slot into a reference to object 1. No other null stands earlier in the text,
    // so the first match is the graph slot.
    replace("=NULL\n", "=&1\n");
    MakeFile("graph.level.xt", sText);
    xCGameLevel oLoaded;
    ASSERT_TRUE(oLoaded.LoadFromTextFile(File("graph.level.xt"), nullptr, nullptr));
    ASSERT_NE(oLoaded.GetGoGraph(), nullptr);
    EXPECT_TRUE(oLoaded.GetGoGraph()->m_sName.Equals("Saved"));
    EXPECT_EQ(Names(oLoaded), std::vector<std::string>{"Door"});
}

TEST_F(xLevelFileTest, AGraphSlotHoldingAnotherClassIsRefusedAndTheGraphStaysEmpty)
{
    // A second object that only the graph slot names.
    std::string sText = LegacyLevelText(6);
    auto const replace = [&sText](std::string const& from, std::string const& to) { ReplaceOnce(sText, from, to); };
    // Object 1 is of class C2, the same as the door, so the class table can stay as it is and the
    // only thing wrong with the file is the class found in the slot.
    replace("*Objects=1\n*SingleObject0=C2\n", "*Objects=2\n*SingleObject0=C2\n*SingleObject1=C2\n");
    replace("*a_pLevel=", "SingleObject1=C2\n{\nb|=0\ns|=Other\ns|=\nb|=0\nb|=1\nb|=1\nb|=1\nu|=0\nu|=0\nb|=0\n"
                          "i|m_iValue=1\n}\n*a_pLevel=");
    replace("=NULL\n", "=&1\n");
    MakeFile("bad-graph.level.xt", sText);
    xCGameLevel oLoaded;
    // The wrong class makes the whole load fail and is not just skipped. The level nevertheless
    // keeps a usable graph of its own, with its default name and no nodes, so callers need not
    // expect null after a failed load.
    EXPECT_FALSE(oLoaded.LoadFromTextFile(File("bad-graph.level.xt"), nullptr, nullptr));
    ASSERT_NE(oLoaded.GetGoGraph(), nullptr);
    EXPECT_TRUE(oLoaded.GetGoGraph()->m_sName.Equals("GoGraph"));
    EXPECT_TRUE(oLoaded.GetGoGraph()->GetNodes().IsEmpty());
}

TEST_F(xLevelFileTest, AFormat3FileHoldsTheLevelAlone)
{
    // This older format has no block version, no part flags and no class table; the level's class
    // chain stands on the line of the level itself.
    MakeFile("v3.level.xt", "//XPROJECT xCTextSaver\n//V1.3\n//FLAGS=0\n*Objects=0\n"
                            "*a_pLevel=xCGameLevel(1.6);xISerializable(1.0);\n{\nu|Vector.Length=0\n=NULL\n"
                            "u|Vector.Length=0\n}\n");
    xCGameLevel oLoaded;
    xCGameLevelIdentifier oIdentifier;
    // The folder is set before the load to show that the identifier is left untouched. Asking for
    // identifier and links succeeds here although the file has neither, unlike in the newer
    // format, where a part that is asked for but absent makes the load fail.
    oIdentifier.m_sLevelFolder = "kept"_xs;
    xCGameLevelLinks oLinks;
    EXPECT_TRUE(oLoaded.LoadFromTextFile(File("v3.level.xt"), &oIdentifier, &oLinks));
    EXPECT_EQ(xText(oIdentifier.m_sLevelFolder), "kept");
    EXPECT_TRUE(oIdentifier.m_oIdentifier.m_oRef.IsEmpty());
    EXPECT_TRUE(oLoaded.GetGameObjects().IsEmpty());
}
