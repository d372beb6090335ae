// The grabbing hands: a hazard of the dark levels that lurks unseen, rises
// when the hero comes near with a burning match (or when forced by a script
// or a light), searches while the light stays close, strikes closer still
// and kills the hero when the strike lasts. They fade through the
// "u_presence" shader parameter of their material overrides.
#pragma once

#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Animation/Animatics/xAnimaticsPlayer.h"
#include "Common/Animation/Skeletal/xAnimPose.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Effects/Effect/x3dParticleEffectSetting.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Graphics/xGoCptGeometry.h"
#include "Common/Game/Objects/xDynPosRotGo.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Math/Curves/xSmooth.h"
#include "Game/App/xKmClassTable.h"

// Splits the hazard into settings, a placed object and a small saved record. The settings hold the
// assets, radii and times, reached through m_pSettings; the object holds what changes in play,
// such as the state, its timer, the presence, the player and the emitter. Applying the settings,
// changing state and updating do nothing until m_pSettings resolves. The scheduler enters through
// _GameUpdate, and the record carries the script flag and the state from SaveGoState to
// LoadGoState.
class xCAnimGraphic3dObject;
class xCBaseLightGo;
class xCGeometry;
class xCKmHeroGo;
class xCMaterial;
class xCParticlesEmitter3dObject;
class xI3dGraphNode;

// The numbers are written into saved states and index the label table, so their order is fixed.
// NotStarted has to stay last: GetLabel uses it as the number of labels, and reading a saved state
// turns values above Hiding into Hidden.
struct xSKmHandsState
{
    enum EType : unsigned
    {
        Hidden = 0,
        Showing = 1,
        Searching = 2,
        Striking = 3,
        Hiding = 4,
        NotStarted = 5
    };
    static char const* GetLabel(unsigned value);
};

// Indexes both the settings' groups and the object's copies of them. The settings store the groups
// as one array of Count, so a change of order or number changes the stored form.
struct xSKmHandsAnim
{
    enum EType : unsigned
    {
        Appear = 0,
        Search = 1,
        Strike = 2,
        Disappear = 3,
        Count = 4
    };
};

class xCKmHandsSettingsGo : public xIImmaterialGo
{
    xMETA_CLASS(xCKmHandsSettingsGo, xIImmaterialGo, xKmClassId("xCKmHandsSettingsGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    // Also the number of material references that Serialize reads and writes, so changing it
    // changes the stored form.
    static constexpr unsigned c_uSlotCount = 4;

    xCKmHandsSettingsGo();
    xCKmHandsSettingsGo(xCKmHandsSettingsGo const&) = delete;
    xCKmHandsSettingsGo& operator=(xCKmHandsSettingsGo const&) = delete;
    ~xCKmHandsSettingsGo() override;

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    // Gives a null handle for a slot of 4 or more, and for a slot whose material has not been
    // requested.
    xCTResourcePtr<xCMaterial> const& GetLoadedMaterial(unsigned slot) const;

    xCTResourceRef<xCGeometry> m_rrGeometry;
    xCTResourceRef<xCMaterial> m_arrMaterials[c_uSlotCount];
    xCAnimaticsGroup m_aoAnims[xSKmHandsAnim::Count];
    xC3dParticleEffectSetting m_oParticles;
    float m_fMeshScale = 1.0f;
    // Nothing enforces an order among the three radii; the defaults nest, 1.5 within 3 within 5.
    float m_fAppearRadius = 3.0f;
    float m_fSearchRadius = 5.0f;
    float m_fStrikeRadius = 1.5f;
    // The length of Showing and of Hiding alike. It is separate from the object's
    // m_fMeshAppearTime, which sets the speed of the fade.
    float m_fTransitionTime = 3.0f;
    float m_fStrikeTime = 1.0f;

private:
    // Filled in OnGameRegister and released in OnGameUnregister.
    xCTResourcePtr<xCMaterial> m_apMaterials[c_uSlotCount];
};

class xCKmHandsGo : public xCDynPosRotGo
{
    xMETA_CLASS(xCKmHandsGo, xCDynPosRotGo, xKmClassId("xCKmHandsGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    // Minor version 1 is the first whose data holds the activating light; _SerializeFields
    // compares against it.
    static constexpr xUInt16 c_uCurrentMinor = 1;
    static constexpr int c_iStepPriority = -104;

    xCKmHandsGo();
    xCKmHandsGo(xCKmHandsGo const&) = delete;
    xCKmHandsGo& operator=(xCKmHandsGo const&) = delete;
    ~xCKmHandsGo() override;

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    void GetWorldOBox(xCOBox3& box) const override;
    // Its three radii about the vertical and, started, its state's label.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    // Turned about the vertical only.
    xCAxisFreedom GetRotFreedom() const override { return xCAxisFreedom::Y; }
    // The editor's refresh after the settings' mesh or materials changed.
    void Ui_UpdateMeshAndOverrides()
    {
        // Cleared first because the geometry step returns early without settings. The override
        // step then finds null and returns too, instead of working with the old object.
        m_pAnimObject = nullptr;
        _ApplyGeometryToComponent();
        _ApplyOverrideToMaterial();
    }
    void UiResetObjectToInitState() override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;
    void SetPos(xCVec3 const& pos) override;
    void SetRot(xCQuaternion const& rot) override;

    // Sets a flag that the next update reads; the state does not change here. After
    // Sc_ForceVisibleOff the hands stay out if the activating light is on or a lit hero is near
    // enough.
    void Sc_ForceVisibleOn() { m_bScriptForceVisible = true; }
    void Sc_ForceVisibleOff() { m_bScriptForceVisible = false; }

    // Public because the scheduler step names it as a template argument from outside the class.
    void _GameUpdate(xSTime const& time) { _InternalUpdate(time); }
    void _InternalUpdate(xSTime const& time);
    void _ChangeState(unsigned state);

    xCKmHandsSettingsGo* GetSettings() const { return m_pSettings.GetResolved(); }
    unsigned GetState() const { return m_eState; }
    char const* GetCurrentStateLabel() const { return xSKmHandsState::GetLabel(m_eState); }
    bool IsActivated();
    bool IsScriptForcedVisible() const { return m_bScriptForceVisible; }
    bool IsUpdateRegistered() const { return m_bUpdateRegistered; }
    float GetStateTime() const { return m_fStateTime; }
    xCSmoothFloat const& GetPresence() const { return m_oPresence; }
    xCGoCptGeometry const& GetGeometry() const { return m_oGeometry; }
    xCAnimaticsPlayer& GrabAnimaticsPlayer() { return m_oPlayer; }
    // An index out of range gives the Appear group.
    xCExternalAnimaticsGroup& GrabAnim(unsigned anim) { return m_aoAnims[anim < xSKmHandsAnim::Count ? anim : 0]; }
    // The particle effect's emitter, emitting on its own while the hands are
    // present; null outside a scene.
    xCParticlesEmitter3dObject* GetEmitter() const { return m_pEmitter; }
    // Whether the hero stands within the radius, in the horizontal plane.
    bool IsHeroWithin(xCVec3 const& hero, float radius) const;

    xCTGoPtr<xCKmHandsSettingsGo> m_pSettings;
    xCTGoPtr<xCBaseLightGo> m_pActivatingLight;
    float m_fMeshAppearTime = 1.0f;

private:
    bool _SerializeFields(xISerializer& serializer);
    xCKmHeroGo* _GetHero() const;
    void _ApplySettings();
    void _ApplyGeometryToComponent();
    void _ApplyOverrideToMaterial();
    void _AttachEmitter();
    void _DestroyEmitter();
    void _UpdateEffect();
    void _UpdateAndComputePose(xSTime const& time);
    void _UpdateMeshVisibility();
    void _Blend(unsigned anim, xCAnimPlayParam const& params);

    // True for slots with a material override, which are the ones that receive u_presence.
    bool m_abPresenceSlots[xCKmHandsSettingsGo::c_uSlotCount] = {false, false, false, false};
    // The component reads one reference per slot of its own.
    xCTResourceRef<xCMaterial> m_arrMaterialSlots[xCGoCptGeometry::c_uSlots];
    bool m_bUpdateRegistered = false;
    unsigned m_eState = xSKmHandsState::NotStarted;
    xCExternalAnimaticsGroup m_aoAnims[xSKmHandsAnim::Count];
    // True from GameStart to GameStop while the groups are lent to the player; it tells GameStop
    // whether there is something to take back.
    bool m_bAnimsLent = false;
    xCAnimaticsPlayer m_oPlayer;
    xCLocalAnimPose m_oLocalPose;
    xCWorldAnimPose m_oWorldPose;
    xCGoCptGeometry m_oGeometry;
    // Not owned: it comes from m_oGeometry and has to be fetched again when that component
    // registers anew.
    xCAnimGraphic3dObject* m_pAnimObject = nullptr;
    bool m_bSettingsApplied = false;
    // 0 is gone and 1 fully present. The target comes from the state, the speed from
    // m_fMeshAppearTime.
    xCSmoothFloat m_oPresence{0.0f, 0.0f, 1.0f};
    float m_fStateTime = 0.0f;
    bool m_bScriptForceVisible = false;
    // Owned by this object: created in OnGameRegister and freed in _DestroyEmitter.
    xCParticlesEmitter3dObject* m_pEmitter = nullptr;
    // Set just while the emitter is attached. The node belongs to the scene graph and must not be
    // deleted here.
    xI3dGraphNode* m_pEmitterNode = nullptr;
};

// Stores the script flag first and the state second, as the plain number from xSKmHandsState.
class xCKmHandsGoState : public xIGoState
{
    xMETA_CLASS(xCKmHandsGoState, xIGoState, xKmClassId("xCKmHandsGoState"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    bool Serialize(xISerializer& serializer) override;

    bool m_bScriptForceVisible = false;
    unsigned m_eState = xSKmHandsState::Hidden;
};
