// The save point's sequence and the settings every chair shares.
#include "Game/Zones/xKmSaveGo.h"

#include "Common/Animation/Skeletal/xAnimPlayParam.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmIcons.h"
#include "Game/Hero/xKmHeroAnimLogic.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Props/xKmGameSettingsGo.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Zones/xKmPickupGo.h"

#include <cmath>
#include <limits>

// Runs a save at a chair as a small state machine, and holds the settings object the chairs point
// to. Between GameStart and GameStop a chair's _GameUpdate is joined to the scene's scheduler and
// advances one step enum: wait for the hero, blow out his match, walk him to the seat, play the
// sit-down animation, write the save, stand him up. The walk ends through a callback, while the
// other waits are polled on each update. The settings object must have lent its two animation
// groups to the hero's animation logic, which it does from its own GameStart to GameStop. While
// the hero, the settings or the scene's inventory is missing, the sequence stands still.
xREGISTER_CLASS(xCKmSaveSettingsGo);
xREGISTER_CLASS(xCKmSaveGo);
xREGISTER_CLASS(xCKmSaveGoState);
xREGISTER_CLASS(xCTGoPtr<xCKmSaveSettingsGo>);
xREGISTER_CLASS(xCTGoPtr<xCKmPickupGo>);

namespace
{
using xTSaveStep = xCTGameAtomStep<xCKmSaveGo, &xCKmSaveGo::_GameUpdate, xGameAtomSteps::KmSaveGo>;

xCAnimPlayParam const c_oSeatPlay(false, xSRootMotion::EType(1), 0.0f, 1.0f, -std::numeric_limits<float>::max());

// Into [-pi, pi).
float _xWrap(float angle)
{
    constexpr float c_fPi = 3.14159265f;
    // One turn at most is added or removed, which is enough for inputs within three pi of zero.
    // The difference of two wrapped headings fits: for -3.0 - 3.0 = -6.0 the result is about
    // 0.283, the short way round.
    if (angle >= c_fPi)
        angle -= 2.0f * c_fPi;
    else if (angle < -c_fPi)
        angle += 2.0f * c_fPi;
    return angle;
}

// Heading in the XZ plane, with 0 along +Z and a quarter turn along +X; the height is ignored.
float _xHeading(xCVec3 const& v)
{
    // With almost no Z the answer is a quarter turn by the sign of X. A zero vector gives the
    // positive one, so a hero standing exactly on the chair's position still gets a defined
    // bearing.
    if (std::fabs(v.m_fZ) < 1e-6f)
        return v.m_fX >= 0.0f ? 1.5707963f : -1.5707963f;
    return std::atan2(v.m_fX, v.m_fZ);
}
} // namespace

// Settings.

void xCKmSaveSettingsGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM save settings"_xs).Icon(xIcons::KmSave).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 126041943, m_oStandUpAnim);
    xMETA_ATTRIBUTE(oClass, 126041948, m_oSitDownAnim);
    xMETA_ATTRIBUTE(oClass, 139710322, m_uMinMatchesToLastChancePickup);
    {
        auto&& rAngle = xMETA_ATTRIBUTE(oClass, 128421882, m_fSitDownRotAngle);
        rAngle.SetLabel("Sit down rotation"_xs);
        rAngle.SetUnit(xCUnit::Rad);
        rAngle.SetMin(-3.14159265f);
        rAngle.SetMax(3.14159265f);
    }
    {
        auto&& rPos = xMETA_ATTRIBUTE(oClass, 128421881, m_v3SitDownPos);
        rPos.SetLabel("Sit down position"_xs);
        rPos.SetUnit(xCUnit::M);
    }
    oClass.Category("Sentences"_xs);
    xMETA_ATTRIBUTE(oClass, 136663726, m_oMissLightNoMatch).SetLabel("Light missing"_xs);
    xMETA_ATTRIBUTE(oClass, 136663727, m_oMissLightWithMatch).SetLabel("Light missing w/ light"_xs);
    xMETA_ATTRIBUTE(oClass, 136663729, m_oProbeFalse).SetLabel("Probe failure"_xs);
    xMETA_ATTRIBUTE(oClass, 136664658, m_oSaveDoneSentence).SetLabel("Save done"_xs);
}

xCKmSaveSettingsGo::xCKmSaveSettingsGo() = default;
xCKmSaveSettingsGo::~xCKmSaveSettingsGo() = default;

xCKmLocalSentence const& xCKmSaveSettingsGo::GetProbeFalseSentence() const
{
    // The fallback is the no-match sentence even when the hero's hand light is active.
    return m_oProbeFalse.m_oSentence.GetId().IsEmpty() ? m_oMissLightNoMatch : m_oProbeFalse;
}

void xCKmSaveSettingsGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    // The callback holds the address of this local, so the iteration over the cinematics has to
    // finish inside this function. Each group's cinematics are set up before that group is loaded.
    _xSAnimaticsCineSetup oSetup{GetScene(), GetLevel()};
    for (xCExternalAnimaticsGroup* pGroup : {&m_oStandUpAnim, &m_oSitDownAnim})
    {
        pGroup->IterateCinematics(xCAnimaticsGroup::xTCinematicCall(&oSetup, &_xSAnimaticsCineSetup::Call));
        pGroup->Load(xCRscRequest::Default);
    }
    // The same four sentences are listed again in OnPostGameRegister, OnGameUnregister and
    // GameCheck. A new sentence has to join all four lists as well as _SerializeFields.
    for (xCKmLocalSentence* pSentence : {&m_oMissLightNoMatch, &m_oMissLightWithMatch, &m_oProbeFalse, &m_oSaveDoneSentence})
        pSentence->OnGameRegister();
}

void xCKmSaveSettingsGo::OnPostGameRegister()
{
    xIImmaterialGo::OnPostGameRegister();
    for (xCKmLocalSentence* pSentence : {&m_oMissLightNoMatch, &m_oMissLightWithMatch, &m_oProbeFalse, &m_oSaveDoneSentence})
        pSentence->OnPostGameRegister();
}

void xCKmSaveSettingsGo::OnGameUnregister()
{
    xIImmaterialGo::OnGameUnregister();
    for (xCKmLocalSentence* pSentence : {&m_oMissLightNoMatch, &m_oMissLightWithMatch, &m_oProbeFalse, &m_oSaveDoneSentence})
        pSentence->OnGameUnregister();
    // Pairs with the Load in OnGameRegister. The hero's logic is handed these same group objects
    // in GameStart, so GameStop has to take them back before this runs.
    m_oStandUpAnim.Unload();
    m_oSitDownAnim.Unload();
}

void xCKmSaveSettingsGo::GameStart()
{
    xIImmaterialGo::GameStart();
    xCKmGameScene const* const pScene = dynamic_cast<xCKmGameScene const*>(GetScene());
    xIKmSceneHero* const pHero = pScene ? pScene->GetHero() : nullptr;
    // The borrower is remembered so that GameStop returns the groups to the same logic without
    // looking the hero up again. Without a hero at this moment nothing is lent, and no later call
    // here tries again.
    m_pLentTo = pHero ? pHero->GrabHeroAnimLogic() : nullptr;
    if (m_pLentTo)
    {
        m_pLentTo->AddExternalAnimaticGroup(m_oSitDownAnim);
        m_pLentTo->AddExternalAnimaticGroup(m_oStandUpAnim);
    }
}

void xCKmSaveSettingsGo::GameStop()
{
    // A group whose id is -1 is left out of the removal. Clearing the pointer afterwards makes a
    // second stop harmless to the hero's logic.
    if (m_pLentTo)
        for (xCExternalAnimaticsGroup* pGroup : {&m_oSitDownAnim, &m_oStandUpAnim})
            if (pGroup->m_iId != -1)
                m_pLentTo->RemoveExternalAnimaticGroup(*pGroup);
    m_pLentTo = nullptr;
    xIImmaterialGo::GameStop();
}

void xCKmSaveSettingsGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xIImmaterialGo::GameCheck(kind, report);
    for (xCKmLocalSentence const* pSentence :
         {&m_oMissLightWithMatch, &m_oMissLightNoMatch, &m_oProbeFalse, &m_oSaveDoneSentence})
        pSentence->GameCheck(kind, report, this);
}

bool xCKmSaveSettingsGo::Serialize(xISerializer& serializer)
{
    // _SerializeFields stops at the first field that fails and says nothing itself, so one error
    // is logged here however deep the failure was.
    if (_SerializeFields(serializer))
        return true;
    xLog(xSLogLevel::Error, "xKmSaveSettings", "save settings %s: a field could not be %s", GetGoName().Sz(),
         serializer.IsSaving() ? "written" : "read");
    return false;
}

bool xCKmSaveSettingsGo::_SerializeFields(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // Saving writes the current layout in full, while loading follows the minor version found in
    // the data. Fields newer than the data keep their defaults: minor 4 data ends with
    // m_oMissLightWithMatch and leaves the sit-down angle at 0. The order below is the stored
    // format, so a new field goes at the end under a higher minor.
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xIImmaterialGo::Serialize(serializer) ||
        !serializer.Serialize(static_cast<xISerializable&>(m_oStandUpAnim), "") ||
        !serializer.Serialize(static_cast<xISerializable&>(m_oSitDownAnim), ""))
        return false;
    if (uMinor >= 1)
    {
        // A vector that only ever held zeros follows the seat.
        xCVec3 v3Unused = xCVec3::Null;
        // The unused vector has to be read and written all the same; without it every later field
        // would be taken from the wrong place.
        if (!m_v3SitDownPos.Serialize(serializer, "") || !v3Unused.Serialize(serializer, ""))
            return false;
    }
    if (uMinor >= 2 && (!m_oMissLightNoMatch.Serialize(serializer, "") || !m_oSaveDoneSentence.Serialize(serializer, "")))
        return false;
    if (uMinor >= 3 && !serializer.Serialize(m_uMinMatchesToLastChancePickup, ""))
        return false;
    if (uMinor >= 4 && !m_oMissLightWithMatch.Serialize(serializer, ""))
        return false;
    if (uMinor >= 5 && !serializer.Serialize(m_fSitDownRotAngle, ""))
        return false;
    return uMinor < 6 || m_oProbeFalse.Serialize(serializer, "");
}

// Save point.

void xCKmSaveGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("KM save state"_xs).Version(1, 0);
}

void xCKmSaveGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM save"_xs).Icon(xIcons::KmSave).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 126047885, m_pSettings);
    {
        auto&& rAngle = xMETA_ATTRIBUTE(oClass, 126041235, m_fTargetAngle);
        rAngle.SetLabel("Target angle"_xs);
        // The angle is allowed on either side of the straight line to the chair, so pi accepts
        // every heading and the default of 1.0471976 accepts 60 degrees to the left or right.
        rAngle.Clamp(0.0f, 3.1415927f);
    }
    xMETA_ATTRIBUTE(oClass, 144493989, m_oBeforeSaveSignal).SetLabel("Before save"_xs);
    xMETA_ATTRIBUTE(oClass, 146143294, m_oAfterSaveSignal).SetLabel("After save"_xs);
    xMETA_ATTRIBUTE(oClass, 126041236, m_oCondition);
    xMETA_ATTRIBUTE(oClass, 139710025, m_pLastChancePickup);
    {
        auto&& rExtent = xMETA_PROPERTY(oClass, 86425, GetDetectExtent, SetDetectExtent);
        rExtent.SetLabel("Detect extent"_xs);
        rExtent.SetUnit(xCUnit::M);
        // Setting the local position rebuilds the world transform of the detect volume. Setting
        // the extent does not need to, because its shape is kept apart from that transform.
        auto&& rLocal = xMETA_PROPERTY(oClass, 86426, GetDetectLocalPos, SetDetectLocalPos);
        rLocal.SetLabel("Detect local pos"_xs);
        rLocal.SetUnit(xCUnit::M);
    }
    xMETA_METHOD(oClass, 137246080, Sc_ForceHeroSave).SetHelp("Force hero to go and save"_xs);
}

xCKmSaveGo::xCKmSaveGo()
    : m_oCondition(*this, false, false), m_oBeforeSaveSignal(*this), m_oAfterSaveSignal(*this)
{
    // The chair does its work in the scheduler step joined by GameStart, not in the general game
    // update.
    SetGameUpdatable(false);
    m_pSettings._SetOwner(this);
    m_pLastChancePickup._SetOwner(this);
    AddExistingComponent(m_oGeometry, ""_xs);
    AddExistingComponent(m_oShapeList, ""_xs);
    _UpdateDetectTransform();
}

xCKmSaveGo::~xCKmSaveGo() = default;

xCKmGameScene* xCKmSaveGo::_GetKmScene() const { return dynamic_cast<xCKmGameScene*>(GetScene()); }

xCKmHeroGo* xCKmSaveGo::GetHero() const
{
    xCKmGameScene* const pScene = _GetKmScene();
    return pScene ? dynamic_cast<xCKmHeroGo*>(pScene->GetHero()) : nullptr;
}

// The state type adds no fields, and SaveGoState and LoadGoState are empty. The step of a running
// sequence is therefore not kept; GameStart begins again at WaitingForHero.
xIMetaType const* xCKmSaveGo::GetGoStateType() const { return xCTRegisterClass<xCKmSaveGoState>::MetaClass(); }

void xCKmSaveGo::_UpdateDetectTransform()
{
    xCQuaternion const qRot = GetInitialRot();
    m_oDetect.m_m4Transform.SetOrientation(qRot);
    // The offset is turned with the chair before it is added. With the default offset (0, 0, 0.8),
    // an unrotated chair at (10, 0, 5) has its detect volume centred on (10, 0, 5.8).
    m_oDetect.m_m4Transform.SetTranslation(GetInitialPos() + qRot.TransformVector(m_v3DetectLocalPos));
}

// The geometry and the shapes receive copies of the initial placement, so whatever changes that
// placement has to call this again, as both setters, registration and loading do.
void xCKmSaveGo::_PlaceComponents()
{
    m_oGeometry.SetTranslation(GetInitialPos());
    m_oGeometry.SetRotation(GetInitialRot());
    xCMatrix4 m;
    m.SetOrientation(GetInitialRot());
    m.SetTranslation(GetInitialPos());
    m_oShapeList.SetTransform(m);
}

void xCKmSaveGo::SetDetectLocalPos(xCVec3 const& pos)
{
    m_v3DetectLocalPos = pos;
    _UpdateDetectTransform();
}

void xCKmSaveGo::SetInitialPos(xCVec3 const& pos)
{
    xCPosRotGo::SetInitialPos(pos);
    _PlaceComponents();
    _UpdateDetectTransform();
}

void xCKmSaveGo::SetInitialRot(xCQuaternion const& rot)
{
    xCPosRotGo::SetInitialRot(rot);
    _PlaceComponents();
    _UpdateDetectTransform();
}

void xCKmSaveGo::SetVisible(bool visible)
{
    xCPosRotGo::SetVisible(visible);
    // Only the geometry is hidden; the collision shapes stay as they are.
    m_oGeometry.SetVisible(visible);
}

void xCKmSaveGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCPosRotGo::DebugDraw(renderer, info);
    bool const bDetail = info.m_bSelected || info.m_bHighlighted;
    m_oDetect.m_oExtent.DebugDraw(renderer, m_oDetect.m_m4Transform, xCImDrawOpt(info.m_oColor), bDetail);
    // Without settings the seat would fall back to the chair's own position, so the circle is left
    // out.
    if (bDetail && GetSettings())
        renderer.DrawCircle(GetSitDownPos(), 0.1f, xCVec3(0.0f, 1.0f, 0.0f), xCImDrawOpt(info.m_oColor));
    if (xCKmPickupGo const* const pPickup = m_pLastChancePickup.GetResolved())
        renderer.DrawLine(GetInitialPos(), pPickup->GetInitialPos(), xCImDrawOpt(xColors::Green));
}

void xCKmSaveGo::GetWorldOBox(xCOBox3& box) const { m_oGeometry.GetWorldOBox(box); }

void xCKmSaveGo::OnGameRegister()
{
    xCPosRotGo::OnGameRegister();
    m_pSettings._TryToResolve();
    m_pLastChancePickup._TryToResolve();
    _PlaceComponents();
    _UpdateDetectTransform();
    m_oCondition.OnGameRegister();
    if (xCGameScene* const pScene = GetScene())
    {
        m_oBeforeSaveSignal.OnGameRegister(*pScene);
        m_oAfterSaveSignal.OnGameRegister(*pScene);
    }
}

void xCKmSaveGo::OnPostGameRegister()
{
    xCPosRotGo::OnPostGameRegister();
    m_pSettings.SceneChanged();
    m_pLastChancePickup.SceneChanged();
    m_oCondition.OnPostGameRegister();
    m_oBeforeSaveSignal.OnPostGameRegister();
    m_oAfterSaveSignal.OnPostGameRegister();
}

void xCKmSaveGo::OnGameUnregister()
{
    // The chair's own parts are taken down before the base class, the reverse of the order in
    // OnGameRegister.
    m_oBeforeSaveSignal.OnGameUnregister();
    m_oAfterSaveSignal.OnGameUnregister();
    m_oCondition.OnGameUnregister();
    m_pSettings.Unresolve();
    m_pLastChancePickup.Unresolve();
    xCPosRotGo::OnGameUnregister();
}

void xCKmSaveGo::GameStart()
{
    xCPosRotGo::GameStart();
    // The first complete update after a start ignores the hero, so an action key stroke from that
    // moment cannot begin a save. _GameUpdate clears the flag on its way out.
    m_bSkip = true;
    m_eStep = xSKmSaveStep::WaitingForHero;
    // m_bInStep keeps a repeated GameStart from joining the scheduler twice, and tells GameStop
    // whether there is anything to leave.
    if (GetScene() && !m_bInStep)
        m_bInStep = xTSaveStep::Join(GetScene()->GrabScheduler(), *this);
}

void xCKmSaveGo::GameStop()
{
    if (m_bInStep && GetScene())
        xTSaveStep::Leave(GetScene()->GrabScheduler(), *this);
    m_bInStep = false;
    xCPosRotGo::GameStop();
}

bool xCKmSaveGo::TestPointPlacement(xCVec3 const& point) const
{
    // The point is brought into the volume's local space. The inverse used is the one for a
    // rotation and a translation alone, which is all _UpdateDetectTransform puts into the matrix;
    // a scale there would give wrong results.
    return m_oDetect.m_oExtent.ContainsPoint(m_oDetect.m_m4Transform.OrthoInvTransformPoint(point));
}

// Compares the hero's heading with the bearing from him to the chair. For a hero at the origin
// facing +Z, a chair at (1, 0, 1) lies 0.785 off and passes the default limit of 1.047, while one
// at (1, 0, 0) lies 1.571 off and fails.
bool xCKmSaveGo::TestFacing(xCVec3 const& heroPos, xCQuaternion const& heroRot) const
{
    xCVec3 const f = heroRot.TransformVector(xCVec3(0.0f, 0.0f, 1.0f));
    xCVec3 const d = GetPos() - heroPos;
    float const h = _xWrap(_xHeading(f));
    float const b = _xWrap(_xHeading(d));
    // The difference is wrapped once more because two headings close to each other on both sides
    // of pi differ by almost a full turn.
    return std::fabs(_xWrap(b - h)) <= m_fTargetAngle;
}

void xCKmSaveGo::_SitDownTarget(xCVec3& position, xCVec3& direction) const
{
    xCKmSaveSettingsGo const* const pSettings = GetSettings();
    xCQuaternion const qRot = GetInitialRot();
    // The seat offset is in the chair's frame. With the default (0.1, 0, 1.6), an unrotated chair
    // at (10, 0, 5) puts the seat at (10.1, 0, 6.6). Without settings the chair's own position is
    // used.
    position = GetPos() + (pSettings ? qRot.TransformVector(pSettings->m_v3SitDownPos) : xCVec3::Null);
    // The half turn makes the hero face against the chair's heading when the configured rotation
    // is 0: a chair angle of 0 gives a direction of about (0, 0, -1). The direction has no height.
    float const a = qRot.ComputeAtXZAngle() + (pSettings ? pSettings->m_fSitDownRotAngle : 0.0f) + 3.14159265f;
    direction = xCVec3(std::sin(a), 0.0f, std::cos(a));
}

xCVec3 xCKmSaveGo::GetSitDownPos() const
{
    xCVec3 v3Pos, v3Dir;
    _SitDownTarget(v3Pos, v3Dir);
    return v3Pos;
}

bool xCKmSaveGo::GetSitDownPos(xCVec3& position) const
{
    if (!GetSettings())
        return false;
    position = GetSitDownPos();
    return true;
}

void xCKmSaveGo::_CheckLastChancePickup()
{
    xCKmPickupGo* const pPickup = m_pLastChancePickup.GetResolved();
    xCKmSaveSettingsGo const* const pSettings = GetSettings();
    xCKmHeroGo const* const pHero = GetHero();
    // Despite its name the setting is an upper limit: with the default of 4, a hero with 4 matches
    // gets the pick-up and one with 5 does not.
    if (!pPickup || !pSettings || !pHero || pHero->GetMatchesCount() > pSettings->m_uMinMatchesToLastChancePickup)
        return;
    // The stock is set, not added to, so repeating this on each update while the hero stands in
    // the detect volume cannot pile up units. It is filled before the pick-up is activated.
    pPickup->m_uCountLeft = pPickup->m_uInitialGainCount;
    pPickup->SetActive(true);
}

void xCKmSaveGo::_GotoAndSave()
{
    xCKmHeroGo* const pHero = GetHero();
    if (!pHero)
        return;
    // The collision shapes stay off from here until the hero has stood up again, so they are not
    // active while he walks in and sits.
    m_oShapeList.SetActive(false);
    // The step is set before the move is ordered. Should the move report its end from within the
    // call, the Seated set by _HeroPlacementDone is then not overwritten.
    m_eStep = xSKmSaveStep::WalkingToSeat;
    xCVec3 v3Pos, v3Dir;
    _SitDownTarget(v3Pos, v3Dir);
    pHero->AutoMoveToPosition(v3Pos, v3Dir, xCTCall0<void>(this, &xCKmSaveGo::_HeroPlacementDone), false);
}

void xCKmSaveGo::_BlowMatchAndSave()
{
    // The signal goes out before the match is touched, so its receivers run while the hero still
    // has his light.
    m_oBeforeSaveSignal.Call(*this, GetPos());
    xCKmHeroGo* const pHero = GetHero();
    if (pHero && pHero->HasHandLightActive())
    {
        // The walk has to wait for the match, so this returns and leaves it to _GameUpdate to call
        // _GotoAndSave on a later update.
        m_eStep = xSKmSaveStep::WaitingMatchOut;
        pHero->BlowMatch();
        return;
    }
    _GotoAndSave();
}

void xCKmSaveGo::_HeroPlacementDone()
{
    xCKmHeroGo* const pHero = GetHero();
    xCKmSaveSettingsGo* const pSettings = GetSettings();
    if (!pHero || !pSettings)
        return;
    // Saved seated: the pose of a hero who stood up and turned away from the chair.
    pHero->EnableOverridePosRotSave(pHero->m_v3SmoothPos,
                                    pHero->m_qSmoothRot * xCQuaternion(0.0f, 1.0f, 0.0f, 0.0f));
    // The override above is taken on arrival, before this animation can move the hero, and stays
    // on until he has stood up. The save written in between therefore records the spot where he
    // stood in front of the seat.
    m_pPlayedAnimatic = pHero->PlayCinematicAnimatic(pSettings->m_oSitDownAnim, c_oSeatPlay, false);
    m_eStep = xSKmSaveStep::Seated;
}

// Starts directly with the walk: the placement, the condition, the before-save signal and the
// match are all passed over. The after-save signal still comes at the end.
void xCKmSaveGo::Sc_ForceHeroSave()
{
    if (!GetSettings() || !GetHero())
        return;
    _GotoAndSave();
}

void xCKmSaveGo::_SetPicture(xCKmGameScene& scene, bool show)
{
    xIKmSceneInventory* const pInventory = scene.GetInventory();
    if (!pInventory)
        return;
    xCKmGameSettingsGo const* const pGameSettings = dynamic_cast<xCKmGameSettingsGo const*>(scene.GetGameSettings());
    // Missing game settings count as a request to hide, since the texture comes from them.
    if (!show || !pGameSettings)
    {
        pInventory->SetActionPicture(this, nullptr, 0, 1.0f);
        return;
    }
    pInventory->SetActionPicture(this, &pGameSettings->m_rrSaveTexture, 0, 1.0f);
    // The chair is highlighted only when there is a save texture to show with it.
    if (!pGameSettings->GetSaveTexture().IsNull())
        scene.HighlightObject(*this, xSKmHighlightParams::Default);
}

void xCKmSaveGo::_GameUpdate(xSTime const&)
{
    xCKmGameScene* const pScene = _GetKmScene();
    xCKmHeroGo* const pHero = GetHero();
    xCKmSaveSettingsGo* const pSettings = GetSettings();
    // The steps below use these objects without testing them again. When one is missing the step
    // is left unchanged, so the sequence halts where it is and goes on once all of them are back.
    if (!pScene || !pHero || !pSettings || !pScene->GetInventory() || !pScene->GetGameSettings())
    {
        m_bSkip = false;
        return;
    }
    switch (m_eStep)
    {
    case xSKmSaveStep::WaitingForHero:
    {
        bool bShow = false;
        if (pHero->CanUseInputs() && !m_bSkip && TestPointPlacement(pHero->m_v3SmoothPos))
        {
            // Being inside the volume is enough for the last-chance pick-up; the hero need not
            // face the chair or press anything.
            _CheckLastChancePickup();
            if (TestFacing(pHero->m_v3SmoothPos, pHero->m_qSmoothRot))
            {
                bShow = true;
                xSKmCondition::EType const eResult = m_oCondition.Test(pHero, false);
                // The key is asked for only once the hero is in place and facing the chair, so a
                // stroke made elsewhere is not claimed by this chair.
                if (pHero->EatActionActivateJustStroke())
                {
                    // A satisfied condition starts the sequence. A failed probe has its own
                    // sentence, and any other refusal is put down to the light, worded by whether
                    // the hero's hand light is active.
                    if (eResult == xSKmCondition::Satisfied)
                    {
                        _BlowMatchAndSave();
                        pScene->GetInventory()->ActionPictureBounce();
                    }
                    else if (eResult == xSKmCondition::ProbeFailed)
                        pSettings->GetProbeFalseSentence().Display(*pScene, 0.0f, false, true, nullptr);
                    else
                        (pHero->HasHandLightActive() ? pSettings->m_oMissLightWithMatch : pSettings->m_oMissLightNoMatch)
                            .Display(*pScene, 0.0f, false, true, nullptr);
                }
            }
        }
        // Runs on each waiting update, so the picture goes away as soon as the hero leaves or
        // turns aside. On the update that starts a save bShow is still true, and the picture then
        // stays until the Seated step removes it.
        _SetPicture(*pScene, bShow);
        break;
    }
    // Nothing is polled here; _HeroPlacementDone moves the sequence on when the hero arrives.
    case xSKmSaveStep::WalkingToSeat:
        break;
    case xSKmSaveStep::WaitingMatchOut:
        // The hero having his inputs back is taken as the sign that the match has been blown out.
        if (!pHero->HasInputsDisabled())
            _GotoAndSave();
        break;
    case xSKmSaveStep::Seated:
        _SetPicture(*pScene, false);
        // The save waits for the sit-down animation to end, and the change to StandingUp right
        // after it makes sure it is written once per sitting.
        if (pHero->IsPlayingCinematicAnim(0.1f))
            break;
        pScene->WriteCurrentSave();
        pScene->GetInventory()->ActionPictureBounce();
        // The chair save count is raised after the save is written, and a missing profile skips
        // only the count.
        if (xCKmProfile* const pProfile = GrabKmProfile())
            pProfile->IncrementChairSavesCount();
        m_pPlayedAnimatic = pHero->PlayCinematicAnimatic(pSettings->m_oStandUpAnim, c_oSeatPlay, false);
        m_eStep = xSKmSaveStep::StandingUp;
        break;
    case xSKmSaveStep::StandingUp:
        _SetPicture(*pScene, false);
        if (pHero->IsPlayingCinematicAnim(0.1f))
            break;
        // The override has done its work once the hero is up; left on, it would put the seat-side
        // pose into later saves made elsewhere.
        pHero->DisableOverridePosRotSave();
        m_eStep = xSKmSaveStep::WaitingForHero;
        m_oShapeList.SetActive(true);
        // Called last, when the chair is waiting again and its shapes are back. A receiver that
        // forces another save then starts from a finished sequence, and its new step is not
        // overwritten.
        m_oAfterSaveSignal.Call(*this, GetPos());
        break;
    }
    m_bSkip = false;
}

bool xCKmSaveGo::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // As with the settings, data of an older minor stops early and the remaining members keep
    // their defaults. Minor 0, for example, leaves the target angle at 60 degrees.
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    auto const fail = [&](char const* what) {
        xLog(xSLogLevel::Error, "xKmSave", "save point %s: %s could not be %s", GetGoName().Sz(), what,
             bSaving ? "written" : "read");
        return false;
    };
    if (!xCPosRotGo::Serialize(serializer))
        return false;
    if (!serializer.Serialize(static_cast<xISerializable&>(m_oGeometry), "") || !m_oDetect.Serialize(serializer, "") ||
        !m_v3DetectLocalPos.Serialize(serializer, ""))
        return fail("the chair");
    if (uMinor >= 1 && !serializer.Serialize(m_fTargetAngle, ""))
        return fail("the target angle");
    if (uMinor >= 2 && !serializer.Serialize(static_cast<xISerializable&>(m_oShapeList), ""))
        return fail("the shapes");
    // Minor 2 alone stored two animation groups in the chair itself. They are read to reach the
    // data behind them and are never written again.
    if (!bSaving && uMinor == 2 &&
        (!serializer.Serialize(static_cast<xISerializable&>(m_oLegacyAnimatics1), "") ||
         !serializer.Serialize(static_cast<xISerializable&>(m_oLegacyAnimatics2), "")))
        return fail("the old animatics");
    if (uMinor >= 3 && !m_pSettings.Serialize(serializer, ""))
        return fail("the settings");
    if (uMinor >= 4)
    {
        if (!m_oCondition.Serialize(serializer, ""))
            return fail("the condition");
        // Reached only by minor 4 data, the one layout that has a condition but predates minor 5.
        if (!bSaving && uMinor < 5)
            m_oCondition.m_bResolvesOnLoading = false;
    }
    if (uMinor >= 6 && !m_pLastChancePickup.Serialize(serializer, ""))
        return fail("the last-chance pickup");
    // The after-save signal comes first in the data because it belongs to the earlier minor,
    // although it is the later of the two to be called.
    if (uMinor >= 7)
    {
        if (!m_oAfterSaveSignal.Serialize(serializer, ""))
            return fail("the after-save signal");
        if (!bSaving)
            m_oAfterSaveSignal.PostLoad();
    }
    if (uMinor >= 8)
    {
        if (!m_oBeforeSaveSignal.Serialize(serializer, ""))
            return fail("the before-save signal");
        if (!bSaving)
            m_oBeforeSaveSignal.PostLoad();
    }
    // The local offset was read straight into its member, without the setter, so the component
    // placement and the detect transform are worked out again from the loaded values.
    if (!bSaving)
    {
        _PlaceComponents();
        _UpdateDetectTransform();
    }
    return true;
}
