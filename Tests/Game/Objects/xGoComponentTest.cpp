// Game-object components: their life cycle as the object drives it, the
// updatable list, transformed components and their follow flag, short names
// and the stored forms of old data.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Game/Objects/xGoSettingsRef.h"
#include "Common/Game/Objects/xTransformedGoCpt.h"
#include "Common/Kernel/Time/xTime.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Adds nothing but its class identity, so what the tests see of registration, updating and
// transforms comes from xCGameObject itself.
class xCCptTestGo : public xCGameObject
{
    xMETA_CLASS(xCCptTestGo, xCGameObject, 0x0A700001u);
};

// Logs its life-cycle calls; updatable on request.
class xCLogCpt : public xCGoComponent
{
    xMETA_CLASS(xCLogCpt, xCGoComponent, 0x0A700002u);

public:
    // The log is held by reference so that several components can write to one string, which shows
    // their order relative to each other. The string must outlive them.
    xCLogCpt(std::string& log, char name) : m_rLog(log), m_cName(name) {}
    void OnGameRegister() override
    {
        xCGoComponent::OnGameRegister();
        Log('R');
    }
    void OnGameUnregister() override
    {
        // Logging and the owner check come before the base call, because the links are gone once
        // unregistration is over. Taken after it, the flag could no longer show that the owner was
        // still reachable.
        Log('U');
        m_bOwnerAtUnregister = GetOwner() != nullptr;
        xCGoComponent::OnGameUnregister();
    }
    void GameStart() override
    {
        xCGoComponent::GameStart();
        Log('S');
    }
    // The small letter keeps updates apart from 'U' for unregistering.
    void GameUpdate(xSTime const&) override { Log('u'); }
    // The answer counts when the component gets registered; changing m_bUpdatable afterwards does
    // not put it on the updatable list.
    bool IsGameUpdatable() const override { return m_bUpdatable; }

    bool m_bUpdatable = false;
    bool m_bOwnerAtUnregister = false;

private:
    void Log(char op)
    {
        // Each call adds two characters, operation then name, so registering 'a' and then 'b'
        // gives "RaRb".
        m_rLog += op;
        m_rLog += m_cName;
    }
    std::string& m_rLog;
    char m_cName;
};

class xCFollowCpt : public xITransformedGoCpt
{
    xMETA_CLASS(xCFollowCpt, xITransformedGoCpt, 0x0A700003u);

public:
    // Keeps each notification as a pair in order of arrival, so a test can compare the whole
    // sequence, including missing or doubled calls.
    void GoTransformChanged(unsigned int mask, bool initial) override { m_vCalls.emplace_back(mask, initial); }
    std::vector<std::pair<unsigned, bool>> m_vCalls;
};

xREGISTER_CLASS(xCCptTestGo);
xREGISTER_CLASS(xCLogCpt);
xREGISTER_CLASS(xCFollowCpt);

namespace
{
using xCTestGo = xCCptTestGo;

// Made-up addresses that are only passed on and compared, and must not be dereferenced. They
// differ, so a mix-up of game and scene would show.
xIGame* const c_pGame = reinterpret_cast<xIGame*>(0x1000);
xCGameScene* const c_pScene = reinterpret_cast<xCGameScene*>(0x2000);
} // namespace

TEST(xGoComponentTest, TheObjectRegistersInOrderAndUnregistersBackwardsWithItsLinks)
{
    xStartReflectionForTests();
    std::string sLog;
    xCTestGo oObject;
    oObject._SetGame(c_pGame);
    oObject._SetScene(c_pScene);
    xCLogCpt oA(sLog, 'a'), oB(sLog, 'b'), oC(sLog, 'c');
    oA.m_bUpdatable = true;
    oC.m_bUpdatable = true;
    oObject.AddExistingComponent(oA, "first"_xs);
    // The middle one gets no name and is not updatable, yet it must still take part in
    // registration and start.
    oObject.AddExistingComponent(oB, ""_xs);
    oObject.AddExistingComponent(oC, "third"_xs);
    EXPECT_EQ(oA.GetOwner(), &oObject);
    // Adding sets the owner at once, while game and scene only arrive with registration.
    EXPECT_EQ(oA.GetScene(), nullptr);

    oObject.OnGameRegister();
    oObject.GameStart();
    // Each phase runs through all components before the next begins: all three register, then all
    // three start, both in the order of adding.
    EXPECT_EQ(sLog, "RaRbRcSaSbSc");
    EXPECT_EQ(oB.GetGame(), c_pGame);
    EXPECT_EQ(oB.GetScene(), c_pScene);
    // Updatable ones, newest first.
    sLog.clear();
    oObject.GameUpdate(xSTime{0.1f, 0.1f});
    EXPECT_EQ(sLog, "ucua");

    sLog.clear();
    // xCLogCpt does not override the stop call, so it leaves no trace and the letters expected
    // below come from unregistering alone.
    oObject.GameStop();
    oObject.OnGameUnregister();
    EXPECT_EQ(sLog, "UcUbUa");
    EXPECT_TRUE(oA.m_bOwnerAtUnregister);
    for (xCLogCpt* pCpt : {&oA, &oB, &oC})
    {
        // The same owner that was still set inside the callback must be gone now, along with the
        // other links.
        EXPECT_EQ(pCpt->GetOwner(), nullptr);
        EXPECT_EQ(pCpt->GetScene(), nullptr);
        EXPECT_EQ(pCpt->GetGame(), nullptr);
        EXPECT_FALSE(pCpt->IsInUpdatableList());
    }
    EXPECT_EQ(oObject.GetFirstUpdatableComponent(), nullptr);

    // The first of the class; by name when a name is given.
    EXPECT_EQ(oObject.TryFindFirstComponentOfClass(xCLogCpt::c_u32MetaClassId, ""_xs), &oA);
    // The components are still found after unregistering, since that does not remove them from the
    // object. The name narrows the search: oA has the right class but is called "first", so it is
    // passed over.
    EXPECT_EQ(oObject.TryFindFirstComponentOfClass(xCLogCpt::c_u32MetaClassId, "third"_xs), &oC);
    EXPECT_EQ(oObject.TryFindFirstComponentOfClass(xCLogCpt::c_u32MetaClassId, "none"_xs), nullptr);
    EXPECT_EQ(oObject.TryFindFirstComponentOfClass(0x1234u, ""_xs), nullptr);
}

TEST(xGoComponentTest, AComponentAddedToARegisteredObjectIsRegisteredAtOnce)
{
    xStartReflectionForTests();
    std::string sLog;
    xCTestGo oObject;
    oObject._SetGame(c_pGame);
    oObject._SetScene(c_pScene);
    oObject.OnGameRegister();
    xCLogCpt oLate(sLog, 'l'), oLater(sLog, 'm');
    oLate.m_bUpdatable = false;
    // The object is already registered, so this call also does what OnGameRegister would have done
    // for the component.
    oObject.AddExistingComponent(oLate, "late"_xs);
    EXPECT_TRUE(oLate.IsRegistered());
    // Sound form: the links are those the object's registration gives.
    EXPECT_EQ(oLate.GetGame(), c_pGame);
    EXPECT_EQ(oLate.GetScene(), c_pScene);
    EXPECT_EQ(oLate.GetName(), "late"_xs);
    // Not updatable when it was added: never updated, even if it becomes so.
    oLate.m_bUpdatable = true;
    // Set before adding, in contrast to oLate, so this one does get onto the updatable list.
    oLater.m_bUpdatable = true;
    oObject.AddExistingComponent(oLater, ""_xs);
    sLog.clear();
    oObject.GameUpdate(xSTime{0.1f, 0.1f});
    // The log was cleared after both registrations, so "um" is the update alone; an "ul" would
    // mean that oLate had been picked up late.
    EXPECT_EQ(sLog, "um");

    // Removing unregisters it and takes it off the updatable list.
    oObject.RemoveComponent(oLater);
    EXPECT_FALSE(oLater.IsRegistered());
    EXPECT_FALSE(oLater.IsInUpdatableList());
    // Only oLater was removed. oLate stays a component of the object even though it is not
    // updated, which is why the next update logs nothing.
    EXPECT_EQ(oObject.GetComponents().GetCount(), 1u);
    sLog.clear();
    oObject.GameUpdate(xSTime{0.1f, 0.1f});
    EXPECT_EQ(sLog, "");
    oObject.OnGameUnregister();
}

TEST(xGoComponentTest, OwnedComponentsAreDestroyedByRemovalAndByTheObject)
{
    xStartReflectionForTests();
    struct xCCounted : xCGoComponent
    {
        // Counts live instances in a variable outside the object, so destruction can be seen
        // without touching freed memory.
        explicit xCCounted(int& alive) : m_rAlive(alive) { ++m_rAlive; }
        ~xCCounted() override { --m_rAlive; }
        int& m_rAlive;
    };
    int iAlive = 0;
    {
        // The inner block ends the object's life before the last check. The count goes from 2 to 1
        // by the removal and from 1 to 0 by the object's destructor.
        xCTestGo oObject;
        xCCounted* const pRemoved = new xCCounted(iAlive);
        oObject.AddOwnedComponent(*pRemoved, "a"_xs);
        oObject.AddOwnedComponent(*new xCCounted(iAlive), "b"_xs);
        EXPECT_EQ(iAlive, 2);
        // The object owns the component, so this deletes it and pRemoved must not be used
        // afterwards.
        oObject.RemoveComponent(*pRemoved);
        EXPECT_EQ(iAlive, 1);
        EXPECT_EQ(oObject.GetComponents().GetCount(), 1u);
    }
    EXPECT_EQ(iAlive, 0);
}

TEST(xGoComponentTest, AFollowingComponentIsToldOfItsObjectsTransformChanges)
{
    xStartReflectionForTests();
    xCTestGo oObject;
    xCFollowCpt oCpt;
    oCpt.SetFollowGoTransform(true);
    oObject.AddExistingComponent(oCpt, ""_xs);
    // Not registered yet: nothing is told.
    oObject.SetCurPos(xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(oCpt.m_vCalls.empty());

    oObject.OnGameRegister();
    // The same position as before registration is set again and must still be reported.
    oObject.SetCurPos(xCVec3(1.0f, 2.0f, 3.0f));
    oObject.SetInitRot(xCQuaternion::Identity);
    oObject.SetInitPos(xCVec3::Null);
    oObject.SetCurRot(xCQuaternion::Identity);
    // Position changes carry mask 7 (1+2+4) and rotation changes 56 (8+16+32); the flag is true
    // for the initial transform. The four setters cover each pairing once, so a swapped mask or
    // flag shows up.
    std::vector<std::pair<unsigned, bool>> const vExpected = {{7u, false}, {56u, true}, {7u, true}, {56u, false}};
    EXPECT_EQ(oCpt.m_vCalls, vExpected);

    // Cleared while registered: stops at once.
    oCpt.m_vCalls.clear();
    oCpt.SetFollowGoTransform(false);
    oObject.SetCurPos(xCVec3::Null);
    EXPECT_TRUE(oCpt.m_vCalls.empty());
    // Set again while registered, then unregistered: the callbacks go with it.
    oCpt.SetFollowGoTransform(true);
    // Unregistering drops the callbacks but not the follow flag. Registering again therefore hooks
    // the component up once more, and a single change gives one call and not two.
    oObject.OnGameUnregister();
    oObject.SetCurPos(xCVec3::Null);
    EXPECT_TRUE(oCpt.m_vCalls.empty());
    oObject.OnGameRegister();
    oObject.SetCurPos(xCVec3::Null);
    EXPECT_EQ(oCpt.m_vCalls.size(), 1u);
    oObject.OnGameUnregister();
}

TEST(xGoComponentTest, ShortNameAndClassIdentities)
{
    xStartReflectionForTests();
    xCGoComponent oCpt;
    // Starts with other text to show that the short name replaces the contents and is not
    // appended.
    xCTString<char> sName("previous");
    oCpt.BuildShortName(sName);
    EXPECT_EQ(sName, "Component"_xs);
    oCpt._SetName("lamp"_xs);
    oCpt.BuildShortName(sName);
    EXPECT_EQ(sName, "lamp"_xs);

    xCMetaClass* const pCpt = xCTRegisterClass<xCGoComponent>::MetaClass();
    xCMetaClass* const pTransformed = xCTRegisterClass<xITransformedGoCpt>::MetaClass();
    ASSERT_NE(pCpt, nullptr);
    ASSERT_NE(pTransformed, nullptr);
    // Stored records name the class by this id and version, as the hand-built ones in the last
    // test do, so changing either affects how existing data is read.
    EXPECT_EQ(pCpt->GetId(), 0x3AAD34u);
    EXPECT_EQ(pCpt->GetVersion(), xCVersion(1, 3));
    EXPECT_EQ(pTransformed->GetId(), 0xB9EE7FCu);
    EXPECT_EQ(pTransformed->GetVersion(), xCVersion(1, 1));
    EXPECT_EQ(pTransformed->GetLabel(), "Transformed component"_xs);
    // Both are concrete: reflection creates and copies them.
    void* const pMade = pTransformed->CreateObject();
    ASSERT_NE(pMade, nullptr);
    // pMade is a void pointer, so it has to be destroyed through the meta class that created it.
    pTransformed->DestroyObject(pMade);

    // A copy keeps name and links but is on no list and not registered.
    xCTestGo oObject;
    oObject.AddExistingComponent(oCpt, "lamp"_xs);
    oObject.OnGameRegister();
    xCGoComponent const oCopy(oCpt);
    EXPECT_EQ(oCopy.GetName(), "lamp"_xs);
    // The copy points to the owner, but the owner does not list it: the component count below
    // stays at 1.
    EXPECT_EQ(oCopy.GetOwner(), &oObject);
    EXPECT_FALSE(oCopy.IsRegistered());
    EXPECT_FALSE(oCopy.IsInUpdatableList());
    EXPECT_EQ(oObject.GetComponents().GetCount(), 1u);
    oObject.OnGameUnregister();
}

TEST(xGoComponentTest, OldDataEmbedsASettingsReferenceThatIsDropped)
{
    xStartReflectionForTests();
    // The tokens of one embedded settings reference.
    xCGoSettingsRef oRef;
    // Saving a fresh reference yields its tokens, so the records below need not spell out its
    // format.
    xCTestRecordSerializer oRefSaver(true);
    ASSERT_TRUE(oRef.Serialize(oRefSaver));
    std::vector<xCTestRecordSerializer::xSToken> const vRefTokens = oRefSaver.GetValues();
    ASSERT_EQ(vRefTokens.size(), 2u);

    for (xUInt16 uMinor = 0; uMinor <= 3; ++uMinor)
    {
        xCTestRecordSerializer oData(false);
        ASSERT_TRUE(oData.PushLoadInfo());
        oData.AddLoadedClassInfo(0xB174u, "xIGameAtom", xSClassInfo(1, 1));
        oData.AddLoadedClassInfo(836570, "xISynchronizable", xSClassInfo(1, 1));
        oData.AddLoadedClassInfo(0x3AAD34u, "xCGoComponent", xSClassInfo(1, uMinor));
        oData.AddBool(false);
        // Only minor versions 1 and 2 carry the reference; versions 0 and 3 bracket them and must
        // load without it.
        bool const bEmbeds = uMinor == 1 || uMinor == 2;
        if (bEmbeds)
        {
            oData.Add(xCTestRecordSerializer::xSToken(xCTestRecordSerializer::eObject, ""));
            for (auto const& rToken : vRefTokens)
                oData.Add(rToken);
        }
        xCGoComponent oLoaded;
        EXPECT_TRUE(oLoaded.Serialize(oData)) << uMinor;
        // Success alone is not enough: a loader that skipped the reference for version 1 would
        // leave its tokens unread, and this catches it.
        EXPECT_TRUE(oData.IsAtEnd()) << uMinor;
    }

    // A settings reference that cannot be read fails the component.
    xCTestRecordSerializer oCut(false);
    ASSERT_TRUE(oCut.PushLoadInfo());
    oCut.AddLoadedClassInfo(0x3AAD34u, "xCGoComponent", xSClassInfo(1, 2));
    oCut.AddLoadedClassInfo(0xB174u, "xIGameAtom", xSClassInfo(1, 1));
    oCut.AddLoadedClassInfo(836570, "xISynchronizable", xSClassInfo(1, 1));
    oCut.AddBool(false);
    oCut.Add(xCTestRecordSerializer::xSToken(xCTestRecordSerializer::eObject, ""));
    // One token follows where a complete reference has two, so reading it cannot finish and the
    // failure must reach the component's result.
    oCut.AddString("archive");
    xCGoComponent oFailed;
    EXPECT_FALSE(oFailed.Serialize(oCut));

    // The transformed component's follow flag comes from version 1.1 on.
    xCTestRecordSerializer oFollow(false);
    ASSERT_TRUE(oFollow.PushLoadInfo());
    oFollow.AddLoadedClassInfo(0xB174u, "xIGameAtom", xSClassInfo(1, 1));
    oFollow.AddLoadedClassInfo(836570, "xISynchronizable", xSClassInfo(1, 1));
    oFollow.AddLoadedClassInfo(0x3AAD34u, "xCGoComponent", xSClassInfo(1, 3));
    oFollow.AddLoadedClassInfo(0xB9EE7FCu, "xITransformedGoCpt", xSClassInfo(1, 1));
    oFollow.AddBool(false);
    // The component's own value comes first and the follow flag second. Version 1.3 of the
    // component puts no settings reference between them. The two values differ, so reading the
    // wrong one would leave the flag false.
    oFollow.AddBool(true);
    xITransformedGoCpt oTransformed;
    EXPECT_TRUE(oTransformed.Serialize(oFollow));
    EXPECT_TRUE(oTransformed.IsFollowingGoTransform());
    EXPECT_TRUE(oFollow.IsAtEnd());
}
