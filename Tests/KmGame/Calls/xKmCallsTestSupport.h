// The level calls' fixture: the hero's scene (a level with the hero, a floor,
// an owner object whose signal holds the calls, and a marker) on a game with
// a 400 x 300 desktop, so the scene shows its slides; a fake inventory whose
// display says what the touch is over.
#pragma once

#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Graphics/xDummyGo.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Game/Touch/xKmTouchFaces.h"
#include "Tests/KmGame/Hero/xKmHeroTestSupport.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <memory>

class xCFakeTouchInventory : public xIKmSceneInventory, public xIKmTouchHud
{
public:
    bool IsMouseOverMatchesHud() const override { return m_bOverMatches; }
    bool IsMouseOverActionHud() const override { return m_bOverAction; }
    void MatchesHudBounce() override {}

    bool m_bOverMatches = false;
    bool m_bOverAction = false;
};

// Counts its runs.
class xCCountingTestCall : public xIGameCall
{
public:
    explicit xCCountingTestCall(int& count) : m_pCount(&count) {}
    void Call() override { ++*m_pCount; }

private:
    int* m_pCount;
};

class xCKmCallsTest : public xCKmHeroTest
{
protected:
    void SetUp() override
    {
        xCKmHeroTest::SetUp();
        m_pDesktop = m_oMgr._AddDesktop(&m_oWindow);
        m_oWindow.m_pDesktop = m_pDesktop;
        m_pDesktop->SetSize(400, 300, true);
        m_oGame.PostModuleInitialization();
        // Reference entries reach the report, as where the checks run.
        xSetGoPtrReportFunction([](xCGameReport& report, unsigned level, xCTStr<char> const& text, unsigned int id,
                                   xIGameAtom const* source)
                                { report.AddEntry(xSGameReportLevel::EType(level), text, id, source); });
    }
    void TearDown() override
    {
        xSetGoPtrReportFunction(nullptr);
        if (m_pSignal && m_pSignal->IsGameRegistered())
            m_pSignal->OnGameUnregister();
        m_pSignal.reset();
        m_pScene->RemoveAllDisplays();
        if (m_pScene->GetInventory() == &m_oInventory)
            m_pScene->SetInventory(nullptr);
        xCKmHeroTest::TearDown();
        m_oMgr.CallWindowUpdates(xSTime::Null);
    }
    // The level started, and the owner's signal registered with the scene.
    void StartWithSignal(std::vector<xCGameObject*> const& others = {})
    {
        m_pOwner = new xCDummyGo;
        m_pOwner->SetGoName("Owner"_xs);
        m_pMarker = new xCDummyGo;
        m_pMarker->SetGoName("Marker"_xs);
        m_pMarker->SetInitialPos(xCVec3(2.0f, 0.0f, -1.0f));
        m_pMarker->SetInitialRot(xKmYawRotation(0.5f));
        std::vector<xCGameObject*> vObjects{Floor(), m_pOwner, m_pMarker};
        vObjects.insert(vObjects.end(), others.begin(), others.end());
        Start(vObjects);
        m_pSignal = std::make_unique<xCGameCallSignal>(*m_pOwner);
    }
    template <class T>
    T& Add()
    {
        xISerializableCall0* const pCall = m_pSignal->CreateCall(*xCTRegisterClass<T>::MetaClass());
        EXPECT_NE(pCall, nullptr);
        return *static_cast<T*>(pCall);
    }
    void Register()
    {
        m_pSignal->OnGameRegister(*m_pScene);
        m_pSignal->OnPostGameRegister();
    }
    // The call run now, as its signal would run it for the owner.
    void Run(xIGameCall& call) { call._Call(xCGameCallSignalInfo(*m_pOwner)); }
    static void Count(xCGameCallSignal& signal, int& count) { signal.AddCall(*new xCCountingTestCall(count), false); }
    // Counting calls have no class to be destroyed by: the test deletes them.
    static void Uncount(xCGameCallSignal& signal)
    {
        while (!signal.GetCalls().IsEmpty())
            delete signal._RemoveCall(0);
    }
    unsigned CountEntries(xCGameReport const& report, char const* text) const
    {
        unsigned uCount = 0;
        for (xCGameReportEntry const* pEntry : report.GetEntries())
            if (std::string(pEntry->GetText().Sz()).find(text) != std::string::npos)
                ++uCount;
        return uCount;
    }

    // The window outlives the manager, which lets go of its desktop last.
    xCTestRenderWindow m_oWindow{xCUInt2(400, 300)};
    xCUIWindowMgr m_oMgr;
    xCUIDesktop* m_pDesktop = nullptr;
    xCDummyGo* m_pOwner = nullptr;
    xCDummyGo* m_pMarker = nullptr;
    std::unique_ptr<xCGameCallSignal> m_pSignal;
    xCFakeTouchInventory m_oInventory;
};
