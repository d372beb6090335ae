// The event game calls and the event level check.
#include "Common/Audio/Game/xFModEventCall.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"

// Plays an FMod event when level logic fires the call, and checks before the start that an event
// reference can be found. Registering initialises the event and tries to resolve the play
// position, and unregistering stops all sound before it terminates the event. In between, Call
// either restarts a single held instance or allocates a list record for an overlapping one. Such a
// record lives until its finish callback or _FreeInstances removes and deletes it.
xREGISTER_CLASS(xCFModEventCall);
xREGISTER_CLASS(xCFModEventGlobalReverbCall);

// A linker takes an object file from a static library only when something refers to it, so a call
// to this function brings in the class registrations above.
int _xForceLoadFModGame() { return 0; }

void xCFModEventCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Play FMod event"_xs).Icon(xIcons::FMod).Version(1, 2);
    xMETA_ATTRIBUTE(oClass, 0x2024u, m_oEvent);
    xMETA_ATTRIBUTE(oClass, 0x1C2Bu, m_bStopPreviousInstance).SetLabel("Stop previous instance"_xs);
    xMETA_ATTRIBUTE(oClass, 0x1C2Cu, m_b3d).SetLabel("3D"_xs);
    xMETA_ATTRIBUTE(oClass, 0x1C2Du, m_pPlayPosGoPtr).SetLabel("Play position"_xs);
}

xCFModEventCall::xCFModEventCall() : m_pPlayPosGoPtr(*this, xSGoPtrContext::eDefault) {}

xCFModEventCall::~xCFModEventCall() { _FreeInstances(); }

bool xCFModEventCall::Serialize(xISerializer& serializer)
{
    if (!xIGameCall::Serialize(serializer) || !serializer.Serialize(m_oEvent, "m_oEvent"))
        return false;
    // Saving writes the newest layout, so this 2 must match the minor in Version(1, 2). Data of
    // minor 0 ends after the event, and the position, the 3-D flag and the stop flag keep their
    // present values.
    unsigned const uMinor = serializer.IsSaving() ? 2u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (uMinor >= 1 && (!m_pPlayPosGoPtr.Serialize(serializer, "m_pPlayPosGoPtr") || !serializer.Serialize(m_b3d, "m_b3d")))
        return false;
    if (uMinor >= 2 && !serializer.Serialize(m_bStopPreviousInstance, "m_bStopPreviousInstance"))
        return false;
    return true;
}

xCVec3 xCFModEventCall::_Get3dPos() const
{
    // A resolved position object wins and is asked at the moment of the call; otherwise the sound
    // plays where the signal came from.
    if (xCGameObject const* const pObject = const_cast<xCTGoPtr<xCGameObject>&>(m_pPlayPosGoPtr).GetResolved())
        return pObject->GetPos();
    return GetSignalInfo().GetPosition();
}

void xCFModEventCall::Call()
{
    if (!m_oEvent.GetDesc())
        return;
    if (m_bStopPreviousInstance)
    {
        // Both the event and the flag must be 3-D. A 3-D event with m_b3d off takes the 2-D branch
        // and plays without a position.
        if (m_oEvent.IsFMod3d() && m_b3d)
        {
            m_o3dInstance.TryStop(false);
            if (m_oEvent.Get3dInstance(m_o3dInstance))
                m_o3dInstance.Start(_Get3dPos());
        }
        else
        {
            m_o2dInstance.TryStop(false);
            if (m_oEvent.Get2dInstance(m_o2dInstance))
                m_o2dInstance.Start();
        }
        return;
    }
    auto* const pRecord = new _xCInstance;
    // The record joins the list before the start, because _InstanceFinished can only free what it
    // finds there.
    m_oInstances.AddLast(*pRecord);
    if (!m_oEvent.GetXdInstance(pRecord->m_oInstance, m_b3d ? xSFModXdMode::e3d : xSFModXdMode::e2d))
        return;
    // Set before Start so that no finish can go unreported.
    pRecord->m_oInstance.m_oFinishedCall =
        xCFModEventInstance::xTFinishedCall(this, &xCFModEventCall::_InstanceFinished);
    pRecord->m_oInstance.Start(_Get3dPos());
}

void xCFModEventCall::_InstanceFinished(xCFModEventInstance& instance, bool)
{
    // The callback delivers the instance, not its record, so the record is found by comparing
    // addresses.
    for (_xCInstance* pRecord = m_oInstances.GetFirst(); pRecord; pRecord = pRecord->GetNext())
        if (&pRecord->m_oInstance == &instance)
        {
            m_oInstances.Remove(*pRecord);
            delete pRecord;
            // Leaves at once, since the loop step would read the deleted record. The instance
            // passed in is part of that record and is gone too.
            return;
        }
}

void xCFModEventCall::_FreeInstances()
{
    // The handle's destructor detaches an event still reporting to it.
    while (_xCInstance* const pRecord = m_oInstances.GetFirst())
    {
        m_oInstances.Remove(*pRecord);
        // Cleared before the stop, so that a finish raised by TryStop does not come back to
        // _InstanceFinished while this loop is freeing the record.
        pRecord->m_oInstance.m_oFinishedCall = xCFModEventInstance::xTFinishedCall();
        pRecord->m_oInstance.TryStop(true);
        delete pRecord;
    }
}

void xCFModEventCall::OnGameRegister()
{
    m_oEvent.Initialize();
    m_pPlayPosGoPtr._TryToResolve();
}

void xCFModEventCall::OnPostGameRegister() { m_pPlayPosGoPtr.SceneChanged(); }

void xCFModEventCall::OnGameUnregister()
{
    // Instances stop while the event is still initialised; Terminate comes after them.
    _FreeInstances();
    m_o2dInstance.TryStop(true);
    m_o3dInstance.TryStop(true);
    m_oEvent.Terminate();
    m_pPlayPosGoPtr.Unresolve();
}

void xCFModEventGlobalReverbCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Apply FMod event reverb"_xs).Icon(xIcons::FMod).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x1F4Bu, m_oPreset);
}

bool xCFModEventGlobalReverbCall::Serialize(xISerializer& serializer)
{
    return xIGameCall::Serialize(serializer) && serializer.Serialize(m_oPreset, "m_oPreset");
}

void _xGameCheckFModEvent(unsigned kind, xCGameReport& report, xCFModEvent const& event, xIGameAtom const& source,
                          unsigned id)
{
    // An empty project reference means that no event was chosen, which is not worth a warning.
    if (kind != xSGameCheck::ePreStart || event.GetProjectRef().IsEmpty())
        return;
    xCResourceRef const oReference(event.GetProjectRef());
    xCTResourcePtr<xCFModEventProject> hProject;
    _xLoadResourceByType(oReference, *xTGetMetaClassOf<xCFModEventProject>(), hProject.GrabBaseHandle(), nullptr,
                         nullptr);
    xCTString<char> sReference;
    oReference.Format(sReference);
    xCTString<char> sText;
    // Default content counts as a failed load too: a valid handle alone does not prove that the
    // project was read.
    if (!hProject || hProject->IsDefaultContent())
    {
        sText.Assign("Error loading FMod project '");
        sText.AddStr(sReference);
        sText.AddStr("'");
        report.AddEntry(xSGameReportLevel::eWarning, sText, id, &source);
        return;
    }
    FMOD::Event* const pEvent = hProject->FindEventByFullName(event.GetEventName(), true);
    if (pEvent)
        return;
    sText.Assign("Could not find FMod event '");
    sText.AddStr(event.GetEventName());
    sText.AddStr("' in project '");
    sText.AddStr(sReference);
    sText.AddStr("'");
    report.AddEntry(xSGameReportLevel::eWarning, sText, id, &source);
}
