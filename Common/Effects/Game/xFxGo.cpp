// The fx object: its stored form, the plays with their delayed tasks, the
// step that counts them down, stops, placement and the saved state.
#include "Common/Effects/Game/xFxGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Game/xFxSubEffects.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"

#include <cmath>
#include <cstdio>

// Plays a group of sounds, particles and particle effects as one object. Play starts the
// sub-effects without a delay at once and queues a task for each of the others; while tasks wait,
// the object belongs to a scheduler step that counts them down, and it leaves the step when the
// pool is empty. Sounds go through a set of function pointers shared by all fx objects. The object
// owns its sub-effects, which are linked as components during registration and unlinked again
// before they are deleted. Tasks refer to sub-effects by reference, so the pool has to be cleared
// before a sub-effect goes.
xREGISTER_CLASS(xCFxGoState);
xREGISTER_CLASS(xCFxGo);

namespace
{
using xTFxStep = xCTGameAtomStep<xCFxGo, &xCFxGo::_UpdateDelayedTasks, xGameAtomSteps::FxGo>;

constexpr char c_szTag[] = "xFxGo";
constexpr xUInt32 c_uCurrentMinor = 3;
// More sub-effects of one kind than a level can mean: the count is damaged.
constexpr xUInt32 c_uMaxSubEffects = 4096;

// Shared by all fx objects: a draw made for one of them advances the sequence for the others.
xCRandom g_oFxGoSoundRandom(1u);
xSFxSoundHooks g_oSoundHooks;

// A sound sub-effect delay-played by an fx object.
class xCFxSoundTask final : public xCFxDelayedTask
{
public:
    // Keeps a reference, so the sound must outlive the task. Clearing the pool before deleting
    // sounds ensures that.
    explicit xCFxSoundTask(xCGoComponent& sound) : m_rSound(sound) {}
    void Run() override
    {
        // The hook is looked up when the task runs, not when it was queued. The task frees itself
        // even if no hook is installed.
        if (g_oSoundHooks.m_pPlay3d)
            g_oSoundHooks.m_pPlay3d(m_rSound, m_v3Pos);
        delete this;
    }

private:
    xCGoComponent& m_rSound;
};

float _SoundDelay(xCGoComponent const& sound)
{
    return g_oSoundHooks.m_pGetDelay ? g_oSoundHooks.m_pGetDelay(sound) : 0.0f;
}

xCGoComponent* _CreateSoundSubEffect()
{
    xIMetaClass* const pClass = xCMetaClassLister::GrabInstance().TryFindMetaClass(xCFxGo::c_u32SoundDelayClassId);
    xIMetaClass const* const pComponent = xCTRegisterClass<xCGoComponent>::MetaClass();
    // The kind test is what makes the static_cast below valid, since the class is found by its id
    // alone. A class that is absent, of another kind or unable to create objects yields null,
    // which callers report as an error.
    if (!pClass || !pComponent || !pClass->IsKindOf(*pComponent) || !pClass->CanCreateObjects())
        return nullptr;
    return static_cast<xCGoComponent*>(static_cast<xISerializable*>(pClass->CreateObject()));
}

// The count, then each sub-effect as an embedded object, made by the maker.
template <class T, class M>
bool _SerializeList(xISerializer& serializer, xCTVector<T*>& list, M&& make, char const* kind)
{
    // On saving this is the real count; on loading Serialize overwrites it with the stored one.
    xUInt32 uCount = list.GetCount();
    if (!serializer.Serialize(uCount, ""))
        return false;
    if (serializer.IsSaving())
    {
        for (T* pItem : list)
            if (!serializer.Serialize(*pItem, ""))
                return false;
        return true;
    }
    // Checked before anything is allocated: 4096 is still accepted, 4097 fails the load.
    if (uCount > c_uMaxSubEffects)
    {
        xLog(xSLogLevel::Error, c_szTag, "%u %s sub-effects: the stored form is damaged", uCount, kind);
        return false;
    }
    for (xUInt32 i = 0; i < uCount; ++i)
    {
        T* const pItem = make();
        if (!pItem)
        {
            xLog(xSLogLevel::Error, c_szTag, "%s sub-effects cannot be made in this program", kind);
            return false;
        }
        if (!serializer.Serialize(*pItem, ""))
        {
            // This item is not in the list yet, so nothing else would free it. Items already added
            // stay in the list and are freed with the object.
            delete pItem;
            return false;
        }
        list.AddCopy(pItem);
    }
    return true;
}

template <class T>
void _DeleteAll(xCTVector<T*>& list)
{
    for (T* pItem : list)
        delete pItem;
    list.Clear();
}

xCMatrix4 _Matrix(xCVec3 const& pos, xCQuaternion const& rot)
{
    xCMatrix4 m4;
    m4.SetOrientation(rot);
    m4.SetTranslation(pos);
    return m4;
}
} // namespace

void xCFxGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("FX state"_xs);
    xMETA_ATTRIBUTE(oClass, 0x082E16E6, m_bIsPlaying);
}

bool xCFxGoState::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_bIsPlaying, "");
}

void xCFxGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("FX"_xs).Version(1, c_uCurrentMinor);
    // The mark of classes offering script methods.
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    meta.SetHelp("Particles and sounds to play simultaneously"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0722EC68, m_oSignal);
    xMETA_ATTRIBUTE(oClass, 0x05C47025, m_bRandomizeSounds).SetLabel("Randomize sounds"_xs);
    xMETA_ATTRIBUTE(oClass, 0x07BE35CE, m_bPlayOnStart).SetLabel("Play On Start"_xs);
    xMETA_METHOD(oClass, 0x02B8006C, Sc_Play).SetLabel("Play"_xs);
    auto& rPlayAt = xMETA_METHOD(oClass, 0x02B8006D, Sc_PlayAt, "Target"_xs);
    rPlayAt.SetHelp("Play at Target position"_xs);
    if (xCMetaArgument* const pTarget = rPlayAt.GrabArgument(0))
        pTarget->SetLabel(c_sVec3TargetScriptArg);
    xMETA_METHOD(oClass, 0x02B8006E, Sc_Stop).SetLabel("Stop"_xs);
    xMETA_METHOD(oClass, 0x0833676C, Sc_StopImmediate).SetLabel("Stop and kills effect immediately"_xs);
    xMETA_METHOD(oClass, 0x07BE3D11, Sc_ShowFx);
    xMETA_METHOD(oClass, 0x07BE3D13, Sc_HideFx);
}

// Replaces the whole set for every fx object. Installing a default-constructed set takes the hooks
// away again.
void xCFxGo::InstallSoundHooks(xSFxSoundHooks const& hooks) { g_oSoundHooks = hooks; }

xCRandom& xCFxGo::GrabSharedRandom() { return g_oFxGoSoundRandom; }

xCFxGo::xCFxGo() : m_oSignal(static_cast<xIGoPtrOwner&>(*this)) {}

// The order matters: tasks refer to sub-effects, so they go first, and each sub-effect is removed
// as a component before it is deleted.
xCFxGo::~xCFxGo()
{
    _LeaveStep();
    m_oTasks.DeleteAll();
    for (xCGoComponent* pSound : m_vpSounds)
        RemoveComponent(*pSound);
    for (xCGoCptParticleDelay* pParticle : m_vpParticles)
        RemoveComponent(*pParticle);
    for (xCGoCptParticleEffectDelay* pEffect : m_vpParticleEffects)
        RemoveComponent(*pEffect);
    _DeleteAll(m_vpSounds);
    _DeleteAll(m_vpParticles);
    _DeleteAll(m_vpParticleEffects);
}

bool xCFxGo::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // Saving writes the current layout, so the tests below let every field through. On loading,
    // the stored minor version tells which trailing fields exist: with minor 2 the randomize flag
    // and the signal are read, while m_bPlayOnStart keeps its present value.
    xUInt32 const uMinor = bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xCPosRotGo::Serialize(serializer))
        return false;
    if (!_SerializeList(serializer, m_vpSounds, _CreateSoundSubEffect, "sound") ||
        !_SerializeList(serializer, m_vpParticles, [] { return new xCGoCptParticleDelay(); }, "particle") ||
        !_SerializeList(serializer, m_vpParticleEffects, [] { return new xCGoCptParticleEffectDelay(); }, "particle-effect"))
        return false;
    if ((bSaving || uMinor >= 1) && !serializer.Serialize(m_bRandomizeSounds, ""))
        return false;
    if (bSaving || uMinor >= 2)
    {
        if (!m_oSignal.Serialize(serializer, ""))
            return false;
        if (!bSaving)
            m_oSignal.PostLoad();
    }
    return !(bSaving || uMinor >= 3) || serializer.Serialize(m_bPlayOnStart, "");
}

void xCFxGo::_RebuildTransform() { m_m4Current = _Matrix(m_v3CurrentPos, m_qCurrentRot); }

void xCFxGo::_AddSubEffectsAsComponents()
{
    for (xCGoComponent* pSound : m_vpSounds)
        AddExistingComponent(*pSound, xCTStr<char>());
    for (xCGoCptParticleDelay* pParticle : m_vpParticles)
        AddExistingComponent(*pParticle, xCTStr<char>());
    for (xCGoCptParticleEffectDelay* pEffect : m_vpParticleEffects)
        AddExistingComponent(*pEffect, xCTStr<char>());
}

void xCFxGo::OnGameRegister()
{
    m_v3CurrentPos = m_v3InitialPos;
    m_qCurrentRot = m_qInitialRot;
    _RebuildTransform();
    // The sub-effects become components and receive their placement before the base class
    // registers the object, so they are in place by the time it runs.
    _AddSubEffectsAsComponents();
    for (xCGoCptParticleDelay* pParticle : m_vpParticles)
    {
        pParticle->SetTranslation(m_v3CurrentPos);
        pParticle->SetRotation(m_qCurrentRot);
    }
    for (xCGoCptParticleEffectDelay* pEffect : m_vpParticleEffects)
        pEffect->SetTransform(m_m4Current);
    xCPosRotGo::OnGameRegister();
    if (xCGameScene* const pScene = GetScene())
        m_oSignal.OnGameRegister(*pScene);
}

void xCFxGo::OnPostGameRegister()
{
    xCPosRotGo::OnPostGameRegister();
    m_oSignal.OnPostGameRegister();
}

void xCFxGo::OnGameUnregister()
{
    // The signal is registered only when the object had a scene, so it may have nothing to undo.
    if (m_oSignal.IsGameRegistered())
        m_oSignal.OnGameUnregister();
    // Leaving now: an object destroyed before the step's next run must not stay in it.
    _LeaveStep();
    xCPosRotGo::OnGameUnregister();
    for (xCGoComponent* pSound : m_vpSounds)
        RemoveComponent(*pSound);
    for (xCGoCptParticleDelay* pParticle : m_vpParticles)
        RemoveComponent(*pParticle);
    for (xCGoCptParticleEffectDelay* pEffect : m_vpParticleEffects)
        RemoveComponent(*pEffect);
    m_pAttachNode = nullptr;
    // Drops delayed plays without running them. _EditLists relies on this: after unregistering, no
    // task refers to a sub-effect about to be deleted.
    m_oTasks.DeleteAll();
}

// Moves made since registration are discarded: the object returns to its initial place before it
// may play there.
void xCFxGo::GameStart()
{
    xCPosRotGo::GameStart();
    m_v3CurrentPos = m_v3InitialPos;
    m_qCurrentRot = m_qInitialRot;
    _RebuildTransform();
    if (m_bPlayOnStart)
        Play(m_v3CurrentPos, m_qCurrentRot, nullptr);
}

void xCFxGo::GameStop()
{
    _LeaveStep();
    // Tasks are queued by Play, which sets m_bPlaying, and Stop clears both. Testing the flag
    // therefore also catches any tasks still waiting after the step was left.
    if (m_bPlaying)
        StopImmediate();
    xCPosRotGo::GameStop();
}

void xCFxGo::_PlaySound(xCGoComponent& sound, xCVec3 const& pos)
{
    float const fDelay = _SoundDelay(sound);
    // A zero, negative or not-a-number delay fails this test and the sound plays at once. Without
    // a delay hook the delay is 0, which takes the same path.
    if (fDelay > 0.0f)
    {
        auto* const pTask = new xCFxSoundTask(sound);
        pTask->m_v3Pos = pos;
        m_oTasks.Add(*pTask, fDelay);
    }
    else if (g_oSoundHooks.m_pPlay3d)
        g_oSoundHooks.m_pPlay3d(sound, pos);
}

// The position and rotation given here apply to this play and do not change the object's own
// placement. Tasks from an earlier play stay queued, so playing again before they run adds to
// them. A null time means the scene's game time, or a default time without a scene.
void xCFxGo::Play(xCVec3 const& pos, xCQuaternion const& rot, xSTime const* time)
{
    if (!IsVisible())
        SetVisible(true);
    m_bPlaying = true;
    xSTime oTime;
    if (time)
        oTime = *time;
    else if (xCGameScene const* const pScene = GetScene())
        oTime = pScene->GetGameTime();

    unsigned const uSounds = m_vpSounds.GetCount();
    if (m_bRandomizeSounds && uSounds != 0)
    {
        // A single sound takes index 0 without drawing from the shared generator.
        int const iIndex = uSounds == 1 ? 0 : g_oFxGoSoundRandom.GetInt(int(uSounds) - 1);
        m_iLastRandomSound = iIndex;
        _PlaySound(*m_vpSounds[unsigned(iIndex)], pos);
    }
    else
        for (xCGoComponent* pSound : m_vpSounds)
            _PlaySound(*pSound, pos);

    for (xCGoCptParticleDelay* pParticle : m_vpParticles)
    {
        if (pParticle->m_fDelay > 0.0f)
        {
            // The place is copied into the task, so the sub-effect later starts where this play
            // was asked for, even if the object has moved meanwhile.
            auto* const pTask = new xCTFxDelayedTask<xCGoCptParticleDelay>(*pParticle);
            pTask->m_v3Pos = pos;
            pTask->m_qRot = rot;
            m_oTasks.Add(*pTask, pParticle->m_fDelay);
        }
        else
            pParticle->PlayAt(pos, rot, oTime);
    }
    for (xCGoCptParticleEffectDelay* pEffect : m_vpParticleEffects)
    {
        if (pEffect->m_fDelay > 0.0f)
        {
            auto* const pTask = new xCTFxDelayedTask<xCGoCptParticleEffectDelay>(*pEffect);
            pTask->m_v3Pos = pos;
            pTask->m_qRot = rot;
            m_oTasks.Add(*pTask, pEffect->m_fDelay);
        }
        else
            pEffect->PlayAt(pos, rot, oTime);
    }
    // When a running task calls Play, the object is still in the step and the new tasks are
    // counted down from there, with no second join.
    if (!m_bInStep && !m_oTasks.IsEmpty())
        _JoinStep();
    // Called once per play, after the immediate sub-effects have started and the delayed ones are
    // queued; it does not wait for the delays.
    m_oSignal.Call(*this, pos);
}

void xCFxGo::Play() { Play(m_v3CurrentPos, m_qCurrentRot, nullptr); }

// Emptiness is tested after the update, so a task that queued another one keeps the object in the
// step.
void xCFxGo::_UpdateDelayedTasks(xSTime const& time)
{
    m_oTasks.Update(time);
    if (m_oTasks.IsEmpty())
        _LeaveStep();
}

void xCFxGo::_JoinStep()
{
    xCGameScene* const pScene = GetScene();
    // Without a scene there is no scheduler to join, and queued tasks stay in the pool uncounted.
    if (m_bInStep || !pScene)
        return;
    // The flag takes Join's result, so a refused join leaves the object out of the step and a
    // later Play tries again.
    m_bInStep = xTFxStep::Join(pScene->GrabScheduler(), *this);
    if (m_bInStep)
        m_pStepScheduler = &pScene->GrabScheduler();
}

void xCFxGo::_LeaveStep()
{
    if (!m_bInStep)
        return;
    if (m_pStepScheduler)
        xTFxStep::Leave(*m_pStepScheduler, *this);
    m_pStepScheduler = nullptr;
    m_bInStep = false;
}

// Cancels sub-effects still waiting, sounds included. Sounds already handed to the play hook are
// left alone; StopImmediate is the call that asks the hook to cut them.
void xCFxGo::Stop()
{
    m_oTasks.DeleteAll();
    for (xCGoCptParticleDelay* pParticle : m_vpParticles)
        if (pParticle->IsRegistered())
            pParticle->Stop();
    for (xCGoCptParticleEffectDelay* pEffect : m_vpParticleEffects)
        if (pEffect->IsRegistered())
            pEffect->Stop();
    m_bPlaying = false;
}

void xCFxGo::StopImmediate()
{
    m_oTasks.DeleteAll();
    if (g_oSoundHooks.m_pStopImmediate)
        for (xCGoComponent* pSound : m_vpSounds)
            g_oSoundHooks.m_pStopImmediate(*pSound);
    for (xCGoCptParticleDelay* pParticle : m_vpParticles)
        if (pParticle->IsRegistered())
            pParticle->StopImmediate();
    for (xCGoCptParticleEffectDelay* pEffect : m_vpParticleEffects)
        if (pEffect->IsRegistered())
            pEffect->StopImmediate();
}

void xCFxGo::Sc_PlayAt(xCTypedPtr target)
{
    xCVec3 v3Pos;
    // A target that gives no position means nothing is played.
    if (FindScriptPosFromParameter(target, v3Pos))
        Play(v3Pos, xCQuaternion::Identity, nullptr);
}

void xCFxGo::Sc_PlayAtToward(xCTypedPtr from, xCTypedPtr toward)
{
    xCVec3 v3From;
    xCVec3 v3Toward;
    if (!FindScriptPosFromParameter(from, v3From) || !FindScriptPosFromParameter(toward, v3Toward))
        return;
    xCVec3 const v3Dir = v3Toward - v3From;
    xCMatrix4 m4;
    // Measures the horizontal part of the direction. From (0,0,0) toward (3,5,4) it is 5, so the
    // rotation follows the direction; toward (0,5,0) it is 0, the direction is parallel to the up
    // vector, and the fixed axes below are used. Coinciding points end there as well.
    if (std::sqrt(v3Dir.m_fX * v3Dir.m_fX + v3Dir.m_fZ * v3Dir.m_fZ) > 1e-7f)
        m4.SetRotationFromAtBestUp(v3Dir, xCVec3::UnitY);
    else
    {
        m4.SetRow(0, xCVec3::UnitX);
        // The minus sign keeps the three rows a proper rotation, with determinant 1. With plain
        // UnitZ they would form a mirror image, which a quaternion cannot express.
        m4.SetRow(1, xCVec3(0.0f, 0.0f, 0.0f) - xCVec3::UnitZ);
        m4.SetRow(2, xCVec3::UnitY);
    }
    xCQuaternion qRot;
    qRot.SetFromMatrix(m4);
    Play(v3From, qRot, nullptr);
}

void xCFxGo::SetVisible(bool visible)
{
    xCPosRotGo::SetVisible(visible);
    for (xCGoCptParticleEffectDelay* pEffect : m_vpParticleEffects)
        pEffect->SetVisible(visible);
}

// A null node detaches the particle effects' nodes and leaves them without a parent. An effect
// that has no node is skipped.
void xCFxGo::AttachToNode(xI3dGraphNode* node)
{
    if (node != m_pAttachNode)
        m_pAttachNode = node;
    for (xCGoCptParticleDelay* pParticle : m_vpParticles)
        pParticle->Reparent(node);
    for (xCGoCptParticleEffectDelay* pEffect : m_vpParticleEffects)
        if (xCBasic3dGraphNode* const pNode = pEffect->GetNode())
        {
            pNode->DetachFromParent();
            if (node)
                node->AttachChild(*pNode);
        }
}

void xCFxGo::SetInitialPos(xCVec3 const& pos)
{
    xCPosRotGo::SetInitialPos(pos);
    SetCurrentPos(pos);
}

void xCFxGo::SetInitialRot(xCQuaternion const& rot)
{
    xCPosRotGo::SetInitialRot(rot);
    SetCurrentRot(rot);
}

// Only the translation of the matrix is replaced, so its rotation must already match
// m_qCurrentRot; SetCurrentRot and _RebuildTransform keep it so.
void xCFxGo::SetCurrentPos(xCVec3 const& pos)
{
    m_v3CurrentPos = pos;
    m_m4Current.SetTranslation(pos);
    for (xCGoCptParticleDelay* pParticle : m_vpParticles)
        pParticle->SetTranslation(pos);
    for (xCGoCptParticleEffectDelay* pEffect : m_vpParticleEffects)
        pEffect->SetTransform(m_m4Current);
}

void xCFxGo::SetCurrentRot(xCQuaternion const& rot)
{
    m_qCurrentRot = rot;
    _RebuildTransform();
    for (xCGoCptParticleDelay* pParticle : m_vpParticles)
        pParticle->SetRotation(rot);
    for (xCGoCptParticleEffectDelay* pEffect : m_vpParticleEffects)
        pEffect->SetTransform(m_m4Current);
}

void xCFxGo::GetWorldOBox(xCOBox3& box) const
{
    box.m_m4Transform = xCMatrix4();
    xCVec3 const v3Half(0.5f, 0.5f, 0.5f);
    // Starts from a cube of side 1 around the initial position, so an object without sub-effects
    // still has an extent. An initial position of (10,0,0) gives (9.5,-0.5,-0.5) to
    // (10.5,0.5,0.5), which the boxes below can only enlarge.
    box.m_b3Box = xCBox3(m_v3InitialPos - v3Half, m_v3InitialPos + v3Half);
    for (xCGoCptParticleDelay const* pParticle : m_vpParticles)
    {
        xCBox3 oBox;
        pParticle->GetWorldBox(oBox);
        box.m_b3Box.Extend(oBox);
    }
    for (xCGoCptParticleEffectDelay const* pEffect : m_vpParticleEffects)
        if (pEffect->GetEmitter())
        {
            xCBox3 oBox;
            pEffect->GetWorldBox(oBox);
            box.m_b3Box.Extend(oBox);
        }
}

xIMetaType const* xCFxGo::GetGoStateType() const { return xCTRegisterClass<xCFxGoState>::MetaClass(); }

void xCFxGo::SaveGoState(xIGoState& state) const
{
    if (auto* const pState = dynamic_cast<xCFxGoState*>(&state))
        pState->m_bIsPlaying = m_bPlaying;
}

// Restarts the effect from the beginning at the current place: delays count from zero again, since
// the state holds no progress. A state saved while not playing changes nothing here.
void xCFxGo::LoadGoState(xIGoState const& state)
{
    auto const* const pState = dynamic_cast<xCFxGoState const*>(&state);
    if (pState && pState->m_bIsPlaying)
        Play();
}

// Unregistering removes every sub-effect component and registering adds them all back from the
// lists. The change is told whether that happened: if so it edits the list alone, otherwise it
// must add or remove the component itself. Pending tasks are lost when the object was registered.
template <class F>
void xCFxGo::_EditLists(F&& change)
{
    bool const bRegistered = IsRegistered();
    if (bRegistered)
        OnGameUnregister();
    change(bRegistered);
    if (bRegistered)
    {
        OnGameRegister();
        OnPostGameRegister();
    }
}

namespace
{
template <class T>
void _NameAndAdd(xCFxGo& fx, T& item, char const* format, unsigned count)
{
    char szName[32];
    std::snprintf(szName, sizeof(szName), format, count);
    fx.AddExistingComponent(item, xCTStr<char>(szName));
}
} // namespace

// Takes ownership: the sound is later released with delete, by RemoveSound or the destructor, so
// it must come from new and have no other owner.
void xCFxGo::AddSoundSubEffect(xCGoComponent& sound)
{
    _EditLists([&](bool registered) {
        m_vpSounds.AddCopy(&sound);
        // The count is read after the add, so the first sound is named "Sounds 1". On a registered
        // object OnGameRegister adds the component instead, with an empty name.
        if (!registered)
            _NameAndAdd(*this, sound, "Sounds %d", m_vpSounds.GetCount());
    });
}

xCGoComponent* xCFxGo::AddSound()
{
    xCGoComponent* const pSound = _CreateSoundSubEffect();
    if (!pSound)
    {
        xLog(xSLogLevel::Error, c_szTag, "sound sub-effects cannot be made in this program");
        return nullptr;
    }
    AddSoundSubEffect(*pSound);
    return pSound;
}

xCGoCptParticleDelay* xCFxGo::AddParticle()
{
    auto* const pParticle = new xCGoCptParticleDelay();
    _EditLists([&](bool registered) {
        m_vpParticles.AddCopy(pParticle);
        if (!registered)
            _NameAndAdd(*this, *pParticle, "Particles %d", m_vpParticles.GetCount());
    });
    return pParticle;
}

xCGoCptParticleEffectDelay* xCFxGo::AddParticleEffect()
{
    auto* const pEffect = new xCGoCptParticleEffectDelay();
    _EditLists([&](bool registered) {
        m_vpParticleEffects.AddCopy(pEffect);
        if (!registered)
            _NameAndAdd(*this, *pEffect, "ParticleEffects %d", m_vpParticleEffects.GetCount());
    });
    return pEffect;
}

namespace
{
template <class T>
void _RemoveLast(xCFxGo& fx, xCTVector<T*>& list, bool registered)
{
    // The list must not be empty, or the unsigned index would wrap around; the three callers
    // return early in that case.
    T* const pItem = list[list.GetCount() - 1];
    list.Remove(list.GetCount() - 1);
    // An unregistered object still has the item as a component, so it is unlinked here before the
    // delete. For a registered one, OnGameUnregister has already done so.
    if (!registered)
        fx.RemoveComponent(*pItem);
    delete pItem;
}
} // namespace

void xCFxGo::RemoveSound()
{
    if (m_vpSounds.IsEmpty())
        return;
    _EditLists([&](bool registered) { _RemoveLast(*this, m_vpSounds, registered); });
}

void xCFxGo::RemoveParticle()
{
    if (m_vpParticles.IsEmpty())
        return;
    _EditLists([&](bool registered) { _RemoveLast(*this, m_vpParticles, registered); });
}

void xCFxGo::RemoveParticleEffect()
{
    if (m_vpParticleEffects.IsEmpty())
        return;
    _EditLists([&](bool registered) { _RemoveLast(*this, m_vpParticleEffects, registered); });
}
