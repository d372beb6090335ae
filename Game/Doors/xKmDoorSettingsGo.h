// The settings the doors of a level share: detection areas at both sides,
// the angle the hero may look away, the leaf's colliders, where the hero is
// placed, how much of a hero animation smart blending keeps, the self-open
// and self-close sounds, the action pictogram, and the flap and hero
// animations of every door action (each with a variant for a lit hand
// light). The hero animation groups are lent to the hero's animatics player.
#pragma once

#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Volumes/xExtentUnion.h"
#include "Game/App/xKmClassTable.h"

class xCColor;
class xCDebugDrawInfo;
class xCImRenderer;
class xCKmDoorGo;
class xCKmHeroAnimLogic;
class xCTexture;

class xCKmDoorSettingsGo : public xIImmaterialGo
{
    xMETA_CLASS(xCKmDoorSettingsGo, xIImmaterialGo, xKmClassId("xCKmDoorSettingsGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt16 c_uCurrentMinor = 8;
    static constexpr unsigned c_uFlapCount = 14;
    static constexpr unsigned c_uHeroGroupCount = 16;
    static constexpr unsigned c_uSoundCount = 4;

    // The flap animations in member order.
    enum EFlap : unsigned
    {
        eFlapPushL, eFlapPushR, eFlapPushMatchL, eFlapPushMatchR,
        eFlapPullL, eFlapPullR, eFlapPullMatchL, eFlapPullMatchR,
        eFlapCloseL, eFlapCloseR, eFlapCloseMatchL, eFlapCloseMatchR,
        eFlapFailL, eFlapFailR,
        eFlapNone = 0xFFFFFFFFu
    };

    // Groups named "HeroPushL" to "HeroFailMatchR".
    xCKmDoorSettingsGo();
    xCKmDoorSettingsGo(xCKmDoorSettingsGo const&) = delete;
    xCKmDoorSettingsGo& operator=(xCKmDoorSettingsGo const&) = delete;
    ~xCKmDoorSettingsGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;

    // The loaded flap animation of a slot (a null handle when not loaded).
    xCTResourcePtr<xCAnimation> const& GetFlapAnimation(unsigned flap) const;
    // Holds an animation that is not a placeholder for a file that failed.
    bool IsFlapLoaded(unsigned flap) const;
    static unsigned GetPullFlap(bool front, bool light);
    static unsigned GetPushFlap(bool front, bool light);
    static unsigned GetCloseFlap(bool front, bool light);
    static unsigned GetFailFlap(bool front, bool light);
    xCTResourcePtr<xCAnimation> const& GetPullFlapAnimation(bool front, bool light) const
    {
        return GetFlapAnimation(GetPullFlap(front, light));
    }
    xCTResourcePtr<xCAnimation> const& GetPushFlapAnimation(bool front, bool light) const
    {
        return GetFlapAnimation(GetPushFlap(front, light));
    }
    xCTResourcePtr<xCAnimation> const& GetCloseFlapAnimation(bool front, bool light) const
    {
        return GetFlapAnimation(GetCloseFlap(front, light));
    }
    xCTResourcePtr<xCAnimation> const& GetFailFlapAnimation(bool front, bool light) const
    {
        return GetFlapAnimation(GetFailFlap(front, light));
    }
    xCExternalAnimaticsGroup& GrabPullHeroAnimaticsGroup(bool front, bool light);
    xCExternalAnimaticsGroup& GrabPushHeroAnimaticsGroup(bool front, bool light);
    xCExternalAnimaticsGroup& GrabCloseHeroAnimaticsGroup(bool front, bool light);
    xCExternalAnimaticsGroup& GrabFailHeroAnimaticsGroup(bool front, bool light);
    // The first loaded of the self-open (close) candidates; eFlapNone without one.
    unsigned GetSelfOpenFlap(bool turnsToFront) const;
    unsigned GetSelfCloseFlap(bool turnsToFront) const;
    // The same as animations: an empty pointer without one.
    xCTResourcePtr<xCAnimation> const& GetSelfOpenAnimation(bool turnsToFront) const
    {
        return GetFlapAnimation(GetSelfOpenFlap(turnsToFront));
    }
    xCTResourcePtr<xCAnimation> const& GetSelfCloseAnimation(bool turnsToFront) const
    {
        return GetFlapAnimation(GetSelfCloseFlap(turnsToFront));
    }
    xCFModCodeDrivenEvent const& GetSelfOpenSound(bool turnsToFront) const
    {
        return turnsToFront ? m_oSelfOpenSoundL : m_oSelfOpenSoundR;
    }
    xCFModCodeDrivenEvent const& GetSelfCloseSound(bool turnsToFront) const
    {
        return turnsToFront ? m_oSelfCloseSoundL : m_oSelfCloseSoundR;
    }
    // The slot of the animation among the 14 loaded ones; eFlapNone when none.
    unsigned FindFlap(xCAnimation const* animation) const;
    bool IsOpenFlapAnimation(xCAnimation const* animation) const;
    bool IsCloseFlapAnimation(xCAnimation const* animation) const;
    bool IsFailFlapAnimation(xCAnimation const* animation) const;
    bool ContainsHeroAnimatic(xCAlternateAnimatic const& alternate) const;
    // Whether a world position is in the front and back detection areas of the door.
    void DetectPos(xCKmDoorGo const& door, xCVec3 const& position, bool& front, bool& back) const;
    // Editor aid (unit xKmDoorDebugDraw.cpp): a door's detection areas in the sides' colours, its
    // snap positions with their aim lines, and its two colliders.
    void DebugDrawDoor(xCImRenderer const& renderer, xCDebugDrawInfo const& info, xCKmDoorGo const& door,
                       bool selected, xCColor const& front, xCColor const& back) const;

    // By index, in member order.
    xCExternalAnimaticsGroup& _GrabHeroAnimaticsGroup(unsigned index);
    xCExternalAnimaticsGroup const& _GetHeroAnimaticsGroup(unsigned index) const;
    static unsigned _GetHeroAnimaticsGroupsCount() { return c_uHeroGroupCount; }
    xCTResourceRef<xCAnimation>& _GrabFlapAnimation(unsigned index);
    static unsigned _GetFlapAnimationsCount() { return c_uFlapCount; }
    xCFModCodeDrivenEvent& _GrabFlapSound(unsigned index);
    static unsigned _GetFlapSoundsCount() { return c_uSoundCount; }
    bool AreGroupsLent() const { return m_bGroupsLent; }
    xCTResourcePtr<xCTexture> const& GetActionPicture() const { return m_pActionPicture; }

    xCVec3 GetFrontDetectPos() const { return m_v3FrontDetectPos; }
    void SetFrontDetectPos(xCVec3 const& pos) { m_v3FrontDetectPos = pos; }
    xCVec3 GetBackDetectPos() const { return m_v3BackDetectPos; }
    void SetBackDetectPos(xCVec3 const& pos) { m_v3BackDetectPos = pos; }

    xCExtentUnion m_oFrontDetect{xCVec3(1.0f, 1.0f, 1.0f)};
    xCExtentUnion m_oBackDetect{xCVec3(1.0f, 1.0f, 1.0f)};
    xCVec3 m_v3FrontDetectPos{0.55f, 0.0f, 1.0f};
    xCVec3 m_v3BackDetectPos{0.55f, 0.0f, -1.0f};
    float m_fTargetAngle = 0.7853982f;
    xCVec3 m_v3ColliderHalfExtent{0.55f, 1.2f, 0.1f};
    xCMatrix4 m_m4OpenToFrontColliderLocalTransform;
    xCMatrix4 m_m4OpenToBackColliderLocalTransform;
    xCMatrix4 m_m4ClosedColliderLocalTransform;
    xCVec3 m_v3HeroFrontSnapPos{0.55f, 0.0f, 1.0f};
    xCVec3 m_v3HeroBackSnapPos{0.55f, 0.0f, -1.0f};
    xCQuaternion m_qHeroFrontSnapRot{0.0f, 1.0f, 0.0f, -4.371139e-8f};
    xCQuaternion m_qHeroBackSnapRot = xCQuaternion::Identity;
    xCTResourceRef<xCAnimation> m_rrFlapPushL;
    xCTResourceRef<xCAnimation> m_rrFlapPushR;
    xCTResourceRef<xCAnimation> m_rrFlapPushMatchL;
    xCTResourceRef<xCAnimation> m_rrFlapPushMatchR;
    xCTResourceRef<xCAnimation> m_rrFlapPullL;
    xCTResourceRef<xCAnimation> m_rrFlapPullR;
    xCTResourceRef<xCAnimation> m_rrFlapPullMatchL;
    xCTResourceRef<xCAnimation> m_rrFlapPullMatchR;
    xCTResourceRef<xCAnimation> m_rrFlapCloseL;
    xCTResourceRef<xCAnimation> m_rrFlapCloseR;
    xCTResourceRef<xCAnimation> m_rrFlapCloseMatchL;
    xCTResourceRef<xCAnimation> m_rrFlapCloseMatchR;
    xCTResourceRef<xCAnimation> m_rrFlapFailL;
    xCTResourceRef<xCAnimation> m_rrFlapFailR;
    float m_fMinAnimTimeToKeep = 1.2f;
    float m_fMinAnimRatioToKeep = 0.6f;
    xCFModCodeDrivenEvent m_oSelfOpenSoundL;
    xCFModCodeDrivenEvent m_oSelfOpenSoundR;
    xCFModCodeDrivenEvent m_oSelfCloseSoundL;
    xCFModCodeDrivenEvent m_oSelfCloseSoundR;
    xCExternalAnimaticsGroup m_oHeroPushL;
    xCExternalAnimaticsGroup m_oHeroPushR;
    xCExternalAnimaticsGroup m_oHeroPushMatchL;
    xCExternalAnimaticsGroup m_oHeroPushMatchR;
    xCExternalAnimaticsGroup m_oHeroPullL;
    xCExternalAnimaticsGroup m_oHeroPullR;
    xCExternalAnimaticsGroup m_oHeroPullMatchL;
    xCExternalAnimaticsGroup m_oHeroPullMatchR;
    xCExternalAnimaticsGroup m_oHeroCloseL;
    xCExternalAnimaticsGroup m_oHeroCloseR;
    xCExternalAnimaticsGroup m_oHeroCloseMatchL;
    xCExternalAnimaticsGroup m_oHeroCloseMatchR;
    xCExternalAnimaticsGroup m_oHeroFailL;
    xCExternalAnimaticsGroup m_oHeroFailR;
    xCExternalAnimaticsGroup m_oHeroFailMatchL;
    xCExternalAnimaticsGroup m_oHeroFailMatchR;
    xCTResourceRef<xCTexture> m_rrActionPicture;

    // The loaded flap animations, by slot; tests and tools may fill them.
    xCTResourcePtr<xCAnimation> m_apFlapAnimations[c_uFlapCount];

private:
    bool _SerializeFields(xISerializer& serializer);
    void _NameGroups();
    void _RegisterAnimaticsToHero();
    void _UnregisterAnimaticsFromHero();

    xCTResourcePtr<xCTexture> m_pActionPicture;
    bool m_bGroupsLent = false;
    xCKmHeroAnimLogic* m_pLentTo = nullptr;
};
