// Object references: names and contexts, resolution through the owner and
// what the owner is told, the default context, the stored form, relays and
// the level checks.
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xGoPtrUiExtender.h"
#include "Tests/Game/Objects/xGoPtrTestOwner.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <string>

// Runs object references against a test owner that finds objects by context and name and records
// what happens. TakeAsked returns the lookups since the last call as "context|name". TakeLog
// returns the targets taken as "+" and those released as "-", followed by the reason: 0 for an
// assignment, 1 for a scene change, 2 in the other cases tested here. Both empty their record, so
// a test often calls them just to discard earlier entries. The later tests add the functions that
// check references and pass their findings to a report or the log.
xREGISTER_CLASS(xCGoPtrTestGo);
xREGISTER_CLASS(xCGoPtrOtherTestGo);

// The label appears in the texts of the level check and in the label of the typed reference class.
void xCGoPtrTestGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Ref test object"_xs);
}

namespace
{
std::string _Str(xCTStr<char> const& text)
{
    return xCGoPtrTestOwner::Text(text);
}

// A scene with "door" and "lamp", a level with "door" and "a:b", a streamed
// level "wing" (loaded) and one with an empty short name.
class xGoPtrTest : public ::testing::Test
{
protected:
    // "door" exists in the scene, in the level and under the empty short name, so a lookup in the
    // wrong context finds the wrong object instead of none.
    void SetUp() override
    {
        xStartReflectionForTests();
        m_oOwner.Add("scene", m_oSceneDoor);
        m_oOwner.Add("scene", m_oLamp);
        m_oOwner.Add("level", m_oLevelDoor);
        m_oOwner.Add("level", m_oColonName);
        m_oOwner.Add("wing", m_oWingChest);
        m_oOwner.Add("", m_oNoShortName);
        m_oOwner.m_vLoaded = {"wing"};
    }

    // Declared first, so the default context is in force before the other members are built and
    // lasts until they are gone.
    xCGoPtrDefaultContextScope m_oDefault{"level"_xs};
    xCGoPtrTestOwner m_oOwner;
    xCGoPtrTestGo m_oSceneDoor{"door"}, m_oLamp{"lamp"}, m_oLevelDoor{"door"}, m_oColonName{"a:b"};
    xCGoPtrTestGo m_oWingChest{"chest"}, m_oNoShortName{"door"};
};

// A global name offered for the level context.
class xCTestExtender : public xIGoPtrUiExtender
{
public:
    // Adds its entry for the level context and leaves the list alone for others. Add returns the
    // new entry in place, which is then filled in.
    void GetGlobalObjectNames(xCTStr<char> const& context, xCTVector<xCGoPtrUiExtenderEntry>& entries) override
    {
        if (!context.Equals(xIGoPtrOwner::ContextLevel))
            return;
        xCGoPtrUiExtenderEntry& rEntry = entries.Add();
        rEntry.m_sName = "Player";
        rEntry.m_pMetaClass = xCTRegisterClass<xCGoPtrOtherTestGo>::MetaClass();
    }
};
} // namespace

TEST_F(xGoPtrTest, NamesSplitAtTheFirstColonAndAreLookedUpInTheirContext)
{
    struct xSCase
    {
        char const* m_szName;
        // Holds the one lookup expected of the owner, so a second attempt in another context would
        // fail the case as well.
        char const* m_szAsked; // "context|name" asked of the owner, null when not asked
        xCGameObject* m_pFound;
        char const* m_szContextName;
        char const* m_szGoName;
        bool m_bEmpty;
    };
    xSCase const aCases[] = {
        // A bare name is looked up in the scene, though its context reads as the default.
        {"door", "scene|door", &m_oSceneDoor, "level", "door", false},
        {"level:door", "level|door", &m_oLevelDoor, "level", "door", false},
        {"scene:lamp", "scene|lamp", &m_oLamp, "scene", "lamp", false},
        {"sib:door", "sib|door", nullptr, "sib", "door", false},
        // A context alone is empty and asks nothing.
        {"level:", nullptr, nullptr, "level", "", true},
        {"", nullptr, nullptr, "level", "", true},
        // A leading colon asks for the streamed level with an empty short name.
        {":door", "|door", &m_oNoShortName, "level", "door", false},
        // Two colons: the context before the first, the rest is the name.
        {"level:a:b", "level|a:b", &m_oColonName, "level", "a:b", false},
        {"wing:chest", "wing|chest", &m_oWingChest, "wing", "chest", false},
        {"wing:lamp", "wing|lamp", nullptr, "wing", "lamp", false},
    };
    for (xSCase const& c : aCases)
    {
        xIGoPtr oRef(m_oOwner, xSGoPtrContext::eDefault);
        oRef.SetTargetName(xCTStr<char>(c.m_szName));
        // Looks the name up without keeping the result; the holding form is tested at the end of
        // the loop.
        EXPECT_EQ(oRef.TestResolve(), c.m_pFound) << c.m_szName;
        std::vector<std::string> const vAsked = m_oOwner.TakeAsked();
        if (c.m_szAsked)
            EXPECT_EQ(vAsked, std::vector<std::string>{c.m_szAsked}) << c.m_szName;
        else
            EXPECT_TRUE(vAsked.empty()) << c.m_szName;
        // The text already there shows that the call replaces its argument instead of adding to
        // it.
        xCTString<char> sContext("junk");
        oRef.GetContextName(sContext);
        EXPECT_EQ(_Str(sContext), c.m_szContextName) << c.m_szName;
        EXPECT_EQ(_Str(oRef.GetGoNameOnly()), c.m_szGoName) << c.m_szName;
        EXPECT_EQ(oRef.IsEmpty(), c.m_bEmpty) << c.m_szName;
        EXPECT_EQ(oRef._TryToResolve(), c.m_pFound) << c.m_szName;
        EXPECT_EQ(oRef.GetTarget(), c.m_pFound) << c.m_szName;
        // The holding lookup asked the owner again; that entry must not reach the next case.
        m_oOwner.TakeAsked();
    }

    // The context queries want the colon right after the context.
    xIGoPtr oRef(m_oOwner, xSGoPtrContext::eDefault);
    // "scenery" starts with "scene", so a test of the first letters alone would wrongly take it
    // for the scene.
    oRef.SetTargetName("scenery:x"_xs);
    EXPECT_FALSE(oRef.IsContextScene());
    EXPECT_TRUE(oRef.IsContextEqualTo("scenery"_xs));
    oRef.SetTargetName("sib:x"_xs);
    EXPECT_TRUE(oRef.IsContextSibling());
    EXPECT_FALSE(oRef.IsContextLevel());

    // Without owner nothing resolves.
    xIGoPtr oLoose;
    // The name is one the fixture's owner could find, so the null comes from having no owner.
    oLoose.SetTargetName("scene:door"_xs);
    EXPECT_EQ(oLoose._TryToResolve(), nullptr);
    EXPECT_FALSE(oLoose.IsContextLoaded());
}

TEST_F(xGoPtrTest, OwnerIsToldWhileTheTargetIsHeld)
{
    {
        // The inner block ends the reference's life before the log is read for the last time.
        xCTGoPtr<xCGoPtrTestGo> oRef(m_oOwner, xSGoPtrContext::eScene);
        // A new reference starts with the prefix of its context and no object name.
        EXPECT_EQ(_Str(oRef.GetTargetName()), "scene:");
        EXPECT_FALSE(oRef.IsResolvingEnabled());
        oRef.SetTargetName("scene:door"_xs);
        // GetResolved reports what is held and looks nothing up; Get resolves first when needed.
        EXPECT_EQ(oRef.GetResolved(), nullptr);
        EXPECT_EQ(oRef.Get(), &m_oSceneDoor);
        EXPECT_TRUE(oRef.IsResolvingEnabled());
        // A second Get returns the held target. The owner is not told again, hence the single "+2"
        // below.
        EXPECT_EQ(oRef.Get(), &m_oSceneDoor);
        EXPECT_EQ(m_oOwner.TakeLog(), "+2");
        // A new name releases the target and resolves nothing yet.
        oRef.SetTargetName("scene:lamp"_xs);
        EXPECT_EQ(m_oOwner.TakeLog(), "-2");
        EXPECT_EQ(oRef.GetTarget(), nullptr);
        EXPECT_EQ(oRef.Get(), &m_oLamp);
        oRef.Unresolve();
        EXPECT_EQ(m_oOwner.TakeLog(), "+2 -2");
        EXPECT_FALSE(oRef.IsResolvingEnabled());
        // Takes the target once more, with its entry discarded, so that the "-2" after the block
        // can come only from the destructor.
        oRef._TryToResolve();
        m_oOwner.TakeLog();
        // Destruction releases the target.
    }
    EXPECT_EQ(m_oOwner.TakeLog(), "-2");

    // A typed reference answers null for a target of another class.
    xCGoPtrOtherTestGo oOther("other");
    m_oOwner.Add("scene", oOther);
    xCTGoPtr<xCGoPtrTestGo> oTyped(m_oOwner, xSGoPtrContext::eScene);
    oTyped.SetTargetName("scene:other"_xs);
    // The lookup does find and hold the object. The type is applied when Get answers, which is why
    // GetTarget still returns it.
    EXPECT_EQ(oTyped.Get(), nullptr);
    EXPECT_EQ(oTyped.GetTarget(), &oOther);
    xCTGoPtr<xCGameObject> oAny(m_oOwner, xSGoPtrContext::eScene);
    oAny.SetTargetName("scene:other"_xs);
    EXPECT_EQ(oAny.Get(), &oOther);
    oTyped.Unresolve();
    oAny.Unresolve();

    // Specialising the type releases the target and takes the default name.
    xIGoPtr oRef(m_oOwner, xSGoPtrContext::eScene);
    // A bare name is looked up in the scene, so a target is held when the type changes.
    oRef.SetTargetName("door"_xs);
    oRef._TryToResolve();
    m_oOwner.TakeLog();
    oRef.SpecializeTargetType(*xCTRegisterClass<xCGoPtrTestGo>::MetaClass());
    EXPECT_EQ(m_oOwner.TakeLog(), "-2");
    // The new name comes from the global default context, "level", and not from the scene context
    // given to the constructor.
    EXPECT_EQ(_Str(oRef.GetTargetName()), "level:");
    EXPECT_EQ(oRef.GetTargetType(), xCTRegisterClass<xCGoPtrTestGo>::MetaClass());
    EXPECT_EQ(oRef.GetTargetBestMetaClass(), xCTRegisterClass<xCGoPtrTestGo>::MetaClass());
}

TEST_F(xGoPtrTest, AssignmentCopiesTheNameAndResolvesWhenResolvingIsOn)
{
    xCGoPtrTestOwner oOtherOwner;
    // The source has another owner and another type, so the checks below can tell whether either
    // is taken over.
    xIGoPtr oSource(*xCTRegisterClass<xCGoPtrTestGo>::MetaClass(), oOtherOwner, xSGoPtrContext::eScene);
    oSource.SetTargetName("scene:door"_xs);

    xIGoPtr oRef(m_oOwner, xSGoPtrContext::eScene);
    oRef.SetTargetName("scene:door"_xs);
    oRef._TryToResolve();
    m_oOwner.TakeLog();
    // An equal name keeps the target and tells nothing.
    oRef = oSource;
    // The names are equal, so nothing is released and taken again, even though the source belongs
    // to another owner.
    EXPECT_EQ(m_oOwner.TakeLog(), "");
    EXPECT_EQ(oRef.GetTarget(), &m_oSceneDoor);

    // Another name: released and resolved at once, reason 0; type and owner stay.
    oSource.SetTargetName("scene:lamp"_xs);
    oRef = oSource;
    EXPECT_EQ(m_oOwner.TakeLog(), "-0 +0");
    EXPECT_EQ(oRef.GetTarget(), &m_oLamp);
    EXPECT_EQ(oRef.GetOwner(), &m_oOwner);
    EXPECT_EQ(oRef.GetTargetType(), xCTRegisterClass<xCGameObject>::MetaClass());
    // The source itself was never resolved, so its owner hears nothing of the assignments.
    EXPECT_EQ(oOtherOwner.TakeLog(), "");

    // A name that finds nothing leaves it unresolved; resolving stays on.
    oSource.SetTargetName("scene:none"_xs);
    oRef = oSource;
    EXPECT_EQ(m_oOwner.TakeLog(), "-0");
    // As resolving stays on, the next assignment of a different name looks for a target again.
    EXPECT_TRUE(oRef.IsResolvingEnabled());

    // Resolving off: the name only.
    xIGoPtr oIdle(m_oOwner, xSGoPtrContext::eScene);
    oSource.SetTargetName("scene:door"_xs);
    oIdle = oSource;
    EXPECT_EQ(oIdle.GetTarget(), nullptr);
    EXPECT_EQ(m_oOwner.TakeLog(), "");
    // Equality goes by name: these two differ in owner and in type.
    EXPECT_TRUE(oIdle == oSource);

    // A copy takes type, owner and name, unresolved.
    xIGoPtr const oCopy(oSource);
    EXPECT_EQ(oCopy.GetOwner(), &oOtherOwner);
    EXPECT_EQ(oCopy.GetTargetType(), xCTRegisterClass<xCGoPtrTestGo>::MetaClass());
    EXPECT_EQ(oCopy.GetTarget(), nullptr);
    EXPECT_FALSE(oCopy.IsResolvingEnabled());
}

TEST_F(xGoPtrTest, SceneChangeReResolvesAllButLevelReferences)
{
    xIGoPtr oScene(m_oOwner, xSGoPtrContext::eScene), oLevel(m_oOwner, xSGoPtrContext::eLevel);
    oScene.SetTargetName("scene:door"_xs);
    oLevel.SetTargetName("level:door"_xs);
    // Not before resolving is on.
    EXPECT_FALSE(oScene.SceneChanged());
    oScene._TryToResolve();
    oLevel._TryToResolve();
    m_oOwner.TakeLog();
    // The name still leads to the same object, so the answer is false and nothing is logged.
    EXPECT_FALSE(oScene.SceneChanged());

    // The held object no longer answers to "door", while a new one in the scene does. The scene
    // reference must follow the name, not the object.
    m_oSceneDoor.SetGoName("gate"_xs);
    m_oLevelDoor.SetGoName("gate"_xs);
    xCGoPtrTestGo oNewDoor("door");
    m_oOwner.Add("scene", oNewDoor);
    EXPECT_TRUE(oScene.SceneChanged());
    EXPECT_EQ(m_oOwner.TakeLog(), "-1 +1");
    EXPECT_EQ(oScene.GetTarget(), &oNewDoor);
    // A level reference keeps its target, renamed or not.
    EXPECT_FALSE(oLevel.SceneChanged());
    EXPECT_EQ(oLevel.GetTarget(), &m_oLevelDoor);

    oNewDoor.SetGoName("gone"_xs);
    // True means that the target changed, which includes losing it without a replacement.
    EXPECT_TRUE(oScene.SceneChanged());
    EXPECT_EQ(m_oOwner.TakeLog(), "-1");
    // The new door is declared after the references and ends before them, so the scene reference
    // must have let go of it by now.
    EXPECT_EQ(oScene.GetTarget(), nullptr);
    m_oSceneDoor.SetGoName("door"_xs);
    m_oLevelDoor.SetGoName("door"_xs);
}

namespace
{
// Answers true for any object and leaves the name empty for all but "chest"; an empty name must
// count as having no short name.
bool _WingShortName(xCGameObject const& object, xCTString<char>& shortName)
{
    shortName = object.GetGoName().Equals("chest"_xs) ? "wing"_xs : ""_xs;
    return true;
}
} // namespace

TEST_F(xGoPtrTest, TargetNameFromAnObjectTakesTheContextPrefix)
{
    xCGameLevel oLevel;
    m_oWingChest._SetLevel(&oLevel);
    m_oLamp._SetLevel(&oLevel);
    struct xSCase
    {
        int m_iContext;
        xCGameObject const* m_pObject;
        char const* m_szExpected;
    };
    xSCase const aCases[] = {
        {0, &m_oWingChest, "scene:chest"},
        {1, &m_oWingChest, "level:chest"},
        {2, &m_oWingChest, "sib:chest"},
        {3, &m_oWingChest, "level:chest"},
        {7, &m_oWingChest, "scene:chest"},
        // The object's streamed level by its short name...
        {4, &m_oWingChest, "wing:chest"},
        // ...else the default context: a level without a short name, no level.
        {4, &m_oLamp, "level:lamp"},
        {4, &m_oSceneDoor, "level:door"},
    };
    // The function is shared by all references, so it has to be taken out again before other tests
    // run.
    xIGoPtr::_SetLevelShortNameFunction(&_WingShortName);
    for (xSCase const& c : aCases)
    {
        xIGoPtr oRef(m_oOwner, xSGoPtrContext::eDefault);
        // This form builds the name from an object: the prefix depends on the context, and the
        // rest is the object's own name.
        oRef.SetTargetName(*c.m_pObject, xSGoPtrContext::EType(c.m_iContext));
        EXPECT_EQ(_Str(oRef.GetTargetName()), c.m_szExpected) << c.m_iContext;
    }
    // Without the scene's look-up no level has a short name.
    xIGoPtr::_SetLevelShortNameFunction(nullptr);
    xIGoPtr oRef(m_oOwner, xSGoPtrContext::eDefault);
    oRef.SetTargetName(m_oWingChest, xSGoPtrContext::eObjectLevel);
    EXPECT_EQ(_Str(oRef.GetTargetName()), "level:chest");
    // The level is a local and the objects belong to the fixture, which outlives it, so their
    // pointers to it are cleared.
    m_oWingChest._SetLevel(nullptr);
    m_oLamp._SetLevel(nullptr);
}

TEST(xGoPtrDefaultsTest, DefaultContextGivesTheDefaultTargetName)
{
    xStartReflectionForTests();
    // This test changes the global default context, so it works inside a scope of its own instead
    // of the fixture.
    xCGoPtrDefaultContextScope const oScope("level"_xs);
    struct xSCase
    {
        char const* m_szContext;
        char const* m_szColon;
        // A default context other than the built-in ones is kept as it is, but the default target
        // name then falls back to "scene:", as for "wing". An empty context gives the colon alone
        // and an empty target name.
        char const* m_szTarget;
    };
    for (xSCase const& c : {xSCase{"level", "level:", "level:"}, xSCase{"sib", "sib:", "sib:"},
                            xSCase{"wing", "wing:", "scene:"}, xSCase{"", ":", ""}})
    {
        xIGoPtr::SetDefaultContext(xCTStr<char>(c.m_szContext));
        EXPECT_EQ(_Str(xIGoPtr::GetDefaultContext()), c.m_szContext);
        EXPECT_EQ(_Str(xIGoPtr::GetDefaultContextColon()), c.m_szColon);
        EXPECT_EQ(_Str(g_sGoPtrDefaultTargetName), c.m_szTarget);
        EXPECT_EQ(_Str(xIGoPtr::GetDefaultTargetName(xSGoPtrContext::eDefault)), c.m_szTarget);
        // A context named outright does not depend on the default: it is "sib:" in each round.
        EXPECT_EQ(_Str(xIGoPtr::GetDefaultTargetName(xSGoPtrContext::eSibling)), "sib:");
        // A reference takes the default name of the moment it is made.
        xIGoPtr const oRef;
        EXPECT_EQ(_Str(oRef.GetTargetName()), c.m_szTarget);
        EXPECT_EQ(oRef.GetTargetType(), xCTRegisterClass<xCGameObject>::MetaClass());
    }
    // The context may be read from the globals it replaces.
    xIGoPtr::SetDefaultContext("sib"_xs);
    // The argument is the very string being replaced, so clearing it before copying would lose the
    // text.
    xIGoPtr::SetDefaultContext(xIGoPtr::GetDefaultContext());
    EXPECT_EQ(_Str(xIGoPtr::GetDefaultContextColon()), "sib:");

    // With true the globals are left as they are; with false all three strings are emptied.
    _xCleanupGoPtrGlobals(true);
    EXPECT_EQ(_Str(g_sGoPtrDefaultTargetName), "sib:");
    _xCleanupGoPtrGlobals(false);
    EXPECT_TRUE(g_sGoPtrDefaultTargetName.IsEmpty());
    EXPECT_TRUE(xIGoPtr::GetDefaultContext().IsEmpty());
    EXPECT_TRUE(xIGoPtr::GetDefaultContextColon().IsEmpty());
}

TEST_F(xGoPtrTest, StoredFormIsAVersionAndTheName)
{
    xIGoPtr oSaved(m_oOwner, xSGoPtrContext::eScene);
    oSaved.SetTargetName("wing:chest"_xs);
    xCTestRecordSerializer oSaver(true);
    // The field name given here leaves no trace: the record holds two values, the version 2 and
    // the text.
    ASSERT_TRUE(oSaved.Serialize(oSaver, "ignored"));
    std::vector<xCTestRecordSerializer::xSToken> const vTokens = oSaver.GetValues();
    ASSERT_EQ(vTokens.size(), 2u);
    EXPECT_EQ(vTokens[0].m_eKind, xCTestRecordSerializer::eInt);
    EXPECT_EQ(vTokens[0].m_u64Value, 2u);
    EXPECT_EQ(vTokens[1].m_sText, "wing:chest");

    struct xSCase
    {
        int m_iVersion;
        char const* m_szStored;
        char const* m_szLoaded;
    };
    // Old data stood "-- None --" or nothing for no target.
    for (xSCase const& c : {xSCase{1, "-- None --", "level:"}, xSCase{1, "", "level:"}, xSCase{1, "lamp", "lamp"},
                            xSCase{2, "-- None --", "-- None --"}, xSCase{2, "", ""}, xSCase{2, "level:", "level:"}})
    {
        xCTestRecordSerializer oLoader(false);
        oLoader.AddInt(c.m_iVersion);
        oLoader.AddString(c.m_szStored);
        xIGoPtr oLoaded(m_oOwner, xSGoPtrContext::eScene);
        // Loading starts from a reference that holds the scene's door, so the release of an old
        // target is tested too.
        oLoaded.SetTargetName("door"_xs);
        oLoaded._TryToResolve();
        m_oOwner.TakeLog();
        ASSERT_TRUE(oLoaded.Serialize(oLoader, "")) << c.m_szStored;
        EXPECT_EQ(_Str(oLoaded.GetTargetName()), c.m_szLoaded) << c.m_iVersion << c.m_szStored;
        // The loaded name no longer names the held target.
        EXPECT_EQ(oLoaded.GetTarget(), nullptr);
        EXPECT_EQ(m_oOwner.TakeLog(), "-2");
    }

    // An unknown version is refused (logged) and the name is kept.
    xCLogCapture oLog;
    xCTestRecordSerializer oFuture(false);
    // The name is in the data as well, so a loader that ignored the version would read "lamp" and
    // fail the check below.
    oFuture.AddInt(3);
    oFuture.AddString("lamp");
    xIGoPtr oRef(m_oOwner, xSGoPtrContext::eScene);
    EXPECT_FALSE(oRef.Serialize(oFuture, ""));
    // This is still the name the constructor gave for the scene context.
    EXPECT_EQ(_Str(oRef.GetTargetName()), "scene:");
    xSLogLine oLine;
    EXPECT_TRUE(oLog.Find("unknown version 3 of an object reference", oLine));

    // A failing read or write fails the whole.
    for (unsigned uFail : {0u, 1u})
    {
        xCTestRecordSerializer oFailing(true);
        oFailing.FailAt(uFail);
        EXPECT_FALSE(oSaved.Serialize(oFailing, "")) << uFail;
        xCTestRecordSerializer oReader(false);
        oReader.AddInt(2);
        oReader.AddString("lamp");
        oReader.FailAt(uFail);
        EXPECT_FALSE(oRef.Serialize(oReader, "")) << uFail;
    }
}

TEST_F(xGoPtrTest, LoadedContextsMatchOnlyWithTheirColon)
{
    // "wi" is listed before "wing" and is the start of it. The search must pass over that partial
    // match and go on to the full one.
    m_oOwner.m_vLoaded = {"wi", "wing", "west"};
    struct xSCase
    {
        char const* m_szName;
        bool m_bLoaded;
    };
    // "wings:x" starts with a loaded name but has no colon right after it, "wing" has no colon at
    // all, and "w:x" is itself only the start of loaded names.
    for (xSCase const& c : {xSCase{"wing:chest", true}, xSCase{"wing:", true}, xSCase{"wing", false},
                            xSCase{"wings:x", false}, xSCase{"west:x", true}, xSCase{"w:x", false},
                            xSCase{"level:x", false}, xSCase{":x", false}})
    {
        xIGoPtr oRef(m_oOwner, xSGoPtrContext::eScene);
        oRef.SetTargetName(xCTStr<char>(c.m_szName));
        EXPECT_EQ(oRef.IsContextLoaded(), c.m_bLoaded) << c.m_szName;
    }
}

TEST_F(xGoPtrTest, RelaysForwardToTheirOwnerAndFindNothingWithout)
{
    xCGoPtrOwnerRelay oRelay;
    struct xCCounter : xIGoPtrOwnerContextLister
    {
        // Joins the contexts with a mark after each, so that one comparison covers their number
        // and order.
        void AddContext(xCTStr<char> const& context) override { m_sSeen += _Str(context) + ";"; }
        std::string m_sSeen;
    } oLister;
    // With no owner set the relay answers with an empty list, null and no contexts, so its callers
    // need no check of their own.
    EXPECT_TRUE(oRelay.GetSelectableGoList(xIGoPtrOwner::ContextScene).IsEmpty());
    EXPECT_EQ(oRelay.ResolveGo("door"_xs, xIGoPtrOwner::ContextScene), nullptr);
    oRelay.GetAvaliableContexts(oLister);
    EXPECT_EQ(oLister.m_sSeen, "");

    oRelay.SetActualOwner(&m_oOwner);
    // The two are the scene's door and lamp; objects of other contexts are not in the list.
    EXPECT_EQ(oRelay.GetSelectableGoList(xIGoPtrOwner::ContextScene).GetCount(), 2u);
    EXPECT_EQ(oRelay.ResolveGo("door"_xs, xIGoPtrOwner::ContextLevel), &m_oLevelDoor);
    oRelay.GetAvaliableContexts(oLister);
    // The lister is given the streamed level that is loaded; the scene and the level are not among
    // the contexts listed.
    EXPECT_EQ(oLister.m_sSeen, "wing;");

    // A reference owned by the relay resolves through it; the relay is told.
    xIGoPtr oRef(oRelay, xSGoPtrContext::eScene);
    oRef.SetTargetName("lamp"_xs);
    EXPECT_EQ(oRef._TryToResolve(), &m_oLamp);
    // Lookups reach the actual owner, but the notice that a target was taken stops at the relay.
    EXPECT_EQ(m_oOwner.TakeLog(), "");
}

TEST_F(xGoPtrTest, LevelCheckWarnsOfMissingTargetsInCheckedContexts)
{
    // It is not passed to anything: existing is enough for its names to be found, and the
    // "level:Player" cases depend on it.
    xCTestExtender const oExtender;
    xIMetaType const& rType = *xCTRegisterClass<xCGoPtrTestGo>::MetaClass();
    struct xSCase
    {
        char const* m_szName;
        // 1 is used for a missing target, 0 for a scene reference whose name also exists in the
        // level. "scene:lamp" gives no entry because the level has no lamp.
        int m_iLevel; // -1: no entry
        char const* m_szText;
    };
    xSCase const aCases[] = {
        {"level:missing", 1, "Door: Pointer (Ref test object): level:missing not found"},
        // A bare name's context is the default one, "level".
        {"missing", 1, "Door: Pointer (Ref test object): missing not found"},
        {"level:door", -1, ""},
        {"wing:missing", 1, "Door: Pointer (Ref test object): wing:missing not found"},
        // A streamed level that is not loaded, and the scene, are not checked.
        {"attic:missing", -1, ""},
        {"scene:missing", -1, ""},
        {"scene:door", 0, "Door: Pointer (Ref test object): scene:door is using scene instead of level"},
        {"scene:lamp", -1, ""},
        // Global names are no missing objects.
        {"level:Player", -1, ""},
        {"level:", -1, ""},
        {"", -1, ""},
    };
    for (xSCase const& c : aCases)
    {
        xIGoPtr oRef(rType, m_oOwner, xSGoPtrContext::eScene);
        oRef.SetTargetName(xCTStr<char>(c.m_szName));
        // Starts at a value that no case expects, so a level that was never set would be noticed.
        unsigned uLevel = 9;
        xCTString<char> sText;
        bool const bEntry = xComputeGoPtrCheckEntry(oRef, "Door"_xs, uLevel, sText);
        EXPECT_EQ(bEntry, c.m_iLevel >= 0) << c.m_szName;
        // Level and text are compared only when there is an entry.
        if (bEntry)
        {
            EXPECT_EQ(int(uLevel), c.m_iLevel) << c.m_szName;
            EXPECT_EQ(_Str(sText), c.m_szText);
        }
    }

    xIGoPtr oRef(rType, m_oOwner, xSGoPtrContext::eScene);
    oRef.SetTargetName("level:Player"_xs);
    xIMetaClass const* pEntryClass = nullptr;
    // Besides the answer, the call hands out the class given by the extender's entry. The second
    // argument may be null, as it is further down.
    EXPECT_TRUE(xGoPtrIsGlobal(oRef, &pEntryClass));
    EXPECT_EQ(pEntryClass, xCTRegisterClass<xCGoPtrOtherTestGo>::MetaClass());
    // For a global name the entry's class is preferred to the type the reference was declared
    // with.
    EXPECT_EQ(oRef.GetTargetBestMetaClass(), pEntryClass);
    oRef.SetTargetName("scene:Player"_xs);
    EXPECT_FALSE(xGoPtrIsGlobal(oRef, nullptr));
    // The extender offers the name for the level context alone. Here neither an entry nor an
    // object is found, so the declared type remains.
    EXPECT_EQ(oRef.GetTargetBestMetaClass(), &rType);
    oRef.SetTargetName("scene:door"_xs);
    // True because the level has an object of the same name as the scene's.
    EXPECT_TRUE(xGoPtrUsingSceneInsteadOfLevel(oRef));
    EXPECT_EQ(oRef.GetTargetBestMetaClass(), xCTRegisterClass<xCGoPtrTestGo>::MetaClass());
}

namespace
{
// Keeps the arguments of the latest report call. The defaults differ from what the test expects,
// so a call that never came cannot pass as one.
struct xSReported
{
    void const* m_pReport = nullptr;
    unsigned m_uLevel = 9;
    std::string m_sText;
    unsigned m_uId = 0;
    xIGameAtom const* m_pSource = nullptr;
};
// The report function is a plain function without an object of its own, so what it receives has to
// be kept outside the test.
xSReported s_oReported;

void _RecordReport(xCGameReport& report, unsigned level, xCTStr<char> const& text, unsigned int id,
                   xIGameAtom const* source)
{
    // The text is copied into a std::string, so it can still be read after the caller's string has
    // gone.
    s_oReported = xSReported{&report, level, _Str(text), id, source};
}
} // namespace

TEST_F(xGoPtrTest, LevelCheckEntriesGoToTheReportOrElseToTheLog)
{
    xIGoPtr oRef(m_oOwner, xSGoPtrContext::eScene);
    oRef.SetTargetName("level:missing"_xs);
    // The report is only passed through: any address stands for it.
    alignas(16) char acReport[16] = {};
    // The reference is used for its address alone; nothing may read a report through it.
    xCGameReport& rReport = *reinterpret_cast<xCGameReport*>(acReport);

    xCLogCapture oLog;
    // No report function is set yet, so the entry goes to the log.
    xWarnIfGoPtrNotFound(rReport, oRef, "Door"_xs, 7, &m_oLamp);
    xSLogLine oLine;
    ASSERT_TRUE(oLog.Find("Door: Pointer (Game object): level:missing not found", oLine));
    EXPECT_EQ(oLine.m_sTag, "xGoPtr");

    xSetGoPtrReportFunction(&_RecordReport);
    xWarnIfGoPtrNotFound(rReport, oRef, "Door"_xs, 7, &m_oLamp);
    oRef.SetTargetName("level:door"_xs);
    // This target exists, so there is no entry and no call. The record must still hold id 7 and
    // the lamp from the call before.
    xWarnIfGoPtrNotFound(rReport, oRef, "Ignored"_xs, 8, nullptr);
    // The function is global state and is taken out before the checks, so that later tests get the
    // log again.
    xSetGoPtrReportFunction(nullptr);
    EXPECT_EQ(s_oReported.m_pReport, acReport);
    EXPECT_EQ(s_oReported.m_uLevel, 1u);
    // The type in the text is "Game object", the label of the class a reference has when no type
    // is given.
    EXPECT_EQ(s_oReported.m_sText, "Door: Pointer (Game object): level:missing not found");
    EXPECT_EQ(s_oReported.m_uId, 7u);
    EXPECT_EQ(s_oReported.m_pSource, &m_oLamp);
}

TEST_F(xGoPtrTest, FormatsAsNameAndDeclaredType)
{
    xCTGoPtrImpl<xCGoPtrTestGo> oRef(*xCTRegisterClass<xCGoPtrTestGo>::MetaClass(), m_oOwner, xSGoPtrContext::eLevel);
    oRef.SetTargetName("level:door"_xs);
    xCTString<char> sText;
    // The result is the full target name followed by the class name, not the label, in
    // parentheses.
    xStringBlindFormat(sText, "[{0}]", oRef);
    EXPECT_EQ(_Str(sText), "[level:door(xCGoPtrTestGo)]");
    xCTString<wchar_t> sWide;
    // The same text must come out for wide strings and when the reference is seen as its untyped
    // base.
    xStringBlindFormat(sWide, L"{0}", static_cast<xIGoPtr const&>(oRef));
    EXPECT_EQ(std::wstring(sWide.Sz()), L"level:door(xCGoPtrTestGo)");
    // The text already present must stay, since the debug name is added to the end of it.
    xCTString<char> sDebug("x ");
    oRef.ComputeDebugName(sDebug);
    // The added part is the plain reference's label, even though this reference is typed.
    EXPECT_EQ(_Str(sDebug), "x GO Pointer");
}
