// The scripting hooks: components without a language (empty scripts only,
// nothing runs), and with a small table-driven language the member
// variables, the life-cycle functions, the parameter rules, the global
// script object and its game call; the stored forms.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xSharedMetaTypes.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Game/Scripts/xGlobalScriptGo.h"
#include "Common/Game/Scripts/xScriptContext.h"
#include "Common/Game/Scripts/xScriptParameter.h"
#include "Common/Kernel/Time/xTime.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A language whose scripts are what the test tables say: every readable
// file loads, its members are the table's, and every call is logged.
class xCTableScriptLanguage : public xIScriptLanguage
{
public:
    // The language is a global of xCScriptContext, installed for as long as this object lives. A
    // test declares it as its first local, before objects are placed, and it is gone again when
    // the test body returns, which is before TearDown runs.
    xCTableScriptLanguage() { xCScriptContext::InstallLanguage(this); }
    ~xCTableScriptLanguage() override { xCScriptContext::InstallLanguage(nullptr); }

    // The overload picks the value type held by the variant, and that type later decides which
    // parameter class the member gets. Literals must match exactly: 1.5f works, while a plain 1.5
    // would be ambiguous between int and float.
    void AddMember(char const* name, int value) { _Add(name).m_oValue.ConstructCopy(value); }
    void AddMember(char const* name, float value) { _Add(name).m_oValue.ConstructCopy(value); }
    void AddMember(char const* name, char const* text) { _Add(name).m_oValue.ConstructCopy(xCTString<char>(text)); }

    void Initialize(xCScriptContext&) override { m_vLog.push_back("init"); }
    bool LoadScriptFile(xCScriptContext& context, xCTStr<char> const& path, xCTStr<char> const&) override
    {
        // Only opening the file is tested and its text is never read, so an empty file counts as
        // loaded too. The context is told the same result that the caller receives.
        bool const bRead = std::ifstream(path.Sz()).good();
        context.SetLoaded(bRead);
        m_vLog.push_back(bRead ? "load" : "load failed");
        return bRead;
    }
    bool LoadScriptText(xCScriptContext&, xCTStr<char> const&, xCTStr<char> const&) override { return false; }
    // Turns an assignment into one log entry whose form depends on the value's type: an int 9 for
    // "speed" gives "set speed=9", a game object gives "=@" and its name, another class gives
    // "=ptr". A type not handled here is logged by name alone.
    void SetMemberVar(xCScriptContext&, xCTStr<char> const& name, xCVariant const& value) override
    {
        std::string sEntry = std::string("set ") + name.Sz();
        if (value.GetType() == xTGetValueMetaTypeOf<int>())
            sEntry += "=" + std::to_string(*value.GetPtr<int>());
        else if (value.GetType() == xTGetValueMetaTypeOf<xCTString<char>>())
            sEntry += "=" + std::string(value.GetPtr<xCTString<char>>()->Sz());
        else if (xIMetaClass const* const pClass = dynamic_cast<xIMetaClass const*>(value.GetType()))
        {
            // An object: the variant refers to it, typed by its class.
            bool const bObject = pClass->IsKindOf(*xCTRegisterClass<xCGameObject>::MetaClass());
            // Null is tested first because the branch below reads the object's name. A reference
            // to an object that does not exist ends here, as "set nobody=null".
            if (!value.GetData())
                sEntry += "=null";
            else if (bObject)
                sEntry += "=@" + std::string(static_cast<xCGameObject const*>(value.GetData())->GetGoName().Sz());
            else
                sEntry += "=ptr";
        }
        // Times change every step: logged without their value.
        if (!name.Equals("time_dt"_xs) && !name.Equals("time_current"_xs))
            m_vLog.push_back(sEntry);
        // Integers are also kept by name, so that GetIntMemberVar can read back what was set.
        if (value.GetType() == xTGetValueMetaTypeOf<int>())
            m_oInts[name.Sz()] = *value.GetPtr<int>();
    }
    void SetGlobalVar(xCScriptContext&, xCTStr<char> const&, xCVariant const&) override {}
    void ListMembers(xCScriptContext const&, xCTVector<xCScriptVar>& members) const override
    {
        for (xCScriptVar const& rMember : m_vMembers)
            members.AddCopy(rMember);
    }
    void ListGlobals(xCScriptContext const&, xCTVector<xCScriptVar>&) const override {}
    int GetIntMemberVar(xCScriptContext const&, xCTStr<char> const& name) const override
    {
        auto const it = m_oInts.find(name.Sz());
        // An unknown name answers -1, which differs from the 0 that a script gives when no
        // language is installed.
        return it == m_oInts.end() ? -1 : it->second;
    }
    bool ExecuteMemberFunction(xCScriptContext&, xCTStr<char> const& name, bool flag) override
    {
        // The call is logged before its result is decided, so a failing GameUpdate still leaves an
        // entry. A true flag shows as "!", as in "EventOpen!".
        m_vLog.push_back(std::string(name.Sz()) + (flag ? "!" : ""));
        return !(name.Equals("GameUpdate"_xs) && m_bUpdateFails);
    }
    void Update(xCScriptContext&, xSTime const&) override {}
    void Terminate(xCScriptContext&) override { m_vLog.push_back("term"); }

    std::vector<xCScriptVar> m_vMembers;
    std::vector<std::string> m_vLog;
    std::map<std::string, int> m_oInts;
    bool m_bUpdateFails = false;

private:
    xCScriptVar& _Add(char const* name)
    {
        m_vMembers.emplace_back();
        m_vMembers.back().m_sName = xCTStr<char>(name);
        // The reference holds only until the next member is added, since the vector may move its
        // elements; AddMember fills in the value at once.
        return m_vMembers.back();
    }
};

class xCScriptTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
        // One script without content and one with text. The table language needs them only to be
        // readable; what "open()" would mean plays no part.
        MakeRootFile("Scripts/empty.gm", "");
        MakeRootFile("Scripts/door.gm", "open()");
        ASSERT_TRUE(Scan());
        g_oLibraryManager.Init(*m_pManager);
        m_pScene = std::make_unique<xCGameScene>();
        m_pLevel = std::make_unique<xCGameLevel>();
    }
    void TearDown() override
    {
        // The order matters: the scene is stopped while its objects still exist, and the level
        // leaves the scene before it is destroyed, because the scene was handed a plain reference
        // to it. The script library is cleared once the objects that refer to scripts are gone.
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        if (m_bLevelAdded)
            m_pScene->RemoveLevel(*m_pLevel);
        m_pLevel.reset();
        m_pScene.reset();
        g_oScriptStreamLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        xCArchiveTestFixture::TearDown();
    }

    // Creates a script object and hands it to the level, so the returned reference is good only as
    // long as the level is. The script and its initial state must be set before AddLevel, which is
    // when the enabled state takes effect. A null script leaves the reference empty.
    xCGlobalScriptGo& Place(char const* name, char const* script, bool enabled = true)
    {
        xCGlobalScriptGo* const pObject = new xCGlobalScriptGo();
        pObject->SetGoName(xCTStr<char>(name));
        if (script)
            pObject->GrabScript().m_oScript = xCResourceRef("Scripts"_xs, xCTStr<char>(script), nullptr);
        pObject->GrabScript().m_bInitiallyEnabled = enabled;
        m_pLevel->AddGameObject(*pObject);
        return *pObject;
    }
    xCGameObject& PlaceDoor()
    {
        xCGameObject* const pDoor = new xCGameObject();
        pDoor->SetGoName("Door"_xs);
        m_pLevel->AddGameObject(*pDoor);
        return *pDoor;
    }
    void AddLevel()
    {
        m_pScene->AddLevel(*m_pLevel, true);
        // Tells TearDown to remove the level again; a test that never calls AddLevel must not have
        // it removed.
        m_bLevelAdded = true;
    }
    void Step(float dt = 0.1f)
    {
        // The time moves on before the update, so the scene sees a step of dt seconds.
        m_oTime.Increment(dt);
        m_pScene->GameUpdate(m_oTime);
    }
    bool InStep(xCScriptGoCpt const& component) const
    {
        using xTStep = xCTGameAtomStep<xCScriptGoCpt, &xCScriptGoCpt::_GameUpdate, xGameAtomSteps::ScriptGoCpt>;
        // Asks the scheduler whether the component is enrolled for its update. The step is
        // identified by its template arguments, so they must name the same update function and the
        // same order value that the component enrols with.
        return xTStep::Contains(m_pScene->GetScheduler(), component);
    }

    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
    bool m_bLevelAdded = false;
    xSTime m_oTime;
};
} // namespace

TEST_F(xCScriptTest, WithoutALanguageOnlyAnEmptyScriptLoadsAndNothingRuns)
{
    // The test rests on no language being left over from an earlier one.
    ASSERT_EQ(xCScriptContext::GetLanguage(), nullptr);
    xCGlobalScriptGo& rEmpty = Place("empty", "empty.gm");
    xCGlobalScriptGo& rDoor = Place("door", "door.gm");
    xCGlobalScriptGo& rMissing = Place("missing", "missing.gm");
    xCGlobalScriptGo& rIdle = Place("idle", "empty.gm", false);
    AddLevel();
    // Enabled and loaded are separate states: without a language even the object with a missing
    // file counts as enabled, while no context reports itself loaded.
    for (xCGlobalScriptGo* pObject : {&rEmpty, &rDoor, &rMissing})
    {
        EXPECT_TRUE(pObject->Sc_IsScriptEnabled()) << pObject->GetGoName().Sz();
        EXPECT_FALSE(pObject->GetScript().GetContext().IsLoaded());
    }
    EXPECT_FALSE(rIdle.Sc_IsScriptEnabled());
    m_pScene->GameStart();
    EXPECT_TRUE(InStep(rEmpty.GetScript()));
    EXPECT_TRUE(rEmpty.GetScript().IsRunning());
    Step();
    EXPECT_EQ(rEmpty.Sc_GetIntScriptValue("a"), 0);

    // Enabling twice starts once; disabling stops.
    rIdle.Sc_EnableScript(true);
    EXPECT_TRUE(rIdle.Sc_IsScriptEnabled());
    rIdle.Sc_EnableScript(true);
    EXPECT_TRUE(rIdle.Sc_IsScriptEnabled());
    rIdle.Sc_EnableScript(false);
    EXPECT_FALSE(rIdle.Sc_IsScriptEnabled());

    // A script call finds its object and runs nothing.
    xCGameCallSignal oSignal(static_cast<xIGoPtrOwner&>(rEmpty));
    // This call belongs to a signal on the stack and not to an object of the level, so its
    // registration is run by hand below before it is invoked.
    xCGlobalScriptCall* const pCall = new xCGlobalScriptCall();
    pCall->m_oDelegate.m_pGo.SetTargetName("scene:empty"_xs);
    pCall->m_oDelegate.m_sFunction = "Open"_xs;
    oSignal.AddCall(*pCall, false);
    pCall->OnGameRegister();
    EXPECT_TRUE(pCall->m_oDelegate.CanInvoke());
    pCall->Call();
    xCTString<char> sName;
    pCall->BuildShortName(sName);
    // The label is the target name, "->" and the function name.
    EXPECT_EQ(sName, "scene:empty->Open"_xs);
}

TEST_F(xCScriptTest, WithALanguageTheScriptRunsThroughItsLifeCycle)
{
    xCTableScriptLanguage oLanguage;
    xCGlobalScriptGo& rDoor = Place("door", "door.gm");
    AddLevel();
    m_pScene->GameStart();
    // A marker that separates the entries of loading and starting from those of the steps.
    oLanguage.m_vLog.push_back("--");
    Step();
    // Three steps give two "GameUpdate" entries: the first succeeds, the second is logged and
    // fails, and after that failure the third step no longer calls the script.
    oLanguage.m_bUpdateFails = true;
    Step();
    Step();
    // A failed update ends only the updates; events and member values still reach the script.
    rDoor.GrabScript().NotifyEvent("Open"_xs, true);
    rDoor.Sc_SetIntScriptValue("count", 4);
    EXPECT_EQ(rDoor.Sc_GetIntScriptValue("count"), 4);
    m_pScene->GameStop();
    // The expected log includes the script's termination, so the script is disabled while the
    // language is still there to record it.
    rDoor.Sc_EnableScript(false);
    // The scene and the level appear as "ptr" because they are not game objects, whereas "go" is
    // the script's own object and appears by name. Time values that are set along the way are left
    // out by SetMemberVar.
    EXPECT_EQ(oLanguage.m_vLog, (std::vector<std::string>{"init", "load", "set scene=ptr", "set level=ptr", "set go=@door", "GameStart", "--",
                                                          "GameUpdate", "GameUpdate", "EventOpen!", "set count=4",
                                                          "GameStop", "Terminate", "term"}));
}

TEST_F(xCScriptTest, ParametersFollowTheScriptsMembers)
{
    xCTableScriptLanguage oLanguage;
    oLanguage.AddMember("a", 3);
    // A text that starts with the marker becomes an object reference, and what follows the colon
    // is the target's name. The plain text "x" below stays a string.
    oLanguage.AddMember("b", "<GOPTR>:Door");
    oLanguage.AddMember("c", "x");
    // This name gets no parameter even though the script lists it, so five members give four
    // parameters.
    oLanguage.AddMember("game", "the game");
    oLanguage.AddMember("gone", 1.5f);
    xCGlobalScriptGo& rObject = Place("object", "door.gm");
    xCGameObject& rDoor = PlaceDoor();
    AddLevel();
    xCScriptGoCpt& rScript = rObject.GrabScript();
    ASSERT_TRUE(rScript.CreateScripParam());
    auto const pA = dynamic_cast<xCScriptParameterInt*>(rScript.FindParam("a"_xs));
    auto const pB = dynamic_cast<xCScriptParameterGoPtr*>(rScript.FindParam("b"_xs));
    auto const pC = dynamic_cast<xCScriptParameterString*>(rScript.FindParam("c"_xs));
    ASSERT_TRUE(pA && pB && pC);
    EXPECT_EQ(pA->m_iValue, 3);
    EXPECT_EQ(pB->m_pValue.GetTargetName(), "Door"_xs);
    // Resolving the name needs the door to be in the scene, which is why AddLevel comes before the
    // parameters are created.
    EXPECT_EQ(pB->m_pValue.TestResolve(), &rDoor);
    EXPECT_EQ(pC->m_sValue, "x"_xs);
    EXPECT_EQ(rScript.FindParam("game"_xs), nullptr);
    EXPECT_EQ(rScript.GetParams().GetCount(), 4u);
    // Parameters without override are refreshed every time.
    EXPECT_TRUE(rScript.CreateScripParam());

    // The member "a" became a float, "gone" an integer, and "c" disappeared;
    // "b" keeps its name only through its override.
    rScript.FindParam("gone"_xs)->m_bOverride = true;
    pB->m_bOverride = true;
    pB->m_pValue.SetTargetName("Window"_xs);
    oLanguage.m_vMembers.clear();
    oLanguage.AddMember("a", 2.5f);
    // The script now offers an empty target name, so "Window" can only survive through the
    // override.
    oLanguage.AddMember("b", "<GOPTR>:");
    oLanguage.AddMember("gone", 7);
    ASSERT_TRUE(rScript.CreateScripParam());
    EXPECT_EQ(rScript.FindParam("c"_xs), nullptr);
    auto const pFloat = dynamic_cast<xCScriptParameterFloat*>(rScript.FindParam("a"_xs));
    ASSERT_NE(pFloat, nullptr);
    EXPECT_EQ(pFloat->m_fValue, 2.5f);
    auto const pInt = dynamic_cast<xCScriptParameterInt*>(rScript.FindParam("gone"_xs));
    ASSERT_NE(pInt, nullptr);
    // "gone" was an overridden float. Its type changed, so the old value and the override are both
    // dropped and the script's 7 is taken.
    EXPECT_FALSE(pInt->m_bOverride);
    EXPECT_EQ(pInt->m_iValue, 7);
    // The list keeps the order of the script's members: "a" is first even though its parameter was
    // made anew as a float.
    EXPECT_EQ(rScript.GetParams()[0], pFloat);
    EXPECT_EQ(dynamic_cast<xCScriptParameterGoPtr*>(rScript.FindParam("b"_xs))->m_pValue.GetTargetName(),
              "Window"_xs);

    // A reference member without an object name, and an overridden value.
    pB->m_bOverride = false;
    pInt->m_bOverride = true;
    pInt->m_iValue = 11;
    oLanguage.m_vMembers.clear();
    oLanguage.AddMember("b", "<GOPTR>");
    oLanguage.AddMember("gone", 8);
    rScript.CreateScripParam();
    EXPECT_TRUE(pB->m_pValue.GetTargetName().IsEmpty());
    EXPECT_EQ(pInt->m_iValue, 11);
}

// In an editing scene the post-registration lists the script's members as
// parameters; in a played scene the list is left as it was stored.
TEST_F(xCScriptTest, AnEditingSceneListsTheParametersAtPostRegistration)
{
    xCTableScriptLanguage oLanguage;
    oLanguage.AddMember("a", 3);
    xCGlobalScriptGo& rObject = Place("object", "door.gm");
    AddLevel();
    EXPECT_EQ(rObject.GetScript().FindParam("a"_xs), nullptr);

    // Parameters are listed at post-registration, so the level has to leave and enter again with
    // the editing flag set in between. It ends up in the scene once more, which is what TearDown
    // expects.
    m_pScene->RemoveLevel(*m_pLevel);
    m_pScene->_SetEditing(true);
    m_pScene->AddLevel(*m_pLevel, true);
    auto const pA = dynamic_cast<xCScriptParameterInt*>(rObject.GetScript().FindParam("a"_xs));
    ASSERT_NE(pA, nullptr);
    EXPECT_EQ(pA->m_iValue, 3);
}

TEST_F(xCScriptTest, OverriddenParametersReachTheScriptBeforeItsStart)
{
    xCTableScriptLanguage oLanguage;
    xCGlobalScriptGo& rEarly = Place("early", "door.gm");
    PlaceDoor();
    auto* const pValue = new xCScriptParameterInt("speed"_xs);
    pValue->m_iValue = 9;
    pValue->m_bOverride = true;
    // Left without an override on purpose: no "set quiet" entry may appear among the applied
    // values.
    auto* const pQuiet = new xCScriptParameterInt("quiet"_xs);
    pQuiet->m_iValue = 1;
    auto* const pTarget = new xCScriptParameterGoPtr("target"_xs);
    pTarget->m_bOverride = true;
    pTarget->m_pValue.SetTargetName("Door"_xs);
    auto* const pNobody = new xCScriptParameterGoPtr("nobody"_xs);
    // The target names no object of the level. The override is still applied, as a null reference.
    pNobody->m_bOverride = true;
    pNobody->m_pValue.SetTargetName("Nobody"_xs);
    for (xIScriptParameter* pParam : std::vector<xIScriptParameter*>{pValue, pQuiet, pTarget, pNobody})
        rEarly.GrabScript().GrabParams().AddCopy(pParam);
    AddLevel();
    // The scene has not started yet, so the values wait and are handed over at GameStart, just
    // ahead of the script's own GameStart function.
    EXPECT_TRUE(rEarly.GetScript().AreParamsPending());
    m_pScene->GameStart();
    std::vector<std::string> const vApplied = {"set speed=9", "set target=@Door", "set nobody=null", "GameStart"};
    // Only the last four entries are compared; those before them come from loading the script and
    // from its standard members.
    std::vector<std::string> vStart(oLanguage.m_vLog.end() - 4, oLanguage.m_vLog.end());
    EXPECT_EQ(vStart, vApplied);

    // In a started scene they go during the start of the script itself.
    oLanguage.m_vLog.clear();
    rEarly.Sc_EnableScript(false);
    rEarly.Sc_EnableScript(true);
    EXPECT_FALSE(rEarly.GetScript().AreParamsPending());
    // After the restart the three assignments close the log, and nothing is left pending for a
    // later scene start.
    std::vector<std::string> const vLate(oLanguage.m_vLog.end() - 3, oLanguage.m_vLog.end());
    EXPECT_EQ(vLate, (std::vector<std::string>{"set speed=9", "set target=@Door", "set nobody=null"}));
}

TEST_F(xCScriptTest, StoredFormsCopiesAndOlderData)
{
    xCGlobalScriptGo oObject;
    xCScriptGoCpt& rScript = oObject.GrabScript();
    rScript.m_oScript = xCResourceRef("Scripts"_xs, "door.gm"_xs, nullptr);
    // This field and the next are set to the opposite of their defaults, so a field lost in
    // storing or copying would show.
    rScript.m_bInitiallyEnabled = false;
    rScript.m_bContextOption = true;
    auto* const pText = new xCScriptParameterString("label"_xs);
    pText->m_sValue = "hello"_xs;
    pText->m_bOverride = true;
    rScript.GrabParams().AddCopy(pText);
    auto* const pRef = new xCScriptParameterGoPtr("target"_xs);
    pRef->m_pValue.SetTargetName("Door"_xs);
    rScript.GrabParams().AddCopy(pRef);

    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oObject, sText));
    // The base of the parameters is written under its registered name.
    EXPECT_NE(std::string(sText.Sz()).find("Script parameter"), std::string::npos);
    // The first pass goes through text and the second clones directly; both must give the same
    // object.
    for (int iPass = 0; iPass < 2; ++iPass)
    {
        xISerializable* pCopy = nullptr;
        ASSERT_TRUE(iPass == 0 ? xISerializable::PasteFromString(sText, pCopy) : xISerializable::CloneObject(oObject, pCopy));
        xCScriptGoCpt const& rRead = static_cast<xCGlobalScriptGo*>(pCopy)->GetScript();
        EXPECT_EQ(rRead.m_oScript.GetPath(), "door.gm"_xs);
        EXPECT_FALSE(rRead.m_bInitiallyEnabled);
        EXPECT_TRUE(rRead.m_bContextOption);
        ASSERT_EQ(rRead.GetParams().GetCount(), 2u);
        auto const pReadText = dynamic_cast<xCScriptParameterString const*>(rRead.GetParams()[0]);
        ASSERT_NE(pReadText, nullptr);
        EXPECT_EQ(pReadText->m_sValue, "hello"_xs);
        EXPECT_TRUE(pReadText->m_bOverride);
        EXPECT_EQ(static_cast<xCScriptParameterGoPtr const*>(rRead.GetParams()[1])->m_pValue.GetTargetName(), "Door"_xs);
        // The copy was made through reflection, so it is destroyed through its meta class as well.
        pCopy->GetMetaClass()->DestroyObject(pCopy);
    }
    xCTString<char> sShort;
    oObject.BuildShortName(sShort);
    // The short name is the script's path without the "Scripts" library.
    EXPECT_EQ(sShort, "door.gm"_xs);

    // A copy holds parameters of its own.
    xCScriptGoCpt const oCopy(rScript);
    ASSERT_EQ(oCopy.GetParams().GetCount(), 2u);
    // Different addresses with equal values show that the parameters themselves were copied and
    // not just the pointers to them.
    EXPECT_NE(oCopy.GetParams()[0], rScript.GetParams()[0]);
    EXPECT_EQ(static_cast<xCScriptParameterString const*>(oCopy.GetParams()[0])->m_sValue, "hello"_xs);

    // Data of version 1.0 under the former class name: the script reference
    // only, and the later fields at their defaults.
    xCGlobalScriptGo oOld;
    oOld.GrabScript().m_oScript = rScript.m_oScript;
    // Again the opposite of the defaults, so that a value slipping past the edits below would be
    // noticed.
    oOld.GrabScript().m_bInitiallyEnabled = false;
    oOld.GrabScript().m_bContextOption = true;
    xCTString<char> sOldText;
    ASSERT_TRUE(xISerializable::CopyToString(oOld, sOldText));
    std::string sData(sOldText.Sz());
    std::size_t const uName = sData.find("xCScriptGoCpt[");
    ASSERT_NE(uName, std::string::npos);
    // Both class names have 13 characters, and the bracket after the name stays in place.
    sData.replace(uName, 13, "xCGoCptScript");
    // The search starts at the component's name, so a version standing earlier in the text is not
    // touched.
    std::size_t const uVersion = sData.find("(1.3)", uName);
    ASSERT_NE(uVersion, std::string::npos);
    sData.replace(uVersion, 5, "(1.0)");
    // The searched text is 11 characters long with its line end, so the offset is the start of the
    // line after the script reference. Everything from there to the closing brace is erased, which
    // leaves the reference as the only field.
    std::size_t const uFieldsAt = sData.find("s|=door.gm\n") + 11;
    sData.erase(uFieldsAt, sData.find("}\n", uFieldsAt) - uFieldsAt);
    xISerializable* pOld = nullptr;
    ASSERT_TRUE(xISerializable::PasteFromString(xCTStr<char>(sData.c_str()), pOld)) << sData;
    xCGlobalScriptGo* const pOldObject = dynamic_cast<xCGlobalScriptGo*>(pOld);
    ASSERT_NE(pOldObject, nullptr);
    xCScriptGoCpt const& rOld = pOldObject->GetScript();
    EXPECT_EQ(rOld.m_oScript.GetPath(), "door.gm"_xs);
    // The text no longer holds this field, so true is the default and not the false set on oOld;
    // the same goes for the context option below.
    EXPECT_TRUE(rOld.m_bInitiallyEnabled);
    EXPECT_TRUE(rOld.GetParams().IsEmpty());
    EXPECT_FALSE(rOld.m_bContextOption);
    pOld->GetMetaClass()->DestroyObject(pOld);
}

TEST_F(xCScriptTest, ADelegateWithoutItsObjectDoesNothing)
{
    xCTableScriptLanguage oLanguage;
    xCGlobalScriptDelegate oDelegate;
    oDelegate.m_sFunction = "Open"_xs;
    // No target was ever set, so asking and trying both answer false, and a plain Invoke simply
    // returns. A language is installed, so its empty log shows that no call got through.
    EXPECT_FALSE(oDelegate.CanInvoke());
    EXPECT_FALSE(oDelegate.TryInvoke());
    oDelegate.Invoke();
    EXPECT_TRUE(oLanguage.m_vLog.empty());
    xCTString<char> sLabel;
    oDelegate.BuildLabel(sLabel);
    // An empty target leaves just the arrow and the function name.
    EXPECT_EQ(sLabel, "->Open"_xs);
}
