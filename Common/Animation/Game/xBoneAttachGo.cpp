// The bone-attach object: reflection, form, step and attaching.
#include "Common/Animation/Game/xBoneAttachGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Strings/xStringFormat.h"

// While attached, an instance belongs to a scheduler step that runs _ApplyTransform, which moves
// the attached object and may copy the bone owner's visibility. Game start and the script methods
// go through _TryAttach, which needs the bone and both objects resolved, so registration must come
// first. m_bAttached mirrors membership of the step: _Attach sets it only once Join succeeds, and
// _Detach clears it and leaves. Stopping, unregistering and destruction all detach, and a repeated
// detach does nothing.
xREGISTER_CLASS(xCBoneAttachGo);

namespace
{
using xTBoneAttachStep = xCTGameAtomStep<xCBoneAttachGo, &xCBoneAttachGo::_ApplyTransform, xGameAtomSteps::BoneAttachGo>;
}

void xCBoneAttachGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // Serialize tests this minor version: m_bSyncVisibility exists in streams from minor 1 on.
    oClass.Label("Bone attach"_xs).Version(1, 1);
    // The mark of a class with script methods.
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    xMETA_ATTRIBUTE(oClass, 0x07283FC2u, m_oBoneAttach);
    xMETA_ATTRIBUTE(oClass, 0x07283FF7u, m_bAttachedOnStart);
    xMETA_ATTRIBUTE(oClass, 0x079D36ABu, m_bSyncVisibility).SetHelp("Apply bone owner GO visibility to attached GO"_xs);
    xMETA_METHOD(oClass, 0x07283FC3u, Sc_IsAttached);
    xMETA_METHOD(oClass, 0x07283FC4u, Sc_ToggleAttachement);
    xMETA_METHOD(oClass, 0x07283FC5u, Sc_SetAttached, "Attached"_xs);
    xMETA_METHOD(oClass, 0x07283FC6u, Sc_Attach);
    xMETA_METHOD(oClass, 0x07283FC7u, Sc_Detach);
}

xCBoneAttachGo::xCBoneAttachGo() { m_oBoneAttach.Initialize(*this); }

xCBoneAttachGo::~xCBoneAttachGo()
{
    // Leaving the step comes first, so the scheduler cannot run this object once its references
    // are terminated.
    _Detach();
    m_oBoneAttach.Terminate();
}

bool xCBoneAttachGo::Serialize(xISerializer& serializer)
{
    if (!xIImmaterialGo::Serialize(serializer) || !m_oBoneAttach.Serialize(serializer, "m_oBoneAttach") ||
        !serializer.Serialize(m_bAttachedOnStart, "m_bAttachedOnStart"))
        return false;
    bool const bSaving = serializer.IsSaving();
    // A minor 0 stream ends here; reading on would consume data that belongs to something else.
    // The switch keeps its value, false on a new object.
    if (!bSaving && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() < 1)
        return true;
    return serializer.Serialize(m_bSyncVisibility, "m_bSyncVisibility");
}

void xCBoneAttachGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    m_oBoneAttach.OnGameRegister();
}

void xCBoneAttachGo::OnPostGameRegister()
{
    xIImmaterialGo::OnPostGameRegister();
    m_oBoneAttach.OnPostGameRegister();
}

void xCBoneAttachGo::OnGameUnregister()
{
    // Detach while the references are still resolved, then undo registration in the reverse order.
    _Detach();
    m_oBoneAttach.OnGameUnregister();
    xIImmaterialGo::OnGameUnregister();
}

void xCBoneAttachGo::GameStart()
{
    xIImmaterialGo::GameStart();
    if (m_bAttachedOnStart)
        _TryAttach("Cannot attach to {0}/{1} on start");
}

void xCBoneAttachGo::GameStop()
{
    _Detach();
    xIImmaterialGo::GameStop();
}

void xCBoneAttachGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    m_oBoneAttach.DebugDraw(renderer, info);
}

void xCBoneAttachGo::Sc_ToggleAttachement()
{
    // A failed attempt leaves m_bAttached false, so the next toggle tries to attach again instead
    // of detaching.
    if (m_bAttached)
        _Detach();
    else
        _TryAttach("Cannot attach to {0}/{1}");
}

void xCBoneAttachGo::Sc_SetAttached(bool attached)
{
    if (attached == m_bAttached)
        return;
    if (attached)
        _TryAttach("Cannot attach to {0}/{1}");
    else
        _Detach();
}

void xCBoneAttachGo::Sc_Attach()
{
    if (!m_bAttached)
        _TryAttach("Cannot attach to {0}/{1}");
}

void xCBoneAttachGo::Sc_Detach() { _Detach(); }

// The warning is a format text: {0} takes the bone owner and {1} the bone name. It is logged only
// when the attachment cannot be applied; a missing scene or a refused Join returns false silently.
bool xCBoneAttachGo::_TryAttach(char const* warning)
{
    if (m_oBoneAttach.CanApplyTransform())
    {
        _Attach();
        return m_bAttached;
    }
    xCTString<char> sText;
    xStringBlindFormat(sText, warning, m_oBoneAttach.m_pBoneOwner, m_oBoneAttach.m_sBoneName);
    xLogText(xSLogLevel::Warn, "xBoneAttachGo", sText.Sz());
    return false;
}

void xCBoneAttachGo::_Attach()
{
    if (m_bAttached)
        return;
    xCGameScene* const pScene = GetScene();
    // The flag follows Join's result, so _Detach never leaves a step that was not joined.
    if (pScene && xTBoneAttachStep::Join(pScene->GrabScheduler(), *this))
        m_bAttached = true;
}

void xCBoneAttachGo::_Detach()
{
    if (!m_bAttached)
        return;
    m_bAttached = false;
    if (xCGameScene* const pScene = GetScene())
        xTBoneAttachStep::Leave(pScene->GrabScheduler(), *this);
}

void xCBoneAttachGo::_ApplyTransform(xSTime const&)
{
    // False selects the current transform; the attached object's initial transform stays as it
    // was.
    m_oBoneAttach.ApplyTransform(false);
    if (!m_bSyncVisibility)
        return;
    xCGameObject* const pAttached = m_oBoneAttach.m_pAttached.GetTarget();
    xCGameObject const* const pOwner = m_oBoneAttach.m_pBoneOwner.GetTarget();
    // Copied on every run of the step, so a visibility set on the attached object elsewhere lasts
    // only until the next run.
    if (pAttached && pOwner)
        pAttached->SetVisible(pOwner->IsVisible());
}
