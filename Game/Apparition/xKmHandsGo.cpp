// The grabbing hands: settings, the object and its state machine, the
// presence fade and the saved state.
#include "Game/Apparition/xKmHandsGo.h"

#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Lights/xBaseLightGo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameAtomArrayScheduleStep.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Render/Text/xFont.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Scene/x3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Shading/xGfxId.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Scene/xKmGameScene.h"

#include <cmath>

// Runs a light-sensitive hazard as a state machine fed by three radii and a timer. Registration
// resolves the settings and applies their mesh, materials and particles; GameStart lends the
// animation groups to the player and joins the scheduler. From then on each scheduled call goes
// through _InternalUpdate, which picks the state, poses the mesh, advances the presence and
// finally drives the emitter from it. _ChangeState sets the animation and the presence target in
// one place, so that both follow the state. GameStop and OnGameUnregister undo the two set-up
// stages in that order.
xREGISTER_CLASS(xCKmHandsGo);
xREGISTER_CLASS(xCKmHandsGoState);
xREGISTER_CLASS(xCKmHandsSettingsGo);
xREGISTER_CLASS(xCTGoPtr<xCKmHandsSettingsGo>);

namespace
{
char const* const c_szTag = "xKmHands";
// GetLoadedMaterial returns a reference, so an out-of-range slot needs a null handle that outlives
// the call; a temporary would dangle.
xCTResourcePtr<xCMaterial> const s_pNoMaterial;

using xTStep = xCTGameAtomArrayScheduleStep<xCKmHandsGo, &xCKmHandsGo::_GameUpdate, xCKmHandsGo::c_iStepPriority,
                                            xKmClassId("xCKmHandsGo"), false>;
} // namespace

char const* xSKmHandsState::GetLabel(unsigned value)
{
    // One label per state below NotStarted, in the order of EType. NotStarted is 5, the number of
    // labels: state 4 gives "Hiding", 5 or more gives "None". A state added before NotStarted
    // needs its label at the same place here, or the lookup reads past the table.
    static char const* const s_aszLabels[] = {"Hidden", "Showing", "Searching", "Striking", "Hiding"};
    return value < NotStarted ? s_aszLabels[value] : "None";
}

// ---------------------------------------------------------------------------
// Settings.

void xCKmHandsSettingsGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM Hands settings"_xs).Version(1, 0);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
}

xCKmHandsSettingsGo::xCKmHandsSettingsGo()
{
    m_rrGeometry = xCResourceRef("Graphs"_xs, "Character/DarkZones/Rosalind/Rosalind.FBX"_xs, nullptr);
}

xCKmHandsSettingsGo::~xCKmHandsSettingsGo() = default;

// Names the settings after the mesh file without its last extension, or as the base class does
// while no mesh is referenced. The hands borrow this name when their settings are resolved.
void xCKmHandsSettingsGo::BuildShortName(xCTString<char>& name) const
{
    if (m_rrGeometry.IsEmpty())
    {
        xIImmaterialGo::BuildShortName(name);
        return;
    }
    xCTStr<char> const sFile = m_rrGeometry.GetFileName();
    unsigned uLength = sFile.GetLength();
    // Counts down from the end, so the last dot decides: "hands.fbx" stops at index 5 and gives
    // "hands", "a.b.fbx" gives "a.b". Testing i before the decrement ends the loop at once for an
    // empty name, although the index is unsigned. Without a dot the whole name stays.
    for (unsigned i = uLength; i-- > 0;)
        if (sFile.Sz()[i] == '.')
        {
            uLength = i;
            break;
        }
    name.AddStr(xCTStr<char>(sFile.Sz(), uLength));
}

xCTResourcePtr<xCMaterial> const& xCKmHandsSettingsGo::GetLoadedMaterial(unsigned slot) const
{
    return slot < c_uSlotCount ? m_apMaterials[slot] : s_pNoMaterial;
}

void xCKmHandsSettingsGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    for (xCAnimaticsGroup& rGroup : m_aoAnims)
        rGroup.Load(xCRscRequest::Default);
    // Requests the overrides that are set; a slot with an empty reference keeps its null handle.
    for (unsigned i = 0; i < c_uSlotCount; ++i)
        if (!m_arrMaterials[i].IsEmpty())
            m_apMaterials[i] = xCMaterial::Request(m_arrMaterials[i], xCRscRequest::Default);
}

// Gives up what OnGameRegister took and ends with the base class, which registering began with.
void xCKmHandsSettingsGo::OnGameUnregister()
{
    for (xCAnimaticsGroup& rGroup : m_aoAnims)
        rGroup.Unload();
    for (xCTResourcePtr<xCMaterial>& rMaterial : m_apMaterials)
        rMaterial.Release();
    xIImmaterialGo::OnGameUnregister();
}

// One chain serves reading and writing, so both share the same order. The && stops at the first
// failure, and the materials follow only when everything before them succeeded. Moving a field
// here changes the stored form.
bool xCKmHandsSettingsGo::Serialize(xISerializer& serializer)
{
    // The floats in the file's order, which is not the members' order.
    bool const bRead =
        xIImmaterialGo::Serialize(serializer) && m_rrGeometry.Serialize(serializer, "") &&
        xSTSerialize<xCAnimaticsGroup[xSKmHandsAnim::Count]>::Serialize(serializer, m_aoAnims, "") &&
        serializer.Serialize(static_cast<xISerializable&>(m_oParticles), "") &&
        serializer.Serialize(m_fTransitionTime, "") && serializer.Serialize(m_fAppearRadius, "") &&
        serializer.Serialize(m_fSearchRadius, "") && serializer.Serialize(m_fStrikeRadius, "") &&
        serializer.Serialize(m_fStrikeTime, "") && serializer.Serialize(m_fMeshScale, "");
    bool bMaterials = bRead;
    for (unsigned i = 0; bMaterials && i < c_uSlotCount; ++i)
        bMaterials = m_arrMaterials[i].Serialize(serializer, "");
    if (!bMaterials)
        xLog(xSLogLevel::Error, c_szTag, "hands settings %s: a field could not be %s", GetGoName().Sz(),
             serializer.IsSaving() ? "written" : "read");
    return bMaterials;
}

// ---------------------------------------------------------------------------
// The hands.

void xCKmHandsGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM Hands"_xs).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 145644586u, m_pSettings);
    xMETA_ATTRIBUTE(oClass, 145725375u, m_pActivatingLight);
    auto& rAppear = xMETA_ATTRIBUTE(oClass, 142256996u, m_fMeshAppearTime);
    rAppear.SetUnit(xCUnit::S);
    // Serialize reads the number without this limit, so GameStart still has to cope with 0 or
    // less.
    rAppear.SetMin(0.1f);
    xMETA_METHOD(oClass, 145644575u, Sc_ForceVisibleOn);
    xMETA_METHOD(oClass, 145644576u, Sc_ForceVisibleOff);
}

xCKmHandsGo::xCKmHandsGo()
{
    m_pSettings._SetOwner(this);
    m_pActivatingLight._SetOwner(this);
    AddExistingComponent(m_oGeometry, "Geometry"_xs);
}

xCKmHandsGo::~xCKmHandsGo()
{
    // Still attached, its node belongs to a scene graph that may be gone.
    if (!m_pEmitterNode)
        delete m_pEmitter;
}

void xCKmHandsGo::BuildShortName(xCTString<char>& name) const
{
    if (xCKmHandsSettingsGo const* const pSettings = GetSettings())
        pSettings->BuildShortName(name);
    else
        xCDynPosRotGo::BuildShortName(name);
}

void xCKmHandsGo::GetWorldOBox(xCOBox3& box) const { m_oGeometry.GetWorldOBox(box); }

void xCKmHandsGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCDynPosRotGo::DebugDraw(renderer, info);
    xCKmHandsSettingsGo const* const pSettings = GetSettings();
    if (!IsVisible() || !pSettings)
        return;
    // The circles lie 0.25 above the position and the label another 1.5 higher, 1.75 in all.
    xCVec3 const v3At = GetPos() + xCVec3(0.0f, 0.25f, 0.0f);
    renderer.DrawCircleXZ(v3At, pSettings->m_fAppearRadius, xCImDrawOpt(xColors::Orange));
    renderer.DrawCircleXZ(v3At, pSettings->m_fSearchRadius, xCImDrawOpt(xColors::DarkGreen));
    renderer.DrawCircleXZ(v3At, pSettings->m_fStrikeRadius, xCImDrawOpt(xColors::Red));
    if (IsStarted())
        renderer.DrawFacing3dText(xCTStr<char>(GetCurrentStateLabel()), xCTResourcePtr<xCFont>(),
                                  v3At + xCVec3(0.0f, 1.5f, 0.0f), 0.0f, xColors::Cyan);
}

// The mesh component keeps a transform of its own. This setter and the three below pass the new
// value on to it; changing the base class alone would leave the mesh behind.
void xCKmHandsGo::SetPos(xCVec3 const& pos)
{
    xCDynPosRotGo::SetPos(pos);
    m_oGeometry.SetTranslation(pos);
}

void xCKmHandsGo::SetRot(xCQuaternion const& rot)
{
    xCDynPosRotGo::SetRot(rot);
    m_oGeometry.SetRotation(rot);
}

void xCKmHandsGo::SetInitialPos(xCVec3 const& pos)
{
    xCDynPosRotGo::SetInitialPos(pos);
    m_oGeometry.SetTranslation(pos);
}

void xCKmHandsGo::SetInitialRot(xCQuaternion const& rot)
{
    xCDynPosRotGo::SetInitialRot(rot);
    m_oGeometry.SetRotation(rot);
}

// Either source is enough. The script flag wins without a look at the light, and an unresolved
// light counts the same as one that is off. The hero plays no part here; _InternalUpdate tests him
// separately.
bool xCKmHandsGo::IsActivated()
{
    if (m_bScriptForceVisible)
        return true;
    xCBaseLightGo* const pLight = m_pActivatingLight.GetResolved();
    return pLight && pLight->IsVisible();
}

bool xCKmHandsGo::IsHeroWithin(xCVec3 const& hero, float radius) const
{
    xCVec3 const vPos = GetPos();
    float const dx = hero.m_fX - vPos.m_fX;
    float const dz = hero.m_fZ - vPos.m_fZ;
    // The two axis tests drop distant heroes early and also reject a negative radius, whose square
    // would be positive. The limit itself counts as inside. With a radius of 1.5, offsets of 1 and
    // 1 give 2 <= 2.25 and pass; 1.2 and 1.2 pass both axis tests but give 2.88 and fail.
    return std::fabs(dx) <= radius && std::fabs(dz) <= radius && dx * dx + dz * dz <= radius * radius;
}

xCKmHeroGo* xCKmHandsGo::_GetHero() const
{
    // A dynamic_cast of a null pointer gives null, so a missing scene, a scene of another type and
    // a missing hero all end as null.
    xCKmGameScene const* const pScene = dynamic_cast<xCKmGameScene const*>(GetScene());
    return pScene ? dynamic_cast<xCKmHeroGo*>(pScene->GetHero()) : nullptr;
}

// Settings, mesh and materials.

void xCKmHandsGo::_ApplyGeometryToComponent()
{
    xCKmHandsSettingsGo const* const pSettings = GetSettings();
    if (!pSettings)
        return;
    // The reference and the scale are changed while the component is out of registration, and it
    // goes back in only if it was in before.
    bool const bRegistered = m_oGeometry.IsRegistered();
    if (bRegistered)
        m_oGeometry.OnGameUnregister();
    m_oGeometry.SetGeometryRef(pSettings->m_rrGeometry);
    m_oGeometry.SetScale(xCVec3(pSettings->m_fMeshScale, pSettings->m_fMeshScale, pSettings->m_fMeshScale));
    if (bRegistered)
        m_oGeometry.OnGameRegister();
    // Fetched after the registration, because an earlier pointer may belong to the mesh just
    // replaced. The blend node gets the skeleton of this same object, so that the poses written in
    // _UpdateAndComputePose fit it.
    m_pAnimObject = m_oGeometry.GetAnimObject();
    if (m_pAnimObject)
        m_oPlayer.GrabAnimBlendNode().SetSkeleton(m_pAnimObject->GetSkeleton());
}

void xCKmHandsGo::_ApplyOverrideToMaterial()
{
    // Needs the animated object, hence the call after _ApplyGeometryToComponent.
    xCKmHandsSettingsGo* const pSettings = m_pSettings.GetResolved();
    if (!pSettings || !m_pAnimObject)
        return;
    // Fills all the component's slots. Those past the settings' four get an empty reference, and
    // an override removed from the settings is cleared the same way.
    for (unsigned i = 0; i < xCGoCptGeometry::c_uSlots; ++i)
        m_arrMaterialSlots[i] =
            i < xCKmHandsSettingsGo::c_uSlotCount ? pSettings->m_arrMaterials[i] : xCTResourceRef<xCMaterial>();
    m_oGeometry.SetExternalMaterialOverrides(m_arrMaterialSlots, xCGoCptGeometry::c_uSlots);
    for (unsigned i = 0; i < xCKmHandsSettingsGo::c_uSlotCount; ++i)
    {
        // Remembers which slots have an override, since _UpdateMeshVisibility writes u_presence to
        // just these. Writing the current value here as well lets a mesh exchanged in mid-fade
        // start at the right presence.
        m_abPresenceSlots[i] = !pSettings->m_arrMaterials[i].IsEmpty();
        if (m_abPresenceSlots[i])
            m_oGeometry.OverrideShaderParam(i, xCGfxId("u_presence"), m_oPresence.m_fCurrent);
    }
}

void xCKmHandsGo::_ApplySettings()
{
    // Returning before the flag is set lets OnPostGameRegister try again once the settings
    // resolve.
    if (!GetSettings())
        return;
    _ApplyGeometryToComponent();
    _ApplyOverrideToMaterial();
    _AttachEmitter();
    m_bSettingsApplied = true;
}

// The particle effect streamed while the hands are present.

void xCKmHandsGo::_AttachEmitter()
{
    xCKmHandsSettingsGo const* const pSettings = GetSettings();
    xCGameScene* const pScene = GetScene();
    if (!m_pEmitter || !pSettings || !pScene)
        return;
    // May run again for the same emitter: the effect is matched to the settings each time, while
    // attaching happens once, guarded by m_pEmitterNode.
    pSettings->m_oParticles.SynchronizeRuntimePool(m_pEmitter->GrabEffect());
    // Emission waits until _UpdateEffect sees a presence above 0.
    m_pEmitter->SetAllowAutoEmit(false);
    m_pEmitter->m_pScene = pScene;
    if (!m_pEmitterNode)
    {
        // The emitter hangs on the root node and not on the mesh, so _UpdateEffect has to carry
        // the placement over.
        m_pEmitterNode = &pScene->GrabSceneGraph().GrabRootNode();
        m_pEmitterNode->AttachObject(*m_pEmitter);
    }
}

// Detaching comes before the delete, so that the scene graph is not left with a freed object. Both
// pointers end as null, which makes a second call return at once and leaves the destructor nothing
// to free.
void xCKmHandsGo::_DestroyEmitter()
{
    if (!m_pEmitter)
        return;
    if (m_pEmitterNode)
        m_pEmitterNode->DetachObject(*m_pEmitter);
    m_pEmitterNode = nullptr;
    delete m_pEmitter;
    m_pEmitter = nullptr;
}

void xCKmHandsGo::_UpdateEffect()
{
    if (!m_pEmitter)
        return;
    bool const bPresent = m_oPresence.m_fCurrent > 0.0f;
    m_pEmitter->SetAllowAutoEmit(bPresent);
    if (!bPresent)
        return;
    xCMatrix4 oAt;
    if (xI3dGraphNode const* const pNode = m_pAnimObject ? m_pAnimObject->GetNode() : nullptr)
    {
        // Hands on the mesh node's orientation and translation rather than its whole matrix.
        // Without a node the initial placement stands in.
        xCMatrix4 const& rNode = pNode->GetWorldMatrix();
        xCQuaternion qNode;
        qNode.SetFromMatrix(rNode);
        oAt.SetOrientation(qNode);
        oAt.SetTranslation(rNode.GetTranslation());
    }
    else
    {
        oAt.SetOrientation(GetInitialRot());
        oAt.SetTranslation(GetInitialPos());
    }
    m_pEmitter->GrabEffect().SetTransform(oAt);
}

// Life cycle.

void xCKmHandsGo::OnGameRegister()
{
    // The settings are resolved first so that the mesh reference and scale are in place when the
    // base class registers. The emitter has to exist before _ApplySettings, because _AttachEmitter
    // returns without one.
    m_pSettings._TryToResolve();
    if (xCKmHandsSettingsGo const* const pSettings = GetSettings())
    {
        m_oGeometry.SetGeometryRef(pSettings->m_rrGeometry);
            m_oGeometry.SetScale(xCVec3(pSettings->m_fMeshScale, pSettings->m_fMeshScale, pSettings->m_fMeshScale));
    }
    xCDynPosRotGo::OnGameRegister();
    if (!m_pEmitter)
        m_pEmitter = new xCParticlesEmitter3dObject();
    _ApplySettings();
    if (!m_oPlayer.GrabAnimaticSet().IsCinematicContextSet())
        m_oPlayer.SetCinematicContext(GetScene(), GetLevel());
    for (xCExternalAnimaticsGroup& rGroup : m_aoAnims)
        rGroup.Load(xCRscRequest::Default);
}

void xCKmHandsGo::OnPostGameRegister()
{
    xCDynPosRotGo::OnPostGameRegister();
    // A second chance for settings that did not resolve in OnGameRegister; m_bSettingsApplied
    // keeps settings already applied from being applied twice.
    m_pSettings.SceneChanged();
    if (!m_bSettingsApplied && m_pSettings.Get())
        _ApplySettings();
    m_pActivatingLight.SceneChanged();
}

void xCKmHandsGo::OnGameUnregister()
{
    m_pSettings.Unresolve();
    m_pAnimObject = nullptr;
    // Cleared so that OnPostGameRegister of the next registration can again tell whether the
    // settings were applied.
    m_bSettingsApplied = false;
    for (xCExternalAnimaticsGroup& rGroup : m_aoAnims)
        rGroup.Unload();
    _DestroyEmitter();
    xCDynPosRotGo::OnGameUnregister();
}

// The presence runs between 0 and 1, so its speed is the inverse of the appear time: 2 seconds
// give 0.5 per second, for hiding as well as for showing. Without settings or an animated object
// the start still sets a state, but lends no animations and schedules no update.
void xCKmHandsGo::GameStart()
{
    xCDynPosRotGo::GameStart();
    // An appear time of 0 or less jumps to the target.
    m_oPresence.m_fSpeed = m_fMeshAppearTime > 0.0f ? 1.0f / m_fMeshAppearTime : 3.4028235e38f;
    xCKmHandsSettingsGo* const pSettings = GetSettings();
    m_pAnimObject = m_oGeometry.GetAnimObject();
    if (pSettings && m_pAnimObject)
    {
        for (unsigned i = 0; i < xSKmHandsAnim::Count; ++i)
        {
            // The alternates are copied into groups of this object, so the settings' own groups
            // are not the ones handed to the player.
            m_aoAnims[i].CopyAlternates(pSettings->m_aoAnims[i], xCRscRequest::Default);
            m_oPlayer.AddExternalAnimaticGroup(m_aoAnims[i]);
        }
        m_bAnimsLent = true;
        // Keeps the result of Join, so that GameStop leaves the scheduler only if it was joined.
        if (GetScene() && !m_bUpdateRegistered)
            m_bUpdateRegistered = xTStep::Join(GetScene()->GrabScheduler(), *this);
    }
    m_pActivatingLight._TryToResolve();
    m_fStateTime = 0.0f;
    // Hands visible from the start skip Showing: they are fully present and already searching. The
    // first update applies the usual Searching rules, so unless they are activated or a lit hero
    // is within the search radius they go on to Hiding.
    if (IsVisibleOnStart())
    {
        m_oPresence.m_fCurrent = 1.0f;
        m_eState = xSKmHandsState::Hidden;
        if (pSettings)
        {
            _Blend(xSKmHandsAnim::Search, xCAnimPlayParam::Loop);
            m_oPresence.m_fTarget = 1.0f;
            m_eState = xSKmHandsState::Searching;
        }
    }
    else
    {
        m_oPresence.m_fCurrent = 0.0f;
        m_eState = xSKmHandsState::Hidden;
    }
}

void xCKmHandsGo::GameStop()
{
    if (m_bAnimsLent)
    {
        for (xCExternalAnimaticsGroup& rGroup : m_aoAnims)
        {
            // The player gives the group back before its alternates are cleared, so it does not
            // hold a group that has lost its content.
            if (rGroup.m_iId != -1)
                m_oPlayer.RemoveExternalAnimaticGroup(rGroup);
            rGroup._ClearAlternates();
        }
        m_bAnimsLent = false;
    }
    if (m_bUpdateRegistered && GetScene())
        xTStep::Leave(GetScene()->GrabScheduler(), *this);
    m_bUpdateRegistered = false;
    m_pActivatingLight.Unresolve();
    m_pAnimObject = nullptr;
    m_eState = xSKmHandsState::NotStarted;
    xCDynPosRotGo::GameStop();
}

void xCKmHandsGo::UiResetObjectToInitState()
{
    xCDynPosRotGo::UiResetObjectToInitState();
    m_oPlayer.ClearCurrentAnimaticsGroup();
    m_oPlayer.Update(xSTime());
}

// State machine.

void xCKmHandsGo::_Blend(unsigned anim, xCAnimPlayParam const& params)
{
    // An id of -1 is taken as a group the player does not hold: the state change then goes through
    // without a blend. The index is not checked here, so callers must pass a value below Count.
    if (m_aoAnims[anim].m_iId != -1)
        m_oPlayer.BlendExternalAnimaticGroup(m_aoAnims[anim], params);
}

// Every entry restarts the timer, even into the state already held. Without settings nothing
// changes, m_eState included. The presence only gets its target here; _UpdateMeshVisibility moves
// it there over the following updates.
void xCKmHandsGo::_ChangeState(unsigned state)
{
    if (!GetSettings())
        return;
    switch (state)
    {
    case xSKmHandsState::Showing:
        _Blend(xSKmHandsAnim::Appear, xCAnimPlayParam::Default);
        m_oPresence.m_fTarget = 1.0f;
        break;
    case xSKmHandsState::Searching:
        _Blend(xSKmHandsAnim::Search, xCAnimPlayParam::Loop);
        m_oPresence.m_fTarget = 1.0f;
        break;
    case xSKmHandsState::Striking:
        _Blend(xSKmHandsAnim::Strike, xCAnimPlayParam::Loop);
        m_oPresence.m_fTarget = 1.0f;
        break;
    case xSKmHandsState::Hiding:
        _Blend(xSKmHandsAnim::Disappear, xCAnimPlayParam::Default);
        m_oPresence.m_fTarget = 0.0f;
        break;
    default:
        // _UpdateMeshVisibility sets the visibility again from the presence, so a fade still above
        // 0 keeps the mesh in view after Hidden is reached.
        m_oGeometry.SetVisible(false);
        m_oPresence.m_fTarget = 0.0f;
        break;
    }
    m_fStateTime = 0.0f;
    m_eState = state;
}

void xCKmHandsGo::_InternalUpdate(xSTime const& time)
{
    xCKmHandsSettingsGo const* const pSettings = GetSettings();
    if (!pSettings)
        return;
    // Counts from the last _ChangeState, so the limits below apply to one stay in a state. It
    // advances before the tests, so the current step is included.
    m_fStateTime += time.m_fDelta;
    // Without a hero nothing draws the hands out: they stay as they are.
    xCKmHeroGo const* const pHero = _GetHero();
    // With no hero both bLit and near are false, and only IsActivated can bring the hands out or
    // keep them searching.
    bool const bLit = pHero && pHero->HasHandLightActive();
    xCVec3 const vHero = pHero ? pHero->m_v3SmoothPos : xCVec3::Null;
    auto const near = [&](float radius) { return pHero && IsHeroWithin(vHero, radius); };
    switch (m_eState)
    {
    case xSKmHandsState::Showing:
        // The distance is not tested while the hands rise: a hero who walks off with his light
        // burning does not stop them. Losing the light does, unless they are activated.
        if (m_fStateTime > pSettings->m_fTransitionTime)
            _ChangeState(xSKmHandsState::Searching);
        else if (!IsActivated() && !bLit)
            _ChangeState(xSKmHandsState::Hiding);
        break;
    case xSKmHandsState::Searching:
        // Striking is tested before activation, so hands held out by a script or a light can still
        // strike. The default search radius of 5 exceeds the appear radius of 3: a lit hero at a
        // distance of 4 does not draw hidden hands out, but keeps searching ones from hiding.
        if (bLit && near(pSettings->m_fStrikeRadius))
            _ChangeState(xSKmHandsState::Striking);
        else if (IsActivated())
            break;
        else if (!bLit)
            _ChangeState(xSKmHandsState::Hiding);
        else if (!near(pSettings->m_fSearchRadius))
            _ChangeState(xSKmHandsState::Hiding);
        break;
    case xSKmHandsState::Striking:
        // The strike must last. With the default of 1 second, a hero who steps away or loses his
        // light after 0.8 seconds sends the hands back to Searching, and the next strike counts
        // from 0. The time is tested first, so leaving in the very step that passes the limit
        // comes too late.
        if (m_fStateTime > pSettings->m_fStrikeTime)
        {
            if (xCKmGameScene* const pScene = dynamic_cast<xCKmGameScene*>(GetScene()))
                pScene->KillHero(xSKmDeathCause::eHands, GetGoName().Sz());
            _ChangeState(xSKmHandsState::Searching);
        }
        else if (!bLit || !near(pSettings->m_fStrikeRadius))
            _ChangeState(xSKmHandsState::Searching);
        break;
    case xSKmHandsState::Hiding:
        // Hiding runs its full time; the hero and the activation are looked at again from Hidden.
        if (m_fStateTime > pSettings->m_fTransitionTime)
            _ChangeState(xSKmHandsState::Hidden);
        break;
    default:
        // The hero needs both his light and the appear radius to draw the hands out; activation
        // needs neither.
        if ((bLit && near(pSettings->m_fAppearRadius)) || IsActivated())
            _ChangeState(xSKmHandsState::Showing);
        break;
    }
    // The order matters: _UpdateEffect reads the presence that _UpdateMeshVisibility has just
    // advanced, so emission starts and stops in the same update as the mesh.
    _UpdateAndComputePose(time);
    _UpdateMeshVisibility();
    _UpdateEffect();
}

void xCKmHandsGo::_UpdateAndComputePose(xSTime const& time)
{
    xCMatrix4 oContext;
    oContext.SetTranslation(GetPos());
    m_oPlayer.UpdateCinematicContext(oContext);
    m_oPlayer.Update(time);
    // The player has already advanced, so the animation keeps its time even when there is no
    // object or pose to write to.
    if (!m_pAnimObject || m_oPlayer.GetBlendNode().m_oNode.GetSkeleton().IsNull())
        return;
    xCLocalAnimPose const& rPose = m_oPlayer.GetBlendNode().m_oNode.GetOutputPose();
    if (rPose.IsEmpty())
        return;
    rPose.ComputeWorldPose(m_oWorldPose, m_pAnimObject->GetSkeleton());
    m_pAnimObject->UpdateManualWorldPose(m_oWorldPose);
}

void xCKmHandsGo::_UpdateMeshVisibility()
{
    xCGameScene const* const pScene = GetScene();
    // Before the scene starts no fade is running, so the object's own visibility decides.
    if (!pScene || !pScene->IsStarted())
    {
        m_oGeometry.SetVisible(IsVisible());
        return;
    }
    float const fDelta = pScene->GetGameTime().m_fDelta;
    // A step of 0 leaves the fade where it is.
    if (fDelta > 0.0f)
        m_oPresence.UpdateCurrentValue(fDelta);
    for (unsigned i = 0; i < xCKmHandsSettingsGo::c_uSlotCount; ++i)
        if (m_abPresenceSlots[i])
            m_oGeometry.OverrideShaderParam(i, xCGfxId("u_presence"), m_oPresence.m_fCurrent);
    // Slots without an override get no u_presence from here, so their parts stay until the
    // presence reaches 0 and then go with the whole mesh.
    m_oGeometry.SetVisible(m_oPresence.m_fCurrent > 0.0f);
}

// Saved state.

xIMetaType const* xCKmHandsGo::GetGoStateType() const { return xCTRegisterClass<xCKmHandsGoState>::MetaClass(); }

// The timer, the presence and the particles are not kept; LoadGoState sets them anew.
void xCKmHandsGo::SaveGoState(xIGoState& state) const
{
    if (auto* const pState = dynamic_cast<xCKmHandsGoState*>(&state))
    {
        pState->m_bScriptForceVisible = m_bScriptForceVisible;
        pState->m_eState = m_eState;
    }
}

void xCKmHandsGo::LoadGoState(xIGoState const& state)
{
    auto const* const pState = dynamic_cast<xCKmHandsGoState const*>(&state);
    if (!pState)
        return;
    m_bScriptForceVisible = pState->m_bScriptForceVisible;
    // Resets the timer and sets the target, after which the presence snaps to 0 or 1. A state
    // saved halfway through Hiding therefore fades again from 1, and one saved in Showing is fully
    // present at once.
    _ChangeState(pState->m_eState);
    m_oPresence.m_fCurrent = pState->m_eState != xSKmHandsState::Hidden ? 1.0f : 0.0f;
    // Particles from before the load are dropped, then one update brings pose, visibility and
    // emitter in line without waiting for the scheduler.
    if (m_pEmitter)
        m_pEmitter->ClearParticles();
    _InternalUpdate(GetScene() ? GetScene()->GetGameTime() : xSTime());
}

void xCKmHandsGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM Hands state"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 145651368u, m_bScriptForceVisible);
}

bool xCKmHandsGoState::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer) || !serializer.Serialize(m_bScriptForceVisible, "") ||
        !serializer.Serialize(m_eState, ""))
        return false;
    // Checked on reading alone. Hiding is 4, so a 5, saved by hands that had not started, becomes
    // Hidden just as a larger unknown number does.
    if (!serializer.IsSaving() && m_eState > xSKmHandsState::Hiding)
    {
        xLog(xSLogLevel::Warn, c_szTag, "hands state %u is not known, hidden is kept", m_eState);
        m_eState = xSKmHandsState::Hidden;
    }
    return true;
}

// Stored form.

bool xCKmHandsGo::Serialize(xISerializer& serializer)
{
    if (_SerializeFields(serializer))
        return true;
    xLog(xSLogLevel::Error, c_szTag, "hands %s: a field could not be %s", GetGoName().Sz(),
         serializer.IsSaving() ? "written" : "read");
    return false;
}

bool xCKmHandsGo::_SerializeFields(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // Saving uses the version being written, reading the one stored with the data.
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xCPosRotGo::Serialize(serializer) || !m_pSettings.Serialize(serializer, "") ||
        !serializer.Serialize(m_fMeshAppearTime, ""))
        return false;
    // Data of minor version 0 ends before the activating light: it is accepted, and the pointer
    // keeps the value it had. A field added after this one needs a higher c_uCurrentMinor and a
    // test of its own.
    return uMinor < 1 || m_pActivatingLight.Serialize(serializer, "");
}
