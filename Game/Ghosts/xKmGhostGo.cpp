// The ghost object: reflection, the stored form of every minor, the
// waypoint list and its editing, the game life cycle, the saved state and
// the default faces to animation, sound and signals.
#include "Game/Ghosts/xKmGhostGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xRecSubject.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Values/xAxisFreedom.h"
#include "Game/App/xKmIcons.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Scene/xKmGameScene.h"

#include <cmath>
#include <cstdio>

// Carries a ghost from its stored form into the running game and back. Loading reads fields by
// minor version, OnPostLoad trims the waypoints, the two register steps resolve the pointers and
// bring in the settings' mesh and effects, and GameStart joins the scheduler and enters the
// initial state. GameStop and OnGameUnregister take this down again. The hero belongs to the scene
// and may be replaced during play, so a listener keeps the pointer current. LoadGoState enters a
// saved state through the same _ChangeState as GameStart, with signals held back.
xREGISTER_CLASS(xCKmGhostGo);
xREGISTER_CLASS(xCKmGhostGoState);

namespace
{
char const* const c_szTag = "xKmGhost";
using xTGhostStep = xCTGameAtomStep<xCKmGhostGo, &xCKmGhostGo::_GameUpdate, xGameAtomSteps::KmGhostGo>;
// One generator for all ghosts, with a fixed seed: after ResetRandom the same sequence of draws
// gives the same numbers again.
xCRandom g_oKmGhostsRandom(1);

// Leaves out untouched when the value is out of range, so a caller's earlier value stands unless
// it picks another. With c_uCount states, 0 to c_uCount - 1 are accepted.
bool _xLoadedState(int value, xSKmGhostState::EType& out)
{
    if (value < 0 || value >= int(xSKmGhostState::c_uCount))
        return false;
    out = xSKmGhostState::EType(value);
    return true;
}
} // namespace

xCRandom& xCKmGhostGo::GrabRandom() { return g_oKmGhostsRandom; }
void xCKmGhostGo::ResetRandom() { g_oKmGhostsRandom.SetSeed(1); }

void xCKmGhostGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM ghost"_xs).Icon(xIcons::KmGhost).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_METHOD(oClass, 126011275, Sc_Disable).SetHelp("Can't disable a ghost which is dying or dead"_xs);
    xMETA_METHOD(oClass, 126011269, Sc_Roam);
    xMETA_METHOD(oClass, 126011272, Sc_ForceAttack);
    xMETA_METHOD(oClass, 126011274, Sc_TriggerForAttack);
    xMETA_METHOD(oClass, 126011273, Sc_Die);
    xMETA_METHOD(oClass, 126011276, Sc_Inactive);
    xMETA_METHOD(oClass, 141131153, Sc_IsInactive);
    xMETA_METHOD(oClass, 141131154, Sc_IsRoaming);
    xMETA_METHOD(oClass, 141131156, Sc_IsDead);
    xMETA_METHOD(oClass, 141131157, Sc_IsDisabled);
    xMETA_METHOD(oClass, 141131158, Sc_ChangeRoamingToInitPos);
    xMETA_METHOD(oClass, 141131159, Sc_ChangeRoamingToZoneRandom);
    xMETA_METHOD(oClass, 141131160, Sc_ChangeRoamingToWaypoints);
    xMETA_METHOD(oClass, 141131161, Sc_ChangeRoamingToStayStill);
    xMETA_METHOD(oClass, 141131162, Sc_TeleportToInitPos);
}

xCKmGhostGo::xCKmGhostGo()
    : m_oSettings(*this, xSGoPtrContext::eDefault),
      m_aLightZones{{*this, xSGoPtrContext::eDefault},
                    {*this, xSGoPtrContext::eDefault},
                    {*this, xSGoPtrContext::eDefault},
                    {*this, xSGoPtrContext::eDefault}},
      m_oDarkZone(*this, xSGoPtrContext::eLevel), m_oStartsAttackingHeroSignal(static_cast<xIGoPtrOwner&>(*this)),
      m_oKillsHeroSignal(static_cast<xIGoPtrOwner&>(*this)), m_oStartsDyingSignal(static_cast<xIGoPtrOwner&>(*this))
{
    m_oSettings.ClearTargetName();
    for (xCTGoPtr<xCKmLightZoneGo>& rZone : m_aLightZones)
        rZone.ClearTargetName();
    // The geometry is a member of the ghost, so it is attached as an existing component and not
    // created by the object.
    AddExistingComponent(m_oGeometry, "Geometry"_xs);
}

xCKmGhostGo::~xCKmGhostGo()
{
    // Covers a ghost destroyed without GameStop: the scheduler and the scene's listener list both
    // refer to this object and would call into freed memory.
    if (m_bUpdateRegistered && GetScene())
        xTGhostStep::Leave(GetScene()->GrabScheduler(), *this);
    if (m_pListeningScene)
        if (auto* const pScene = dynamic_cast<xCKmGameScene*>(m_pListeningScene))
            pScene->RemoveHeroChangeListener(xCKmGameScene::xTHeroChangeCall(this, &xCKmGhostGo::_HeroChanged));
    _RemoveAnimGroups();
    _DestroyWaypoints();
}

xCKmGameScene* xCKmGhostGo::_CastKmScene(xCGameScene* scene) const
{
    // The scene is kept beside the result of the cast, so the cached pointer can be matched with
    // the scene it came from. A scene of another class caches null.
    m_pCastScene = scene;
    m_pKmScene = dynamic_cast<xCKmGameScene*>(scene);
    return m_pKmScene;
}

void xCKmGhostGo::GoPtrResolved(xSGoPtrResolvingChangeReason::EType reason, xIGoPtr const& pointer)
{
    xCDynPosRotGo::GoPtrResolved(reason, pointer);
    // The raw targets are cached here and dropped in GoPtrUnresolving, so every change of these
    // two pointers has to pass through this pair of methods.
    if (&pointer == &m_oSettings)
        m_pSettingsTarget = m_oSettings.GetResolved();
    else if (&pointer == &m_oDarkZone)
        m_pDarkZoneTarget = m_oDarkZone.GetResolved();
}

void xCKmGhostGo::GoPtrUnresolving(xSGoPtrResolvingChangeReason::EType reason, xIGoPtr const& pointer)
{
    // The cached target is cleared before the base class reacts, so nothing reached from there can
    // read a target that is going away.
    if (&pointer == &m_oSettings)
        m_pSettingsTarget = nullptr;
    else if (&pointer == &m_oDarkZone)
        m_pDarkZoneTarget = nullptr;
    xCDynPosRotGo::GoPtrUnresolving(reason, pointer);
}

// The order of the reads is the stored format. Saving uses the current minor, so it passes every
// version test; loading stops taking fields where the stored minor ends. A ghost stored with minor
// 4, for example, reads up to the kill signal and keeps the present values of the speeds and all
// later fields. A new field therefore goes at the end, behind a higher minor.
bool xCKmGhostGo::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    bool const bLoading = !bSaving;
    xUInt32 const u =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xCPosRotGo::Serialize(serializer) || !m_rrGeometry.Serialize(serializer, "") ||
        !m_oSettings.Serialize(serializer, "") || !m_oDarkZone.Serialize(serializer, ""))
        return false;
    if (bLoading && u == 0)
    {
        // Minor 0 stored the current state ahead of the initial one. It must be read even if
        // unusable, or the fields behind it would be read from the wrong place.
        int iState = int(m_eCurrentState);
        if (!_xSerializeGhostEnum(serializer, iState, xSKmGhostState::c_uCount))
            return false;
        if (!_xLoadedState(iState, m_eCurrentState))
            xLog(xSLogLevel::Error, c_szTag, "ghost %s: stored state %d is out of range", GetGoName().Sz(), iState);
    }
    if (bLoading && u == 0)
    {
        // Minor 0 had a flag where later minors have a state: true becomes Roaming, false becomes
        // Inactive.
        bool bRoaming = true;
        if (!serializer.Serialize(bRoaming, ""))
            return false;
        m_eInitialState = bRoaming ? xSKmGhostState::Roaming : xSKmGhostState::Inactive;
    }
    else
    {
        int iState = int(m_eInitialState);
        if (!_xSerializeGhostEnum(serializer, iState, xSKmGhostState::c_uCount))
            return false;
        // A bad number does not fail the load; the ghost is kept and roams.
        if (!_xLoadedState(iState, m_eInitialState))
        {
            xLog(xSLogLevel::Error, c_szTag, "ghost %s: initial state %d is out of range, Roaming is used",
                 GetGoName().Sz(), iState);
            m_eInitialState = xSKmGhostState::Roaming;
        }
    }
    auto const signal = [&](xCGameCallSignal& rSignal) {
        if (!rSignal.Serialize(serializer, ""))
            return false;
        // A signal needs its own step after reading, which has no place when saving.
        if (bLoading)
            rSignal.PostLoad();
        return true;
    };
    auto const floats = [&](std::initializer_list<float*> values) {
        for (float* const p : values)
            if (!serializer.Serialize(*p, ""))
                return false;
        return true;
    };
    if (u >= 2 && (!signal(m_oStartsAttackingHeroSignal) || !signal(m_oStartsDyingSignal)))
        return false;
    if (u >= 3)
    {
        int iRoaming = int(m_eInitialRoaming);
        if (!_xSerializeGhostEnum(serializer, iRoaming, xSKmGhostRoaming::c_uCount))
            return false;
        if (iRoaming < 0 || iRoaming >= int(xSKmGhostRoaming::c_uCount))
        {
            xLog(xSLogLevel::Error, c_szTag, "ghost %s: roaming mode %d is out of range, InitPos is used",
                 GetGoName().Sz(), iRoaming);
            // Replaced before the cast below, so the member never holds a mode outside the enum.
            iRoaming = xSKmGhostRoaming::InitPos;
        }
        m_eInitialRoaming = xSKmGhostRoaming::EType(iRoaming);
        if (!floats({&m_fRoamingRotationSpeed, &m_fRoamingHaltDurationMin, &m_fRoamingHaltDurationMax,
                     &m_fAttackRotationSpeed}))
            return false;
    }
    if (u >= 4 && !signal(m_oKillsHeroSignal))
        return false;
    if (u >= 5 && !floats({&m_fRoamingSpeed, &m_fAttackSpeed, &m_fAttackRadius, &m_fKillRadius}))
        return false;
    // Loading into a ghost that already has waypoints would otherwise lose them undeleted. It
    // happens for every minor, so data older than minor 6 leaves the list empty.
    if (bLoading)
        _DestroyWaypoints();
    if (u >= 6)
    {
        if (!xSTSerialize<xCTVector<xCKmGhostWaypoint*>>::Serialize(serializer, m_vpWaypoints, ""))
            return false;
        if (bLoading)
        {
            // Waypoints past 32 are dropped after the load (their bodies are read later).
            bool const bTaken = xTakeLoadedObjects(serializer, m_vpWaypoints);
            // The index moves on only when an entry stays, because Remove shifts the rest down.
            // With [A, null, B], index 1 is removed, B moves to 1 and is adopted next.
            for (unsigned i = 0; i < m_vpWaypoints.GetCount();)
            {
                if (!m_vpWaypoints[i])
                {
                    m_vpWaypoints.Remove(i);
                    continue;
                }
                _AdoptWaypoint(*m_vpWaypoints[i]);
                ++i;
            }
            // Failure is reported only after the loop, so even then the list holds no null entry
            // for the code that walks it without a test.
            if (!bTaken)
                return false;
        }
    }
    if (u >= 7 && !floats({&m_fWaypointRetargetProba}))
        return false;
    if (u >= 8 && !floats({&m_fEscapeRadius}))
        return false;
    if (u >= 9 && !floats({&m_fAttackReacRotationSpeed, &m_fAttackReacRotationAccel, &m_fAttackRotationAccel}))
        return false;
    if (u >= 10 && !floats({&m_fAttackReacDuration}))
        return false;
    if (u >= 11)
        for (xCTGoPtr<xCKmLightZoneGo>& rZone : m_aLightZones)
            if (!rZone.Serialize(serializer, ""))
                return false;
    // Written twice from minor 12; the second read wins.
    if (u >= 12 && !floats({&m_fAttackReacDuration}))
        return false;
    // Data older than minor 13 ends here and counts as complete, leaving the flag as it was.
    return u < 13 || serializer.Serialize(m_bUpdateDuringDetailsCamera, "");
}

void xCKmGhostGo::OnPostLoad(xISerializerPostLoad& postLoad)
{
    xCDynPosRotGo::OnPostLoad(postLoad);
    // The halt choice keeps one weight per waypoint in a table of 32.
    if (m_vpWaypoints.GetCount() > xCKmGhostWaypoint::c_uMaxCount)
        xLog(xSLogLevel::Error, c_szTag, "ghost %s: %u waypoints, only the first %u are kept", GetGoName().Sz(),
             m_vpWaypoints.GetCount(), xCKmGhostWaypoint::c_uMaxCount);
    // The loader still walks the objects it read: the extra ones are freed later.
    while (m_vpWaypoints.GetCount() > xCKmGhostWaypoint::c_uMaxCount)
    {
        // With 35 waypoints the last three move over, from the end, and the first 32 keep their
        // order and indices. Ownership moves along: _FreeDroppedWaypoints deletes them at
        // registration, or _DestroyWaypoints does if that comes first.
        m_vpDroppedWaypoints.AddCopy(m_vpWaypoints[m_vpWaypoints.GetCount() - 1]);
        m_vpWaypoints.RemoveLast();
    }
    for (xCKmGhostWaypoint* const pWaypoint : m_vpWaypoints)
        pWaypoint->SetActualOwner(this);
}

void xCKmGhostGo::BuildShortName(xCTString<char>& name) const
{
    if (xCKmGhostSettingsGo* const pSettings = GetSettings())
        pSettings->BuildShortName(name);
    else
        xCDynPosRotGo::BuildShortName(name);
}

// The ghost turns about the vertical axis only, which is why its rotation can be handled elsewhere
// as a single angle.
xCAxisFreedom xCKmGhostGo::GetRotFreedom() const { return xCAxisFreedom::Y; }

// The ghost's own geometry wins over that of the settings. With neither, the empty reference of
// the ghost is returned, so there is always an object to refer to. The result may belong to the
// settings and should not be held longer than they are.
xCTResourceRef<xCGeometry> const& xCKmGhostGo::GetGeometry() const
{
    if (!m_rrGeometry.IsEmpty())
        return m_rrGeometry;
    if (xCKmGhostSettingsGo* const pSettings = GetSettings())
        return pSettings->m_rrGeometry;
    return m_rrGeometry;
}

// Waypoints.

void xCKmGhostGo::_DestroyWaypoints()
{
    // The list owns its waypoints through plain pointers, so each is deleted before the list is
    // cleared.
    for (xCKmGhostWaypoint* const pWaypoint : m_vpWaypoints)
        delete pWaypoint;
    m_vpWaypoints.Clear();
    _FreeDroppedWaypoints();
}

void xCKmGhostGo::_FreeDroppedWaypoints()
{
    for (xCKmGhostWaypoint* const pWaypoint : m_vpDroppedWaypoints)
        delete pWaypoint;
    m_vpDroppedWaypoints.Clear();
}

void xCKmGhostGo::_AdoptWaypoint(xCKmGhostWaypoint& waypoint)
{
    waypoint.SetActualOwner(this);
    // OnGameRegister resolves the dummies of the waypoints present at that time. One that joins a
    // registered ghost later must be resolved here.
    if (IsRegistered())
        waypoint.m_pDummy._TryToResolve();
}

// Returns false when the list is full, leaving it as it was.
bool xCKmGhostGo::_Ui_AddWaypoint()
{
    if (m_vpWaypoints.GetCount() >= xCKmGhostWaypoint::c_uMaxCount)
        return false;
    auto* const pWaypoint = new xCKmGhostWaypoint();
    m_vpWaypoints.AddCopy(pWaypoint);
    _AdoptWaypoint(*pWaypoint);
    return true;
}

bool xCKmGhostGo::_Ui_RemoveIndexedWaypoint(unsigned index)
{
    if (index >= m_vpWaypoints.GetCount())
        return false;
    xCKmGhostWaypoint* const pWaypoint = m_vpWaypoints[index];
    // Unresolved while the waypoint is still whole and in the list; only then is it taken out and
    // deleted.
    pWaypoint->m_pDummy.Unresolve();
    m_vpWaypoints.Remove(index);
    delete pWaypoint;
    return true;
}

bool xCKmGhostGo::_Ui_CloneIndexedWaypoint(unsigned index)
{
    // The weight table holds 32: a 33rd is refused.
    if (index >= m_vpWaypoints.GetCount() || m_vpWaypoints.GetCount() >= xCKmGhostWaypoint::c_uMaxCount)
        return false;
    auto* const pClone = new xCKmGhostWaypoint(*m_vpWaypoints[index]);
    // The clone goes right behind its source: cloning index 1 of [A, B, C] gives [A, B, clone of
    // B, C], so later waypoints move up by one index.
    m_vpWaypoints.InsertCopy(index + 1, pClone);
    _AdoptWaypoint(*pClone);
    return true;
}

bool xCKmGhostGo::_Ui_CopyIndexedWaypoint(unsigned index, xCTString<char>& text) const
{
    if (index >= m_vpWaypoints.GetCount())
        return false;
    return xISerializable::CopyToString(*m_vpWaypoints[index], text);
}

bool xCKmGhostGo::_Ui_PasteIndexedWaypoint(xCTStr<char> const& text)
{
    if (m_vpWaypoints.GetCount() >= xCKmGhostWaypoint::c_uMaxCount)
        return false;
    xISerializable* pObject = nullptr;
    if (!xISerializable::PasteFromString(text, pObject))
    {
        // A failed paste may have made an object already. Deleting null does nothing, so no test
        // is needed.
        delete pObject;
        return false;
    }
    // The text can describe any serializable class. An object that is not a waypoint is deleted
    // and the list stays unchanged.
    auto* const pWaypoint = dynamic_cast<xCKmGhostWaypoint*>(pObject);
    if (!pWaypoint)
    {
        delete pObject;
        return false;
    }
    m_vpWaypoints.AddCopy(pWaypoint);
    _AdoptWaypoint(*pWaypoint);
    return true;
}

namespace
{
// The value comes as an untyped pointer, so its type must be the ghost class or derive from it
// before the cast. A missing type, missing data or another class gives null.
xCKmGhostGo* _xGhostOf(xCRecSubject const& subject)
{
    xCVariant const& rValue = subject.GetSubjectValue();
    xIMetaType const* const pType = rValue.GetType();
    xIMetaClass const* const pGhostClass = xCTRegisterClass<xCKmGhostGo>::MetaClass();
    bool const bGhost = pType && rValue.GetData() && (pType == pGhostClass || pType->IsKindOf(*pGhostClass));
    return bGhost ? static_cast<xCKmGhostGo*>(rValue.GetData()) : nullptr;
}
} // namespace

// The static forms serve callers that hold only a reflection subject. Each finds the ghost and
// passes on to the member of the same name, returning false when the subject is no ghost.
bool xCKmGhostGo::_Ui_AddWaypoint(xCRecSubject const& subject)
{
    xCKmGhostGo* const pGhost = _xGhostOf(subject);
    return pGhost && pGhost->_Ui_AddWaypoint();
}

bool xCKmGhostGo::_Ui_RemoveIndexedWaypoint(xCRecSubject const& subject, unsigned index)
{
    xCKmGhostGo* const pGhost = _xGhostOf(subject);
    return pGhost && pGhost->_Ui_RemoveIndexedWaypoint(index);
}

bool xCKmGhostGo::_Ui_CloneIndexedWaypoint(xCRecSubject const& subject, unsigned index)
{
    xCKmGhostGo* const pGhost = _xGhostOf(subject);
    return pGhost && pGhost->_Ui_CloneIndexedWaypoint(index);
}

bool xCKmGhostGo::_Ui_CopyIndexedWaypoint(xCRecSubject const& subject, unsigned index, xCTString<char>& text)
{
    xCKmGhostGo const* const pGhost = _xGhostOf(subject);
    return pGhost && pGhost->_Ui_CopyIndexedWaypoint(index, text);
}

bool xCKmGhostGo::_Ui_PasteIndexedWaypoint(xCRecSubject const& subject, xCTStr<char> const& text)
{
    xCKmGhostGo* const pGhost = _xGhostOf(subject);
    return pGhost && pGhost->_Ui_PasteIndexedWaypoint(text);
}

// Life cycle.

void xCKmGhostGo::_PlaceAtInitialPos() { SetPos(GetInitialPos()); }

void xCKmGhostGo::OnGameRegister()
{
    xCDynPosRotGo::OnGameRegister();
    // The loader no longer walks its objects by now, so the waypoints dropped in OnPostLoad can
    // go.
    _FreeDroppedWaypoints();
    // The settings may not be found yet at this point; then OnPostGameRegister brings in mesh and
    // effects.
    if (m_oSettings._TryToResolve())
    {
        _ApplyGeometryToComponent();
        _SyncEffects();
    }
    for (xCTGoPtr<xCKmLightZoneGo>& rZone : m_aLightZones)
        rZone._TryToResolve();
    m_oDarkZone._TryToResolve();
    for (xCKmGhostWaypoint* const pWaypoint : m_vpWaypoints)
        pWaypoint->m_pDummy._TryToResolve();
    _PlaceAtInitialPos();
    // The player keeps its context over a repeated registration, so it is set once.
    if (!m_oPlayer.GetAnimaticSet().IsCinematicContextSet())
        m_oPlayer.SetCinematicContext(GetScene(), GetLevel());
    if (xCGameScene* const pScene = GetScene())
        for (xCGameCallSignal* const pSignal : {&m_oStartsAttackingHeroSignal, &m_oKillsHeroSignal, &m_oStartsDyingSignal})
            pSignal->OnGameRegister(*pScene);
}

void xCKmGhostGo::OnPostGameRegister()
{
    xCDynPosRotGo::OnPostGameRegister();
    // Compared after SceneChanged, so mesh and effects are applied here only if the settings
    // turned up in this step and not a second time.
    bool const bHadSettings = GetSettings() != nullptr;
    m_oSettings.SceneChanged();
    if (!bHadSettings && GetSettings())
    {
        _ApplyGeometryToComponent();
        _SyncEffects();
    }
    for (xCTGoPtr<xCKmLightZoneGo>& rZone : m_aLightZones)
        rZone.SceneChanged();
    m_oDarkZone.SceneChanged();
    for (xCKmGhostWaypoint* const pWaypoint : m_vpWaypoints)
        pWaypoint->m_pDummy.SceneChanged();
    for (xCGameCallSignal* const pSignal : {&m_oStartsAttackingHeroSignal, &m_oKillsHeroSignal, &m_oStartsDyingSignal})
        if (pSignal->IsGameRegistered())
            pSignal->OnPostGameRegister();
}

void xCKmGhostGo::OnGameUnregister()
{
    // Effects are released first, while the ghost is still registered with its scene; the base
    // class comes last.
    _ReleaseEffects();
    for (xCGameCallSignal* const pSignal : {&m_oStartsAttackingHeroSignal, &m_oKillsHeroSignal, &m_oStartsDyingSignal})
        if (pSignal->IsGameRegistered())
            pSignal->OnGameUnregister();
    m_oSettings.Unresolve();
    for (xCTGoPtr<xCKmLightZoneGo>& rZone : m_aLightZones)
        rZone.Unresolve();
    m_oDarkZone.Unresolve();
    for (xCKmGhostWaypoint* const pWaypoint : m_vpWaypoints)
        pWaypoint->m_pDummy.Unresolve();
    xCDynPosRotGo::OnGameUnregister();
}

void xCKmGhostGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCDynPosRotGo::GameCheck(kind, report);
    // The check of a signal is not const, hence the cast. The ghost itself is passed along as the
    // object to report on.
    auto* const pThis = const_cast<xCKmGhostGo*>(this);
    for (xCGameCallSignal* const pSignal :
         {&pThis->m_oStartsAttackingHeroSignal, &pThis->m_oKillsHeroSignal, &pThis->m_oStartsDyingSignal})
        pSignal->GameCheck(kind, report, this);
}

void xCKmGhostGo::GameStart()
{
    xCDynPosRotGo::GameStart();
    m_eCurrentRoaming = m_eInitialRoaming;
    // Target and current angle start equal, so the ghost does not begin by turning.
    _SetTargetAndCurrentAngle(GetInitialRot().ComputeAtXZAngle());
    m_fAttackTriggerAmount = 0.0f;
    m_fReturnJumpEffectTimeLeft = 0.0f;
    m_bAliveEffectOn = m_bMoveEffectOn = false;
    xCKmGameScene* const pScene = _GetKmScene();
    if (pScene)
        m_oStep = pScene->GetGameTime();
    m_pHero = pScene ? pScene->GetHero() : nullptr;
    // Added once and before the test below, so a ghost that ends up Disabled listens too. GameStop
    // or the destructor removes the listener.
    if (pScene && !m_pListeningScene)
    {
        // A hero replaced or gone must not stay behind as a stale pointer.
        pScene->AddHeroChangeListener(xCKmGameScene::xTHeroChangeCall(this, &xCKmGhostGo::_HeroChanged));
        m_pListeningScene = pScene;
    }
    // Without a scene, hero, settings or animated mesh the ghost stays Disabled: it gets no
    // groups, no update step and no place in the scene's list of ghosts.
    if (!pScene || !m_pHero || !GetSettings() || !_HasAnimatedMesh())
    {
        m_eCurrentState = xSKmGhostState::Disabled;
        return;
    }
    _AddAnimGroups();
    m_bUpdateRegistered = xTGhostStep::Join(pScene->GrabScheduler(), *this);
    pScene->RegisterGhost(*this);
    // Comes last, because entering a state may play animations and needs the groups, the hero and
    // the time set above.
    _ChangeState(m_eInitialState);
}

void xCKmGhostGo::GameStop()
{
    m_fAngularSpeed = m_fCurrentAngle = m_fTargetAngle = 0.0f;
    if (xCKmGameScene* const pScene = _GetKmScene())
    {
        if (m_bUpdateRegistered)
        {
            pScene->UnregisterGhost(*this);
            xTGhostStep::Leave(pScene->GrabScheduler(), *this);
        }
        if (m_pListeningScene == pScene)
        {
            pScene->RemoveHeroChangeListener(xCKmGameScene::xTHeroChangeCall(this, &xCKmGhostGo::_HeroChanged));
            m_pListeningScene = nullptr;
        }
    }
    m_bUpdateRegistered = false;
    // Must come before m_pHero is cleared, since the hero owns the list of attackers; without a
    // hero the call does nothing.
    _JoinAttackers(false);
    _RemoveAnimGroups();
    m_pHero = nullptr;
    m_eCurrentState = xSKmGhostState::Disabled;
    for (unsigned i = 0; i < eSoundCount; ++i)
        _StopSound(ESound(i), true);
    xCDynPosRotGo::GameStop();
}

void xCKmGhostGo::_HeroChanged(xIKmSceneHero* former, xIKmSceneHero* hero)
{
    // The ghost leaves the old hero's list while that hero can still be reached. On a change from
    // A to B it leaves A's list here and takes B below, without joining B's list yet.
    if (former && former == m_pHero)
    {
        _JoinAttackers(false);
        m_pHero = nullptr;
    }
    // A ghost that was Disabled at the start has no update step and takes no hero later on.
    if (hero && !m_pHero && m_bUpdateRegistered)
        m_pHero = hero;
}

void xCKmGhostGo::_JoinAttackers(bool join)
{
    if (!m_pHero)
        return;
    xCTKmSceneList<xIKmSceneAttacker>* const pList = m_pHero->GrabAttackers();
    if (!pList)
        return;
    xIKmSceneAttacker& rSelf = *this;
    // Asking the list makes repeated calls harmless: joining twice adds one entry, leaving twice
    // removes one. The hero is told only when the list really changed.
    bool const bIn = pList->Contains(rSelf);
    if (join && !bIn)
        pList->PushFront(rSelf);
    else if (!join && bIn)
        pList->Remove(rSelf);
    else
        return;
    m_pHero->AttackersChanged();
}

// Saved state.

xIMetaType const* xCKmGhostGo::GetGoStateType() const { return xCTRegisterClass<xCKmGhostGoState>::ms_pMetaClass; }

void xCKmGhostGo::SaveGoState(xIGoState& state) const
{
    auto* const pState = dynamic_cast<xCKmGhostGoState*>(&state);
    if (!pState)
        return;
    // Only these five values are saved. Walk, jump, halt and attack progress is not, so
    // LoadGoState sets it back to zero.
    pState->m_bVisible = IsVisible();
    pState->m_eCurrentState = m_eCurrentState;
    pState->m_eCurrentRoaming = m_eCurrentRoaming;
    pState->m_v3Position = GetPos();
    pState->m_qRotation = GetRot();
}

void xCKmGhostGo::LoadGoState(xIGoState const& state)
{
    auto const* const pState = dynamic_cast<xCKmGhostGoState const*>(&state);
    if (!pState)
        return;
    // Progress of the former run would mix with the loaded state, so it is cleared before
    // _ChangeState runs the entry actions.
    m_fRoamingWalkLeft = m_fRoamingJumpLength = m_fAttackWalkLeft = m_fAttackJumpLength = 0.0f;
    m_fAttackTriggerAmount = m_fHaltEndTime = m_fHaltAngle = m_fHaltReachRadius = 0.0f;
    m_bAliveEffectOn = m_bMoveEffectOn = false;
    _StopEffect(eEffectAlive);
    _StopEffect(eEffectMove);
    _ResetContinuousRepelStats();
    SetVisible(pState->m_bVisible);
    SetPos(pState->m_v3Position);
    // Only the turn about the vertical axis is taken from the saved rotation, and target and
    // current angle are set together so the ghost does not swing round after loading.
    _SetTargetAndCurrentAngle(pState->m_qRotation.ComputeAtXZAngle());
    int const iRoaming = int(pState->m_eCurrentRoaming);
    // This marker means that the save gives no usable mode. The ghost then takes its initial one,
    // without an error in the log.
    if (iRoaming == xSKmGhostRoaming::_OldNotSet)
        m_eCurrentRoaming = m_eInitialRoaming;
    else if (iRoaming < 0 || iRoaming > xSKmGhostRoaming::_OldNotSet)
    {
        xLog(xSLogLevel::Error, c_szTag, "ghost %s: saved roaming mode %d is out of range", GetGoName().Sz(), iRoaming);
        m_eCurrentRoaming = m_eInitialRoaming;
    }
    else
        m_eCurrentRoaming = pState->m_eCurrentRoaming;
    // Without settings no other state can be entered, whatever the save says; the test avoids
    // entering Disabled twice.
    if (!GetSettings())
    {
        if (m_eCurrentState != xSKmGhostState::Disabled)
            _ChangeState(xSKmGhostState::Disabled);
        return;
    }
    // The initial state is the fallback. NoState uses it silently, while any other number outside
    // the range uses it with an error in the log.
    xSKmGhostState::EType eState = m_eInitialState;
    int const iState = int(pState->m_eCurrentState);
    if (iState >= 0 && iState < int(xSKmGhostState::c_uCount))
        eState = xSKmGhostState::EType(iState);
    else if (iState != xSKmGhostState::NoState)
        xLog(xSLogLevel::Error, c_szTag, "ghost %s: saved state %d is out of range", GetGoName().Sz(), iState);
    // The level logic's own state came back with the save: the entry
    // actions run, their signals do not fire again.
    m_bLoadingState = true;
    _ChangeState(eState);
    m_bLoadingState = false;
}

void xCKmGhostGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM ghost state"_xs).Version(1, c_uCurrentMinor);
    xMETA_ATTRIBUTE(oClass, 4712, m_bVisible);
    xMETA_ATTRIBUTE(oClass, 4713, m_eCurrentState);
    xMETA_ATTRIBUTE(oClass, 4714, m_eCurrentRoaming);
    xMETA_ATTRIBUTE(oClass, 131521452, m_v3Position);
    xMETA_ATTRIBUTE(oClass, 131521461, m_qRotation);
}

bool xCKmGhostGoState::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    xUInt32 const u =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xIGoState::Serialize(serializer) || !serializer.Serialize(m_bVisible, ""))
        return false;
    // A save of minor 0 ends after the visibility and keeps the defaults of the other members.
    // Minor 1 adds the state, 2 the position and rotation, and 4 the roaming mode, so a minor 3
    // save has no mode.
    if (u >= 1)
    {
        int iState = int(m_eCurrentState);
        // The "no state" marker is stored as the value after the last state.
        if (!_xSerializeGhostEnum(serializer, iState, xSKmGhostState::c_uCount + 1))
            return false;
        if (iState < 0 || iState > int(xSKmGhostState::NoState))
        {
            // Saves are outside input: the ghost enters its initial state.
            xLog(xSLogLevel::Error, c_szTag, "ghost state: saved state %d is out of range", iState);
            iState = xSKmGhostState::NoState;
        }
        m_eCurrentState = xSKmGhostState::EType(iState);
    }
    if (u >= 2 && (!m_v3Position.Serialize(serializer, "") || !m_qRotation.Serialize(serializer, "")))
        return false;
    if (u >= 4)
    {
        int iRoaming = int(m_eCurrentRoaming);
        if (!_xSerializeGhostEnum(serializer, iRoaming, xSKmGhostRoaming::c_uCount))
            return false;
        if (iRoaming < 0 || iRoaming >= int(xSKmGhostRoaming::c_uCount))
        {
            xLog(xSLogLevel::Error, c_szTag, "ghost state: saved roaming mode %d is out of range", iRoaming);
            // Turned into the marker that LoadGoState replaces with the ghost's initial mode; this
            // class does not know that mode itself.
            iRoaming = xSKmGhostRoaming::_OldNotSet;
        }
        m_eCurrentRoaming = xSKmGhostRoaming::EType(iRoaming);
    }
    return true;
}
