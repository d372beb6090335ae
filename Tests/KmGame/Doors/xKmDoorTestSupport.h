// The door's fixture: the hero's scene with a floor, door settings and a
// door at the origin whose leaf is the hero's skinned box (so its flap
// animations play), front towards +Z; flap clips of their own per slot,
// a recording inventory for the pictogram, and a hero standing in front.
#pragma once

#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Animation/Skeletal/xAnimationTrack.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Game/Doors/xKmDoorGo.h"
#include "Game/Doors/xKmDoorSettingsGo.h"
#include "Tests/KmGame/Hero/xKmHeroTestSupport.h"

#include <vector>

// Records what the doors ask of the action pictogram.
class xCKmRecordingInventory : public xIKmSceneInventory
{
public:
    struct xSCall
    {
        void const* m_pOwner;
        xCResourceRef const* m_pPicture;
    };
    void SetActionPicture(void const* owner, xCResourceRef const* picture, unsigned, float) override
    {
        m_vCalls.push_back({owner, picture});
    }
    void ActionPictureBounce() override { ++m_iBounces; }

    std::vector<xSCall> m_vCalls;
    int m_iBounces = 0;
};

class xCKmDoorCountingCall : public xIGameCall
{
public:
    explicit xCKmDoorCountingCall(int& count) : m_pCount(&count) {}
    void Call() override { ++*m_pCount; }

private:
    int* m_pCount;
};

class xCKmDoorTest : public xCKmHeroTest
{
protected:
    void SetUp() override
    {
        xCKmHeroTest::SetUp();
        m_pSettings = new xCKmDoorSettingsGo;
        m_pSettings->SetGoName("DoorSettings"_xs);
        m_pSettings->m_rrActionPicture = xCResourceRef("Ui"_xs, "door.png"_xs, nullptr);
        m_pDoor = MakeDoor("Door"_xs);
        // In front of the leaf's middle, facing it.
        m_pHero->SetInitialPos(xCVec3(0.55f, 0.0f, 1.5f));
        m_pHero->SetInitialRot(xKmYawRotation(c_fKmPi));
    }
    void TearDown() override
    {
        for (xCGameCallSignal* pSignal : m_vpCountedSignals)
            while (!pSignal->GetCalls().IsEmpty())
                delete pSignal->_RemoveCall(0);
        m_vpCountedSignals.clear();
        // Objects of a fixture that never started belong to no level.
        if (!m_pSettings->GetLevel())
            delete m_pSettings;
        if (!m_pDoor->GetLevel())
            delete m_pDoor;
        m_vClips.clear();
        xCKmHeroTest::TearDown();
    }
    // The signal's firings counted into count; the call is taken back at the end.
    void Count(xCGameCallSignal& signal, int& count)
    {
        signal.AddCall(*new xCKmDoorCountingCall(count), false);
        m_vpCountedSignals.push_back(&signal);
    }
    xCKmDoorGo* MakeDoor(xCTStr<char> const& name)
    {
        xCKmDoorGo* const pDoor = new xCKmDoorGo;
        pDoor->SetGoName(name);
        pDoor->m_pSettings.SetTargetName("DoorSettings"_xs);
        pDoor->m_oGeometry.SetGeometryRef(Body());
        return pDoor;
    }
    // A clip of the duration on the skeleton's root, with keys at the given local positions (evenly spaced).
    xCTResourcePtr<xCAnimation> Clip(float duration, std::vector<xCVec3> const& keys = {})
    {
        xCTResourcePtr<xCAnimation> p = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        xCAnimationTrack& rTrack = p->_AddTrack("Bip01"_xs);
        if (keys.empty())
        {
            rTrack.AddEndKey(0.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3::Null), false);
            rTrack.AddEndKey(duration, xCAnimKeyTr(xCQuaternion::Identity, xCVec3::Null), false);
        }
        else
            for (std::size_t i = 0; i < keys.size(); ++i)
                rTrack.AddEndKey(duration * float(i) / float(keys.size() - 1), xCAnimKeyTr(xCQuaternion::Identity, keys[i]),
                                 false);
        p->RecomputeDuration();
        m_vClips.push_back(p);
        return p;
    }
    // Every flap slot gets a clip of its own.
    void LoadFlaps(float duration = 1.0f)
    {
        for (unsigned i = 0; i < xCKmDoorSettingsGo::c_uFlapCount; ++i)
            m_pSettings->m_apFlapAnimations[i] = Clip(duration);
    }
    // One alternate playing the clip, in the group.
    static void AddAlternate(xCExternalAnimaticsGroup& group, xCTResourcePtr<xCAnimation> const& clip)
    {
        group.AddAlternate()->m_pAnimation = clip;
    }
    void StartDoor(std::vector<xCGameObject*> const& more = {})
    {
        std::vector<xCGameObject*> vObjects = {Floor(), m_pSettings, m_pDoor};
        vObjects.insert(vObjects.end(), more.begin(), more.end());
        Start(vObjects);
        m_pScene->SetInventory(&m_oInventory);
    }
    void LightHand() { m_pHero->m_oBurnTimer.ForceStart(m_pScene->GetGameTime().m_fTotal); }
    void PlaceHero(xCVec3 const& pos, float yaw) { m_pHero->Teleport(pos, xKmYawRotation(yaw)); }
    // Frames until the hero has stopped walking (at most two seconds).
    void WalkDone()
    {
        for (int i = 0; i < 120 && m_pHero->m_bAutoMoving; ++i)
            Step();
    }
    xCAnimBlendNode const& Flap() const { return m_pDoor->m_oGeometry.GetAnimObject()->GetBlendNode(); }

    xCKmDoorSettingsGo* m_pSettings = nullptr;
    xCKmDoorGo* m_pDoor = nullptr;
    xCKmRecordingInventory m_oInventory;
    std::vector<xCTResourcePtr<xCAnimation>> m_vClips;
    std::vector<xCGameCallSignal*> m_vpCountedSignals;
};
