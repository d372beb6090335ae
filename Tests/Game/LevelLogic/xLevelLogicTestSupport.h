// Fixtures of the placed-logic tests: a game call that notes what ran (its
// label, the sender and the position of its firing), a test of fixed answer
// for probes, a scene with one level of placed objects, a frame that gives
// the calls it ran in firing order, and a method reference that invokes a
// script method by member id.
#pragma once

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Logic/xGameTest.h"
#include "Tests/Game/Objects/xGameObjectTestSupport.h"
#include "Tests/Game/Scene/xGameSceneTestSupport.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

class xCGameProbe;

struct xSNote
{
    std::string m_sLabel;
    xCGameObject* m_pSender = nullptr;
    xCVec3 m_v3Position;
};

// Where the note calls write; null outside a test.
inline std::vector<xSNote>* g_pLevelLogicNotes = nullptr;

class xCNoteCall : public xIGameCall
{
    xMETA_CLASS(xCNoteCall, xIGameCall, 0x5A7E4101u);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
    void Call() override
    {
        if (g_pLevelLogicNotes)
            g_pLevelLogicNotes->push_back({m_sLabel, GetSignalInfo().GetSender(), GetSignalInfo().GetPosition()});
    }

    std::string m_sLabel;
};

class xCFixedAnswerTest : public xIGameTest
{
    xMETA_CLASS(xCFixedAnswerTest, xIGameTest, 0x5A7E4102u);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 1); }
    bool _Call(bool& answer) override
    {
        answer = m_bAnswer;
        return true;
    }

    bool m_bAnswer = true;
};

// Gives the probe the test, as level data does.
void xLoadProbeTest(xCGameProbe& probe, xIGameTest* test);
// Adds a note call of the label to the signal.
void xNote(xCGameCallSignal& signal, char const* label);
// The tokens a saver records for the steps.
std::vector<xCTestRecordSerializer::xSToken> xRecordTokens(std::function<bool(xISerializer&)> const& steps);

// Saves the source in both stored forms and hands each copy loaded back to the check.
template <class T>
void xCheckRoundTrips(T const& source, std::function<void(T const&)> const& check)
{
    xSTestRoundTrip const oTrip = xTestRoundTrip(source);
    EXPECT_TRUE(oTrip.m_bText);
    EXPECT_TRUE(oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        T const* const pLoaded = dynamic_cast<T const*>(pCopy);
        EXPECT_NE(pLoaded, nullptr) << source.GetMetaClass()->GetName().Sz();
        if (pLoaded)
            check(*pLoaded);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

class xCLevelLogicTest : public xCGameSceneTest
{
protected:
    void SetUp() override
    {
        xCGameSceneTest::SetUp();
        g_pLevelLogicNotes = &m_vNotes;
        m_pLevel = &MakeLevel({});
    }
    void TearDown() override
    {
        xCGameSceneTest::TearDown();
        g_pLevelLogicNotes = nullptr;
    }

    template <class T>
    T& Place(char const* name)
    {
        T* const pObject = new T();
        pObject->SetGoName(xCTStr<char>(name));
        m_pLevel->AddGameObject(*pObject);
        return *pObject;
    }
    // The level joins the scene, which starts.
    void Begin()
    {
        Scene().AddLevel(*m_pLevel, false);
        Scene().GameStart();
    }
    // One frame; the labels of the calls it ran, in the order they were
    // fired. Every call here has no delay, so the calls of a frame fell due
    // together, and of firings due together the later runs first.
    std::vector<std::string> Step(float dt = 0.1f)
    {
        m_vNotes.clear();
        Frame(dt);
        std::vector<std::string> vLabels;
        for (xSNote const& rNote : m_vNotes)
            vLabels.push_back(rNote.m_sLabel);
        std::reverse(vLabels.begin(), vLabels.end());
        return vLabels;
    }
    // The object's script method of the member id, called through a method
    // reference with the arguments; false when it cannot be invoked.
    bool Invoke(xCGameObject& target, xUInt32 methodId, std::vector<xCVariant> arguments = {},
                xCVariant* result = nullptr);

    xCGameLevel* m_pLevel = nullptr;
    std::vector<xSNote> m_vNotes;
};
