// Layout objects and description windows: the stored object by minor, the
// choice of the root object, loading and building from a level written
// through the level serializer, the element calls, the scripted methods and
// the fades.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Graphics/xDummyGo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Levels/xGoGraph.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Input/xInputKeys.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/UI/Layouts/x2dButtonDesc.h"
#include "Common/UI/Layouts/x2dElementClasses.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"
#include "Common/UI/Layouts/x2dWindowDescHolder.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/Layouts/xWindowDescGs.h"
#include "Common/UI/xUIPictureButton.h"
#include "Tests/Support/x2dLayoutLevelRun.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/UI/Layouts/x2dLayoutFixtures.h"
#include "Tests/UI/xUITestDesktop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <unistd.h>

namespace
{
// Keeps a count and the fields of the last event. The coordinates start at −1, outside the 0 to 1
// range of a point on a button, so an event that never came cannot look like one at the corner.
struct xSEventRecorder
{
    void OnEvent(xC2dElementEvent& event)
    {
        ++m_iCount;
        m_sId = event.GetId();
        m_fX = event.m_fX;
        m_fY = event.m_fY;
    }
    // The call carries this recorder's address, so the recorder has to live for as long as the
    // window can still raise events.
    xC2dElementDesc::xCElementCall Call() { return xC2dElementDesc::xCElementCall(this, &xSEventRecorder::OnEvent); }
    int m_iCount = 0;
    xCTString<char> m_sId;
    float m_fX = -1.0f;
    float m_fY = -1.0f;
};

// A layout object of a button "ok" over the right half and a label "title".
xC2dWindowDescGo* xNewMenuObject(char const* name)
{
    // The caller gets a bare pointer: tests either add the object to a level or delete it
    // themselves.
    auto* pObject = new xC2dWindowDescGo();
    pObject->SetGoName(xCTStr<char>(name));
    xC2dElementDesc& rRoot = pObject->m_oRootElement;
    // The root fills its parent, so the fractions of its children are fractions of the whole
    // window.
    rRoot.m_fPosX = rRoot.m_fPosY = 0.0f;
    rRoot.m_fSizeX = rRoot.m_fSizeY = 1.0f;
    auto* pButton = new xC2dButtonDesc();
    pButton->m_sIdentifier = "ok"_xs;
    pButton->m_sTempText = "OK"_xs;
    // In a 100 × 50 window this gives x 50, y 0, width 50 and height 25.
    pButton->m_fPosX = 0.5f;
    pButton->m_fPosY = 0.0f;
    pButton->m_fSizeX = 0.5f;
    pButton->m_fSizeY = 0.5f;
    rRoot.AddChild(*pButton);
    // The label keeps its default position and size; tests look it up by identifier and read its
    // title or visibility.
    auto* pLabel = new xC2dLabelDesc();
    pLabel->m_sIdentifier = "title"_xs;
    pLabel->m_sTempText = "Menu"_xs;
    rRoot.AddChild(*pLabel);
    return pObject;
}

// Adds a stream holding one binary level to the desktop fixture. Tests write it once and load
// windows from it; a test that loads it again has to seek back to the beginning first.
class x2dWindowDescTest : public xCUITestDesktop
{
protected:
    // The level's objects written into the stream's binary data.
    void WriteLevel(std::initializer_list<xCGameObject*> objects)
    {
        // The level lives just for the writing. What the windows show later are objects read back
        // from the bytes, not the ones passed in.
        xCGameLevel oLevel;
        for (xCGameObject* pObject : objects)
            oLevel.AddGameObject(*pObject);
        // A failed ASSERT leaves this helper but not the calling test, which then goes on with
        // whatever the stream holds.
        ASSERT_TRUE(oLevel.SaveToBinaryStream(m_oStream.GrabBinaryData(), false, nullptr, nullptr));
    }

    xCGameStream m_oStream;
};

TEST_F(x2dWindowDescTest, AWindowLoadsItsLevelBuildsTheLayoutAndRaisesItsEvents)
{
    WriteLevel({xNewMenuObject("menu")});
    // Made with new and put on the desktop, then ended with DestroyAndDelete() instead of a plain
    // delete.
    auto* pWindow = new xC2dWindowDescWindow();
    m_pDesktop->AddChild(*pWindow);
    pWindow->SetSize(100, 50, true);
    EXPECT_FALSE(pWindow->HasFlags(xCUIWindow::eFlagHittable));
    // The empty name asks for the first object whose class is exactly the layout object's.
    ASSERT_TRUE(pWindow->LoadAndBuildFromLevel(m_oStream, ""_xs));
    xC2dElementDesc const* const pRoot = pWindow->GetRootDesc();
    ASSERT_NE(pRoot, nullptr);
    ASSERT_NE(pRoot->GetWindow(), nullptr);
    EXPECT_EQ(pRoot->GetWindow()->GetParent(), pWindow);
    xC2dElementDesc* const pOk = pRoot->FindChildRec("ok"_xs);
    ASSERT_NE(pOk, nullptr);
    auto* pButton = dynamic_cast<xCUIPictureButton*>(pOk->GetWindow());
    ASSERT_NE(pButton, nullptr);
    // Laid out in the 100 × 50 window.
    EXPECT_EQ(pButton->GetRect(), xCIntRect(50, 0, 50, 25));
    // A new size lays the tree out again.
    pWindow->SetSize(200, 100, true);
    // The same button pointer is checked again: the size change moved the existing window and did
    // not build a new one. The rectangle is x, y, width, height.
    EXPECT_EQ(pButton->GetRect(), xCIntRect(100, 0, 100, 50));

    xSEventRecorder oRecorder;
    // With an empty identifier and true, the call set on the window reaches the button below the
    // root.
    pWindow->SetCall(oRecorder.Call(), ""_xs, true);
    // No pointer is involved in a forced press, and the event reports the middle of the button,
    // 0.5 and 0.5.
    pButton->ForcePress();
    EXPECT_EQ(oRecorder.m_iCount, 1);
    EXPECT_EQ(oRecorder.m_sId, "ok"_xs);
    EXPECT_FLOAT_EQ(oRecorder.m_fX, 0.5f);
    EXPECT_FLOAT_EQ(oRecorder.m_fY, 0.5f);

    pWindow->FindAndFocus("ok"_xs);
    EXPECT_EQ(m_pMgr->GetFocus(), pButton);
    // Destroying the window takes the built windows with it.
    pWindow->DestroyAndDelete();
    // Just the addresses are compared, because pButton must not be followed any more.
    EXPECT_EQ(m_pMgr->GetFocus() == pButton, false);
}

TEST_F(x2dWindowDescTest, TheRootObjectIsChosenByNameOrByExactClass)
{
    // The order of writing matters: the empty name in the first case has to find "first".
    WriteLevel({xNewMenuObject("first"), xNewMenuObject("second")});
    struct xSCase
    {
        char const* m_szName;
        bool m_bFound;
        char const* m_szGoName;
    };
    xSCase const aCases[] = {{"", true, "first"}, {"second", true, "second"}, {"none", false, ""}};
    for (xSCase const& c : aCases)
    {
        // Each case gets a new window, so a root found by an earlier case cannot be mistaken for
        // this one's. It is loaded but never built and needs no desktop.
        xC2dWindowDescWindow oWindow;
        // The previous case has read the stream, so it is rewound before each load.
        m_oStream.GrabBinaryData().SeekToBeginning();
        EXPECT_EQ(oWindow.Load(m_oStream, xCTStr<char>(c.m_szName)), c.m_bFound) << c.m_szName;
        if (c.m_bFound)
            EXPECT_EQ(oWindow.GetRootObject()->GetGoName(), xCTStr<char>(c.m_szGoName));
        else
            EXPECT_EQ(oWindow.GetRootDesc(), nullptr);
    }
}

TEST_F(x2dWindowDescTest, ALevelWithoutALayoutObjectBuildsNothing)
{
    // An empty level is still well formed: its bytes can be read, there is just no layout object
    // among them.
    WriteLevel({});
    auto* pWindow = new xC2dWindowDescWindow();
    m_pDesktop->AddChild(*pWindow);
    // Load() fails when no root object is found, and Build() after it has nothing to work on.
    EXPECT_FALSE(pWindow->Load(m_oStream, ""_xs));
    EXPECT_FALSE(pWindow->Build());
    EXPECT_EQ(pWindow->GetChildCount(), 0u);
    m_oStream.GrabBinaryData().SeekToBeginning();
    // The combined call answers true although nothing was built. Its result does not tell whether
    // a layout exists; GetRootDesc() or the child count does.
    EXPECT_TRUE(pWindow->LoadAndBuildFromLevel(m_oStream, ""_xs));
    EXPECT_EQ(pWindow->GetChildCount(), 0u);
    // Damaged bytes fail in the level loader.
    xCGameStream oDamaged;
    unsigned char const aBytes[] = {1, 2, 3};
    oDamaged.GrabBinaryData().Write(aBytes, sizeof(aBytes));
    EXPECT_FALSE(pWindow->Load(oDamaged, ""_xs));
    pWindow->DestroyAndDelete();
}

// Stores one object as minors 1, 2 and 5 and reads it back in both forms. The fields are given
// values other than their defaults, so a field missing from the older minor shows up as false or
// 1.0.
TEST(x2dWindowDescGo, OlderObjectsKeepTheirDefaultsAndNewOnesReadBack)
{
    xStartReflectionForTests();
    xC2dWindowDescGo oObject;
    oObject.m_bAutoBuild = true;
    oObject.m_fShowHideTime = 0.25f;
    oObject.m_oRootElement.m_sIdentifier = "root"_xs;
    struct xSCase
    {
        xUInt16 m_uMinor;
        bool m_bAutoBuild;
        float m_fTime;
    };
    // Minor 1 gives back neither field, minor 2 has the time but not the auto build flag, and
    // minor 5 has both.
    xSCase const aCases[] = {{1, false, 1.0f}, {2, false, 0.25f}, {5, true, 0.25f}};
    for (xSCase const& c : aCases)
        for (bool bBinary : {false, true})
        {
            xC2dWindowDescGo* pLoaded = nullptr;
            {
                // The version is lowered for the copy alone and restored at the end of the inner
                // block, before an assertion can leave the test.
                xCTestForcedMinor const oForced(xCTRegisterClass<xC2dWindowDescGo>::ms_pMetaClass, c.m_uMinor);
                pLoaded = xTestCopyThroughForm(oObject, bBinary);
            }
            ASSERT_NE(pLoaded, nullptr) << c.m_uMinor;
            EXPECT_EQ(pLoaded->m_bAutoBuild, c.m_bAutoBuild) << c.m_uMinor;
            EXPECT_EQ(pLoaded->m_fShowHideTime, c.m_fTime) << c.m_uMinor;
            // The root element is read back under each of the three minors.
            EXPECT_EQ(pLoaded->m_oRootElement.m_sIdentifier, "root"_xs);
            // The copy was created through reflection, so it is also destroyed through its meta
            // class.
            pLoaded->GetMetaClass()->DestroyObject(pLoaded);
        }
}

TEST_F(x2dWindowDescTest, ScriptedMethodsShowHideAndRetitle)
{
    // This object never enters a level, so the test owns it and deletes it at the end.
    xC2dWindowDescGo* const pObject = xNewMenuObject("menu");
    // Unbuilt: the element methods do nothing.
    pObject->Sc_ShowElement("title");
    pObject->Sc_SetElementText("title", "x");
    pObject->Sc_Hide();
    EXPECT_FALSE(pObject->IsBuilt());

    // With a zero time the windows are fully shown at once, so visibility can be checked without
    // stepping the desktop.
    pObject->m_fShowHideTime = 0.0f;
    pObject->Sc_Show();
    ASSERT_TRUE(pObject->IsBuilt());
    xCUIWindow* const pRoot = pObject->m_oRootElement.GetWindow();
    EXPECT_EQ(pRoot->GetParent(), m_pDesktop);
    EXPECT_TRUE(pRoot->IsVisible());
    EXPECT_FALSE(pRoot->IsFading());
    // Building again while built returns the existing root and does not make a second set of
    // windows.
    EXPECT_EQ(pObject->_Build(), pRoot);

    pObject->Sc_SetElementText("title", "Pause");
    EXPECT_EQ(pObject->m_oRootElement.FindChildRec("title"_xs)->GetWindow()->GetTitle(), "Pause"_xs);
    // An identifier that is not in the layout is passed over without effect.
    pObject->Sc_SetElementText("unknown", "Pause");
    pObject->Sc_ShowElement("unknown");
    pObject->Sc_HideElement("title");
    EXPECT_FALSE(pObject->m_oRootElement.FindChildRec("title"_xs)->GetWindow()->IsVisible());
    pObject->Sc_Hide();
    // Straight after Sc_Hide() the object still counts as built, even with a zero time.
    // Sc_HideRightNow() is the call that takes the windows down at once.
    EXPECT_TRUE(pObject->IsBuilt());
    pObject->Sc_HideRightNow();
    EXPECT_FALSE(pObject->IsBuilt());

    // Half a second: built hidden, fading in.
    pObject->m_fShowHideTime = 0.5f;
    // An object whose windows were taken down can be built again, and the new root takes its fade
    // duration from m_fShowHideTime.
    xCUIWindow* const pFading = pObject->_Build();
    ASSERT_NE(pFading, nullptr);
    EXPECT_EQ(pFading->GetFadeDuration(), 0.5f);
    EXPECT_TRUE(pFading->IsFading());
    // The built windows hang on the desktop, so they are taken down before the object that made
    // them is deleted.
    pObject->_Kill(false);
    delete pObject;
}
} // namespace

namespace
{
// Nothing is overridden, so the tests exercise the behaviour of the base state itself.
class xCTestWindowDescGs : public xIWindowDescGs
{
};

TEST_F(x2dWindowDescTest, AWindowDescStateShowsTheCursorAndDropsItsWindowOnExit)
{
    xCTestWindowDescGs oState;
    EXPECT_EQ(oState.GetCursorMode().GetValue(), xCTriBool::True);
    // The later counts are compared with this one, so the desktop may already hold other windows.
    unsigned const uBefore = m_pDesktop->GetChildCount();
    // A level that cannot be found: the window is there, with nothing built in it.
    xCResourceRef const oMissing("nowhere"_xs, "menu.level"_xs, nullptr);
    // A level that fails to load does not make the call fail: a non-null result says that the
    // window exists, not that it has content.
    xC2dWindowDescWindow* const pWindow = oState.CreateWindowDesc(oMissing, m_pDesktop);
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(oState.GetWindowDesc(), pWindow);
    EXPECT_EQ(pWindow->GetParent(), m_pDesktop);
    EXPECT_EQ(pWindow->GetSize(), m_pDesktop->GetSize());
    EXPECT_EQ(pWindow->GetRootDesc(), nullptr);
    // A second window replaces the first: the first leaves the desktop.
    xC2dWindowDescWindow* const pSecond = oState.CreateWindowDesc(oMissing, m_pDesktop);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(oState.GetWindowDesc(), pSecond);
    // One more than at the start, not two. pWindow must not be used from here on.
    EXPECT_EQ(m_pDesktop->GetChildCount(), uBefore + 1);
    // No parent and no game: nothing is made.
    xCTestWindowDescGs oOther;
    EXPECT_EQ(oOther.CreateWindowDesc(oMissing, nullptr), nullptr);
    oState.OnExit(m_oTime);
    EXPECT_EQ(oState.GetWindowDesc(), nullptr);
    EXPECT_EQ(m_pDesktop->GetChildCount(), uBefore);
    // Destroying again after OnExit() finds no window and must do nothing.
    oState.DestroyWindowDesc();
}
} // namespace

namespace
{
TEST_F(x2dWindowDescTest, AMenuLanguageChangeLaysOutAgainEveryWindowBuiltWhileTheKindExisted)
{
    // Language kinds are global, so the kind is added just when no earlier test has done so. It
    // has to exist before the build, because that is when the window hooks itself up to language
    // changes.
    if (!xLocal::IsKindExisting("MNU"_xs))
        xLocal::AddKind("MNU"_xs, xSLanguage::eEnglish);
    WriteLevel({xNewMenuObject("menu")});
    auto* pWindow = new xC2dWindowDescWindow();
    m_pDesktop->AddChild(*pWindow);
    pWindow->SetSize(200, 100, true);
    ASSERT_TRUE(pWindow->LoadAndBuildFromLevel(m_oStream, ""_xs));
    // Built twice: still one notifier, removed when the window goes.
    ASSERT_TRUE(pWindow->Build());
    // The description is fetched after the second build. The cast is needed because the window
    // hands out its root as const, while the test changes a field below.
    xC2dElementDesc* const pOk = const_cast<xC2dElementDesc*>(pWindow->GetRootDesc())->FindChildRec("ok"_xs);
    ASSERT_NE(pOk, nullptr);
    xCUIWindow* const pButton = pOk->GetWindow();
    ASSERT_NE(pButton, nullptr);
    // 0.5 of the 200 wide window. After the field is set to 0.25, a relayout moves the button to
    // 50.
    EXPECT_EQ(pButton->GetPosition(), xCInt2(100, 0));
    // A field changed without its setter shows only after a relayout.
    pOk->m_fPosX = 0.25f;
    EXPECT_EQ(pButton->GetPosition(), xCInt2(100, 0));
    // The current language is shared by the whole process, so it is kept here and set back at the
    // end.
    xSLanguage::EType const eBefore = xLocal::GetKindCurrentLanguage("MNU"_xs);
    // The new language has to differ from the current one for this to be a real change, whichever
    // was set before.
    xSLanguage::EType const eOther = eBefore == xSLanguage::eFrench ? xSLanguage::eEnglish : xSLanguage::eFrench;
    xLocal::ChangeKindCurrentLanguage("MNU"_xs, eOther);
    EXPECT_EQ(pButton->GetPosition(), xCInt2(50, 0));
    // The window goes before the language is set back, so that second change would run into a
    // notifier left behind.
    pWindow->DestroyAndDelete();
    // The destroyed window is called no more.
    xLocal::ChangeKindCurrentLanguage("MNU"_xs, eBefore);
}
} // namespace

namespace
{
// Counts the holder's notifications, so a test can check that each step raised the expected one
// exactly once.
class xCTestHolder : public xC2dWindowDescHolder
{
public:
    void GameUiCreated(xCUIWindow&) override { ++m_iCreated; }
    void GameUiDestroying() override { ++m_iDestroying; }
    void OnVisibilityChanged() override { ++m_iVisibility; }
    int m_iCreated = 0;
    int m_iDestroying = 0;
    int m_iVisibility = 0;
};

TEST(x2dWindowDescHolder, ResourceReferencesFromPathTexts)
{
    xStartReflectionForTests();
    xCTestHolder oHolder;
    struct xSCase
    {
        char const* m_szText;
        char const* m_szArchive;
        char const* m_szPath;
    };
    // The first slash or backslash splits the text: "a\b/c" gives archive "a" and path "b/c", with
    // the later separator left in the path. Without a separator both parts come out empty, so
    // "abc" is not taken as a path.
    xSCase const aCases[] = {{"a\\b/c", "a", "b/c"}, {"menus/main.level", "menus", "main.level"}, {"abc", "", ""}, {"", "", ""}};
    for (xSCase const& c : aCases)
    {
        // The reference starts with old values, so the empty cases prove that it is cleared and
        // not just left alone.
        xCResourceRef oRef("old"_xs, "old/path"_xs, nullptr);
        oHolder.GetResourceRef(xCTStr<char>(c.m_szText), oRef);
        EXPECT_EQ(oRef.GetArchiveName(), xCTStr<char>(c.m_szArchive)) << c.m_szText;
        EXPECT_EQ(oRef.GetPath(), xCTStr<char>(c.m_szPath)) << c.m_szText;
    }
}

TEST_F(x2dWindowDescTest, AHolderAdoptsShowsAndRaisesAWindow)
{
    xCTestHolder oHolder;
    EXPECT_FALSE(oHolder.IsVisible());
    // rFirst is added before rSecond and so lies below it, which gives MoveToTop() something to
    // change. The last child of the desktop is the topmost one.
    xCUIWindow& rFirst = AddWindow(*m_pDesktop, xCIntRect(0, 0, 10, 10));
    xCUIWindow& rSecond = AddWindow(*m_pDesktop, xCIntRect(0, 0, 10, 10));
    oHolder.InitFromExistingGameUi(nullptr, rFirst);
    EXPECT_EQ(oHolder.m_iCreated, 1);
    EXPECT_TRUE(oHolder.IsVisible());
    // The change is reported once, through OnVisibilityChanged().
    oHolder.SetVisibleRightNow(false);
    EXPECT_FALSE(oHolder.IsVisible());
    EXPECT_EQ(oHolder.m_iVisibility, 1);
    oHolder.MoveToTop();
    EXPECT_EQ(m_pDesktop->GetChildren().GetLast(), &rFirst);
    // GameUiDestroying() is raised on release as well, so an override cannot take it to mean that
    // the window itself is going away.
    oHolder.ReleaseFromExistingGameUi();
    EXPECT_EQ(oHolder.m_iDestroying, 1);
    EXPECT_EQ(oHolder.GetRootWindow(), nullptr);
    // Released, not destroyed.
    EXPECT_EQ(rFirst.GetParent(), m_pDesktop);
    // A holder that has let go of one window can take another. DestroyGameUi() then raises the
    // same notification, hence the count of 2, and rSecond is not touched afterwards.
    oHolder.InitFromExistingGameUi(nullptr, rSecond);
    oHolder.DestroyGameUi();
    EXPECT_EQ(oHolder.m_iDestroying, 2);
    EXPECT_EQ(oHolder.GetRootWindow(), nullptr);
}
} // namespace

namespace
{
// A button, a label, a check box and a scrollable area in one layout object.
xC2dWindowDescGo* xNewFullMenuObject()
{
    return xNewTestLayoutObject("full");
}

TEST_F(x2dWindowDescTest, AFullLayoutRunsFromBothLevelFormsAndReadsBackTheSame)
{
    xC2dWindowDescGo* const pSource = xNewFullMenuObject();
    // WriteLevel() would not do here: its level ends with the call, while pSource is still
    // compared with each loaded tree, so this level stays for the whole test.
    xCGameLevel oSourceLevel;
    oSourceLevel.AddGameObject(*pSource);
    // The process id keeps test processes running side by side from writing the same file.
    std::string const sPath = testing::TempDir() + "x2dWindowDescFull_" + std::to_string(getpid()) + ".level.xt";
    ASSERT_TRUE(oSourceLevel.SaveToTextFile(xCTStr<char>(sPath.c_str()), false, nullptr, nullptr));
    ASSERT_TRUE(oSourceLevel.SaveToBinaryStream(m_oStream.GrabBinaryData(), false, nullptr, nullptr));
    xCGameStream oTextStream;
    oTextStream.SetTextPath(xCTStr<char>(sPath.c_str()));
    // Both streams hold the same level, one as bytes in memory and one as a path to a text file,
    // and go through the same checks.
    for (xCGameStream* pStream : {&m_oStream, &oTextStream})
    {
        auto* pWindow = new xC2dWindowDescWindow();
        m_pDesktop->AddChild(*pWindow);
        pWindow->SetSize(200, 100, true);
        ASSERT_TRUE(pWindow->LoadAndBuildFromLevel(*pStream, ""_xs));
        ASSERT_NE(pWindow->GetRootDesc(), nullptr);
        // Compares the stored descriptions down the tree, not the windows built from them.
        xExpectSameLayout(pSource->m_oRootElement, *pWindow->GetRootDesc());
        xSEventRecorder oRecorder;
        pWindow->SetCall(oRecorder.Call(), ""_xs, true);
        xC2dElementDesc const& rRoot = *pWindow->GetRootDesc();
        static_cast<xCUIPictureButton*>(rRoot.FindChildRec("ok"_xs)->GetWindow())->ForcePress();
        EXPECT_EQ(oRecorder.m_sId, "ok"_xs);
        auto* pBox = dynamic_cast<xC2dCheckboxClass*>(rRoot.FindChildRec("box"_xs)->GetElementClass());
        ASSERT_NE(pBox, nullptr);
        EXPECT_TRUE(pBox->GetCurrentValue());
        // The box starts checked, and pressing its "on" part switches it off. The part is found by
        // its identifier like any other element.
        static_cast<xCUIPictureButton*>(rRoot.FindChildRec("CHECKBOX_ON"_xs)->GetWindow())->ForcePress();
        EXPECT_FALSE(pBox->GetCurrentValue());
        // The box's parts kept the class's handler.
        EXPECT_EQ(oRecorder.m_iCount, 1);
        EXPECT_NE(dynamic_cast<xC2dScrollableClass*>(rRoot.FindChildRec("area"_xs)->GetElementClass()), nullptr);
        Step(0.02f);
        pWindow->DestroyAndDelete();
        // One more frame runs after the window is gone, so anything on the desktop still referring
        // to it would be used here.
        Step(0.02f);
        pStream->GrabBinaryData().SeekToBeginning();
    }
    std::remove(sPath.c_str());
}
} // namespace

namespace
{
TEST_F(x2dWindowDescTest, AnObjectInAScenesLifeBuildsOnlyWhileTheSceneRuns)
{
    xCGameScene oScene;
    xCGameLevel oLevel;
    xC2dWindowDescGo* const pObject = xNewMenuObject("menu");
    pObject->m_fShowHideTime = 0.0f;
    oLevel.AddGameObject(*pObject);
    // From here on the level belongs to the scene's life, but the scene has not started yet.
    oScene.AddLevel(oLevel, true);
    // Made visible while the scene is stopped: nothing is built, even with auto build.
    pObject->m_bAutoBuild = true;
    pObject->SetVisible(true);
    EXPECT_FALSE(pObject->IsBuilt());
    oScene.GameStart();
    // The object was already set visible, so starting the scene is enough to build it when auto
    // build is on.
    EXPECT_TRUE(pObject->IsBuilt());
    pObject->SetVisible(false);
    EXPECT_FALSE(pObject->IsBuilt());
    // Without auto build, windows a script showed go on SetVisible(true).
    pObject->m_bAutoBuild = false;
    pObject->Sc_Show();
    EXPECT_TRUE(pObject->IsBuilt());
    // Without auto build, SetVisible(true) does the opposite of what its name suggests to a
    // script: it takes down the windows that Sc_Show() had put up.
    pObject->SetVisible(true);
    EXPECT_FALSE(pObject->IsBuilt());
    pObject->Sc_Show();
    // Stopping the scene takes the windows down too, whoever showed them.
    oScene.GameStop();
    EXPECT_FALSE(pObject->IsBuilt());
    // oLevel is declared after oScene and is destroyed first, so the scene has to let go of it
    // before that.
    oScene.RemoveLevel(oLevel);
}
} // namespace

namespace
{
// The pointer goes through the window manager as the engine injects it each
// frame: presses reach the layout's buttons and the check box's parts, the
// scrollable area follows a held arrow, the wheel and a drag.
class x2dWindowDescPointerTest : public x2dWindowDescTest
{
protected:
    // One call stands for one frame of the left button: down is the state it is in, while pressed
    // and released mark the frame in which that state changes.
    void Inject(xInt32 x, xInt32 y, bool down, bool pressed, bool released)
    {
        xCUIMouseBtnStatus oStatus;
        xCUISingleMouseBtnStatus& rLeft = oStatus.m_aButtons[xCUIMouseBtnStatus::Left];
        rLeft.m_bDown = down;
        rLeft.m_bPressed = pressed;
        rLeft.m_bReleased = released;
        m_pMgr->_InjectMouseInformation(m_pDesktop, xCInt2(x, y), oStatus);
    }
    void Click(xInt32 x, xInt32 y)
    {
        // The pointer first arrives with no button down, then presses and releases in separate
        // injections. The release is reported with down already false, and the step lets the
        // desktop run a frame afterwards.
        Inject(x, y, false, false, false);
        Inject(x, y, true, true, false);
        Inject(x, y, false, false, true);
        Step(0.02f);
    }
};

TEST_F(x2dWindowDescPointerTest, PressesAndDragsReachTheLayout)
{
    WriteLevel({xNewTestLayoutObject("pointer")});
    auto* pWindow = new xC2dWindowDescWindow();
    m_pDesktop->AddChild(*pWindow);
    pWindow->SetSize(200, 100, true);
    ASSERT_TRUE(pWindow->LoadAndBuildFromLevel(m_oStream, ""_xs));
    xC2dElementDesc const& rRoot = *pWindow->GetRootDesc();
    xSEventRecorder oRecorder;
    pWindow->SetCall(oRecorder.Call(), ""_xs, true);
    // The points clicked below are worked out from this rectangle, so the test stops here if the
    // layout differs.
    ASSERT_EQ(rRoot.FindChildRec("ok"_xs)->GetWindow()->GetRect(), xCIntRect(100, 0, 100, 50));
    xCUIWindow const* const pTitle = rRoot.FindChildRec("title"_xs)->GetWindow();
    EXPECT_EQ(pTitle->GetTitle(), "Menu"_xs);
    EXPECT_TRUE(pTitle->IsVisibleRecursive());
    EXPECT_EQ(pTitle->GetAlphaRecursive(), 1.0f);

    // The event carries the pressed point as fractions of the button.
    struct xSPress
    {
        xCInt2 m_i2At;
        float m_fX, m_fY;
    };
    // The button starts at (100, 0) and is 100 × 50, so the point (110, 40) becomes 10 / 100 = 0.1
    // and 40 / 50 = 0.8.
    for (xSPress const& c : {xSPress{xCInt2(150, 25), 0.5f, 0.5f}, xSPress{xCInt2(110, 40), 0.1f, 0.8f}})
    {
        int const iBefore = oRecorder.m_iCount;
        Click(c.m_i2At.m_iX, c.m_i2At.m_iY);
        EXPECT_EQ(oRecorder.m_iCount, iBefore + 1);
        EXPECT_EQ(oRecorder.m_sId, "ok"_xs);
        EXPECT_FLOAT_EQ(oRecorder.m_fX, c.m_fX);
        EXPECT_FLOAT_EQ(oRecorder.m_fY, c.m_fY);
    }
    // Pressed on the button, released off it: no event.
    int const iClicks = oRecorder.m_iCount;
    // The button ends at y 50, so at y 75 the pointer has left it while still held down.
    Inject(150, 25, true, true, false);
    Inject(150, 75, true, false, false);
    Inject(150, 75, false, false, true);
    EXPECT_EQ(oRecorder.m_iCount, iClicks);

    // The check box toggles under the pointer and back, without the screen's call.
    auto* pBox = dynamic_cast<xC2dCheckboxClass*>(rRoot.FindChildRec("box"_xs)->GetElementClass());
    ASSERT_NE(pBox, nullptr);
    EXPECT_TRUE(pBox->GetCurrentValue());
    Click(50, 75);
    EXPECT_FALSE(pBox->GetCurrentValue());
    Click(50, 75);
    EXPECT_TRUE(pBox->GetCurrentValue());
    // The count has not moved: the parts of the box answer to its own class, although the call was
    // set for the whole tree.
    EXPECT_EQ(oRecorder.m_iCount, iClicks);

    // The area: 150 of content in a 50 high view.
    auto* pArea = dynamic_cast<xC2dScrollableClass*>(rRoot.FindChildRec("area"_xs)->GetElementClass());
    ASSERT_NE(pArea, nullptr);
    // 150 − 50 = 100 is the furthest the content can move.
    EXPECT_EQ(pArea->m_fMaxScroll, 100.0f);
    xCUIWindow* const pDown = rRoot.FindChildRec("DOWN"_xs)->GetWindow();
    ASSERT_TRUE(pDown->IsVisible());
    EXPECT_EQ(pDown->GetRect(), xCIntRect(90, 40, 10, 10));
    // Held on the down arrow for one 0.02 s frame: 15 pixels.
    Inject(95, 45, true, true, false);
    Step(0.02f);
    Inject(95, 45, false, false, true);
    // The target is checked and not the displayed scroll, which takes some frames to catch up.
    EXPECT_NEAR(pArea->m_fTargetScroll, 15.0f, 1e-3f);

    // A drag of 20 pixels up with the left button held scrolls 20 further.
    xCInputKeyState& rLeft = xCInputModule::GetKeyState(xSInputKey::KEY_MouseButtonLeft);
    xCVec2 const vScreen(200.0f, 100.0f);
    // The drag is read from the global input module and not from the injected mouse status, so the
    // position is set there, with a screen of the same size as the window.
    g_oInputModule._UpdateMousePosState(xCVec2(40.0f, 40.0f), vScreen);
    // Two updates in a row leave the button down in both the previous and the current one.
    rLeft.Update(m_oTime, true);
    rLeft.Update(m_oTime, true);
    g_oInputModule._UpdateMousePosState(xCVec2(40.0f, 20.0f), vScreen);
    Step(0.02f);
    // The 15 from the arrow plus the 20 of the drag.
    EXPECT_NEAR(pArea->m_fTargetScroll, 35.0f, 1e-3f);
    // The button is let go in the same two steps, and setting the position to the same point again
    // leaves no movement for the next frame to pick up.
    rLeft.Update(m_oTime, false);
    rLeft.Update(m_oTime, false);
    g_oInputModule._UpdateMousePosState(xCVec2(40.0f, 20.0f), vScreen);

    // The wheel adds 0.3 of the maximum.
    xCInputKeyState& rWheel = xCInputModule::GetKeyState(xSInputKey::KEY_MouseWheelDown);
    rWheel.Update(m_oTime, true);
    Step(0.02f);
    // The wheel is reset at once, or the steps below would go on scrolling. The target is now 35 +
    // 0.3 × 100 = 65.
    rWheel.Update(m_oTime, false);
    EXPECT_NEAR(pArea->m_fTargetScroll, 65.0f, 1e-3f);
    // The displayed scroll follows and moves the content.
    for (int i = 0; i < 100; ++i)
        Step(0.02f);
    // Scrolling down moves the content up, hence the negative position. After 100 frames of 0.02 s
    // the displayed value has reached the target.
    EXPECT_EQ(rRoot.FindChildRec("CONTENT"_xs)->GetWindow()->GetPosition().m_iY, -65);
    EXPECT_TRUE(rRoot.FindChildRec("UP"_xs)->GetWindow()->IsVisible());
    pWindow->DestroyAndDelete();
    Step(0.02f);
}
} // namespace

namespace
{
// The fuzz target's path over the shared fixture level: both forms load and
// build every part; every cut of the binary form and of the text form at
// each line fails or loads cleanly and leaves nothing on the desktop.
TEST_F(x2dWindowDescTest, LayoutLevelBytesLoadOrFailCleanly)
{
    xCGameLevel oLevel;
    oLevel.AddGameObject(*xNewTestLayoutObject("fixture"));
    std::string const sPath = testing::TempDir() + "x2dLayoutLevelRun_" + std::to_string(getpid()) + ".level.xt";
    // The text form is written to a file, so it is read back below to get its bytes for cutting.
    ASSERT_TRUE(oLevel.SaveToTextFile(xCTStr<char>(sPath.c_str()), false, nullptr, nullptr));
    std::string sText;
    if (std::FILE* const pFile = std::fopen(sPath.c_str(), "rb"))
    {
        char aBuffer[4096];
        for (std::size_t uRead; (uRead = std::fread(aBuffer, 1, sizeof(aBuffer), pFile)) != 0;)
            sText.append(aBuffer, uRead);
        std::fclose(pFile);
    }
    ASSERT_FALSE(sText.empty());
    xCMemoryBinaryStream oBinary;
    ASSERT_TRUE(oLevel.SaveToBinaryStream(oBinary, false, nullptr, nullptr));
    // Built from pointer and length, because binary data may contain zero bytes.
    std::string const sBinary(reinterpret_cast<char const*>(oBinary.GetContent().GetData()),
                              oBinary.GetContent().GetCount());
    unsigned const uChildren = m_pDesktop->GetChildCount();
    // Loads the first size bytes in the given form. Whether they load or not, the desktop must
    // have as many children afterwards as before.
    auto Run = [&](std::string const& bytes, std::size_t size, bool text) {
        bool const bLoaded = xRun2dLayoutLevel(*m_pMgr, *m_pDesktop, m_oRecorder, &m_oRenderWindow,
                                               reinterpret_cast<std::uint8_t const*>(bytes.data()), size, text, sPath);
        EXPECT_EQ(m_pDesktop->GetChildCount(), uChildren) << (text ? "text " : "binary ") << size;
        return bLoaded;
    };
    for (bool bText : {false, true})
    {
        std::string const& sBytes = bText ? sText : sBinary;
        // Cleared for each form, so quads drawn for the binary level cannot pass for those of the
        // text level.
        m_oRecorder.m_vQuads.clear();
        EXPECT_TRUE(Run(sBytes, sBytes.size(), bText)) << bText;
        // The parts were built and drawn.
        EXPECT_FALSE(m_oRecorder.m_vQuads.empty()) << bText;
    }
    // Placed after the two complete runs, so it covers just the cut input, where failed loads are
    // expected.
    xCLogCapture oQuiet;
    // Goes through each shorter length from 0 up. The result is ignored because a cut may still
    // load; the check inside Run is what counts.
    for (std::size_t uSize = 0; uSize < sBinary.size(); ++uSize)
        Run(sBinary, uSize, false);
    // Each text cut ends just before a line break, so the input stops after a whole line.
    for (std::size_t uSize = 0; uSize < sText.size(); ++uSize)
        if (sText[uSize] == '\n')
            Run(sText, uSize, true);
}
} // namespace

TEST(x2dWindowDescWindowGraphTest, TheWindowAndItsLevelEachOwnAnEmptyGoGraph)
{
    xStartReflectionForTests();
    xC2dWindowDescWindow oWindow;
    for (xCGoGraph const* pGraph : {oWindow.GetGoGraph(), oWindow.GrabLevel().GetGoGraph()})
    {
        ASSERT_NE(pGraph, nullptr);
        EXPECT_TRUE(pGraph->m_sName.Equals("GoGraph"));
        EXPECT_TRUE(pGraph->GetNodes().IsEmpty());
    }
    // Two separate graphs: the window does not hand out the one of its level.
    EXPECT_NE(oWindow.GetGoGraph(), oWindow.GrabLevel().GetGoGraph());
}

namespace
{
// A layout object of a class of its own, for the exact-class look-up.
class xCDerivedDescGo : public xC2dWindowDescGo
{
    // Its own meta class is what sets it apart from its base when classes are compared exactly.
    xMETA_CLASS(xCDerivedDescGo, xC2dWindowDescGo, 0x7E57D0A1);
};
} // namespace

xREGISTER_CLASS(xCDerivedDescGo);

namespace
{
TEST_F(x2dWindowDescTest, FindingByNameStopsAtTheFirstOfThatNameAndTheEmptyNameWantsTheExactClass)
{
    xCGameLevel oLevel;
    // The order of adding is what the checks rest on: the other "menu" comes first, then the
    // derived object, and the real layout object last.
    auto* pDummy = new xCDummyGo();
    pDummy->SetGoName("menu"_xs);
    oLevel.AddGameObject(*pDummy);
    auto* pDerived = new xCDerivedDescGo();
    pDerived->SetGoName("derived"_xs);
    oLevel.AddGameObject(*pDerived);
    xC2dWindowDescGo* const pMenu = xNewMenuObject("menu");
    oLevel.AddGameObject(*pMenu);
    // The first "menu" is of another class: the later layout object is not considered.
    EXPECT_EQ(xC2dWindowDescGo::FindGoFromLevel(oLevel, "menu"_xs), nullptr);
    // By name a derived class answers; by the empty name only the exact class does.
    EXPECT_EQ(xC2dWindowDescGo::FindGoFromLevel(oLevel, "derived"_xs), pDerived);
    // Both earlier objects are passed over, the dummy for its class and the derived one because it
    // is not exactly the layout object's class.
    EXPECT_EQ(xC2dWindowDescGo::FindGoFromLevel(oLevel, ""_xs), pMenu);
    EXPECT_EQ(xC2dWindowDescGo::FindGoFromLevel(oLevel, "none"_xs), nullptr);
}

TEST_F(x2dWindowDescTest, ABuildKeepsItsRootAndOnlyANonZeroDurationFadesItInFromHidden)
{
    // Zero shows the root fully at once, while half a second starts it at alpha 0.
    for (float fDuration : {0.0f, 0.5f})
    {
        xC2dWindowDescGo* const pObject = xNewMenuObject("menu");
        pObject->m_fShowHideTime = fDuration;
        xCUIWindow* const pRoot = pObject->_Build();
        ASSERT_NE(pRoot, nullptr) << fDuration;
        EXPECT_EQ(pObject->_Build(), pRoot) << fDuration;
        EXPECT_EQ(pRoot->GetParent(), m_pDesktop);
        // Holds for both durations: a root that is fading in counts as visible even while its
        // alpha is still 0.
        EXPECT_TRUE(pRoot->IsVisible());
        if (fDuration == 0.0f)
        {
            EXPECT_FALSE(pRoot->IsFading());
            EXPECT_FLOAT_EQ(pRoot->GetAlpha(), pRoot->GetAlphaWhenVisible());
        }
        else
        {
            EXPECT_TRUE(pRoot->IsFading());
            EXPECT_FLOAT_EQ(pRoot->GetAlpha(), 0.0f);
            // Half of the fade's time. The alpha is checked to lie strictly between the ends,
            // without fixing the shape of the fade.
            Step(0.25f);
            EXPECT_GT(pRoot->GetAlpha(), 0.0f);
            EXPECT_LT(pRoot->GetAlpha(), pRoot->GetAlphaWhenVisible());
        }
        // An immediate kill deletes the windows and leaves the object unbuilt.
        pObject->_Kill(false);
        EXPECT_FALSE(pObject->IsBuilt());
        delete pObject;
    }
}
} // namespace
