// The event objects, the event component, the preload object and the
// code-driven sample, with their saved states.
#include "Common/Audio/Game/xFModEventGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"

#include <cmath>

// Ties event playback to the life of level objects: registration initialises the event or group
// data, game start may begin playback or loading, game stop ends it, and unregistration terminates
// the data. The basic object and the component own heap-allocated instance handles; each handle is
// listed before it starts, and the finished call removes and deletes it. The preload object
// instead counts load requests, so the first one loads the data and the last release unloads it.
// The sample holds one instance by value and feeds a parameter to it on each game update.
xREGISTER_CLASS(xCBasicFModEventGoState);
xREGISTER_CLASS(xCBasicFModEventGo);
xREGISTER_CLASS(xCFModEventGoCpt);
xREGISTER_CLASS(xCFModEventPreloadGoState);
xREGISTER_CLASS(xCFModEventGroupsPreloadGo);
xREGISTER_CLASS(xCSampleFModCodeDrivenEventGo);

namespace
{
constexpr char c_szErrorIcon[] = "Editor/Icon/icon_fmod_error_32.png";
constexpr char c_sz2dIcon[] = "Editor/Icon/icon_fmod_2d_32.png";

// The parameters the sample's code expects.
xCFModCodeDrivenEventParameter const c_aoSampleParameters[2] = {
    xCFModCodeDrivenEventParameter("Foo"_xs, xCFloatInterval()),
    xCFModCodeDrivenEventParameter("Bar"_xs, xCFloatInterval()),
};


// Frees the handle that reports its end. The finished calls of both owners lead here, so the
// instance is deleted while it is still the argument of that call: nothing may use the reference
// afterwards. An instance that is not in the list is left alone.
void xRemoveInstance(xCTVector<xCFModEvent3dInstance*>& instances, xCFModEventInstance& instance)
{
    for (unsigned i = 0; i < instances.GetCount(); ++i)
        if (instances[i] == &instance)
        {
            // The pointer is saved first because Remove takes the entry out of the slot it was
            // read from. Deleting comes last, so the list never holds a dead pointer.
            xCFModEvent3dInstance* const pInstance = instances[i];
            instances.Remove(i);
            delete pInstance;
            return;
        }
}

// Handles still held at destruction: their events stop, and their
// destructors detach them.
void xFreeAll(xCTVector<xCFModEvent3dInstance*>& instances)
{
    for (xCFModEvent3dInstance* pInstance : instances)
    {
        // An empty finished call keeps the stop from reaching the owner's
        // Notify3dInstanceFinished, which would remove entries under this loop and delete the
        // handle before the line below does.
        pInstance->m_oFinishedCall = xCFModEventInstance::xTFinishedCall();
        pInstance->TryStop(true);
        delete pInstance;
    }
    instances.Clear();
}
} // namespace

// ---------------------------------------------------------------------------
// The basic event object

void xCBasicFModEventGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Basic FMod event state"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x08D98B32u, m_v3CurrentPos);
    xMETA_ATTRIBUTE(oClass, 0x08D98B33u, m_bIsPlaying);
}

bool xCBasicFModEventGoState::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && m_v3CurrentPos.Serialize(serializer, nullptr) &&
           serializer.Serialize(m_bIsPlaying, "m_bIsPlaying");
}

void xCBasicFModEventGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The minor number, 2, is the one Serialize assumes when saving; the two must be raised
    // together when a field is added.
    oClass.Label("Basic FMod event"_xs).Icon(xIcons::FMod).Version(1, 2);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Audio());
    xMETA_METHOD(oClass, 0x2263u, Sc_Start).SetIcon(xIcons::FModPlay);
    xMETA_METHOD(oClass, 0x2264u, Sc_Stop).SetIcon(xIcons::FModStop);
    xMETA_METHOD(oClass, 0x081EB2E4u, Sc_StopImmediate).SetIcon(xIcons::FModStop);
    xMETA_ATTRIBUTE(oClass, 0x2267u, m_bPlayOnStart);
    xMETA_ATTRIBUTE(oClass, 0x08D98D43u, m_bSaveWhetherPlaying)
        .SetHelp("Save whether this event has at least one playing instance when saving.\n"
                 "When realoaded, plays one instance if it had at least one instance when saved"_xs);
    xMETA_ATTRIBUTE(oClass, 0x2265u, m_oEvent);
}

xCBasicFModEventGo::xCBasicFModEventGo() { SetGameUpdatable(false); }

xCBasicFModEventGo::~xCBasicFModEventGo() { xFreeAll(m_vpInstances); }

bool xCBasicFModEventGo::Serialize(xISerializer& serializer)
{
    if (!xCPosRotGo::Serialize(serializer) || !serializer.Serialize(m_oEvent, "m_oEvent"))
        return false;
    // Saving writes the current layout, so every field goes out; loading goes by the minor version
    // in the data. Data of minor 1, for example, yields m_bPlayOnStart, while
    // m_bSaveWhetherPlaying is not read and keeps the value it had.
    unsigned const uMinor = serializer.IsSaving() ? 2u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (uMinor >= 1 && !serializer.Serialize(m_bPlayOnStart, "m_bPlayOnStart"))
        return false;
    if (uMinor >= 2 && !serializer.Serialize(m_bSaveWhetherPlaying, "m_bSaveWhetherPlaying"))
        return false;
    return true;
}

void xCBasicFModEventGo::BuildShortName(xCTString<char>& name) const
{
    m_oEvent.BuildShortName(name);
    if (name.IsEmpty())
        xCPosRotGo::BuildShortName(name);
}

void xCBasicFModEventGo::OnGameRegister()
{
    xCPosRotGo::OnGameRegister();
    m_v3CurrentPos = GetInitialPos();
    m_oEvent.Initialize();
}

void xCBasicFModEventGo::OnGameUnregister()
{
    m_oEvent.Terminate();
    xCPosRotGo::OnGameUnregister();
}

void xCBasicFModEventGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCPosRotGo::GameCheck(kind, report);
    if (kind != xSGameCheck::ePreStart || m_oEvent.GetDesc())
        return;
    xCTString<char> sText;
    xStringBlindFormat(sText, "FMod Event {0} has an invalid sound", GetGoName().Sz());
    report.AddEntry(xSGameReportLevel::eWarning, sText, 0u, static_cast<xIGameAtom const*>(this));
}

void xCBasicFModEventGo::GameStart()
{
    xCPosRotGo::GameStart();
    // Must come before StartNewInstance, which starts the instance at m_v3CurrentPos; a SetPos
    // from before the start would otherwise still count.
    m_v3CurrentPos = GetInitialPos();
    if (m_bPlayOnStart)
        StartNewInstance();
}

void xCBasicFModEventGo::GameStop()
{
    StopAllInstances(true);
    m_v3CurrentPos = GetInitialPos();
    xCPosRotGo::GameStop();
}

void xCBasicFModEventGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    if (info.m_bRunTimeState)
        return;
    // The description is tested first, since the 2-D and radius queries are made only on an event
    // that has one. An event without one gets the error icon, a 2-D event its own icon, any other
    // the class icon.
    if (!m_oEvent.GetDesc())
        renderer.DrawIcon(xCTStr<char>(c_szErrorIcon), m_v3CurrentPos, 0.0f, xColors::White);
    else if (m_oEvent.IsFMod2d())
        renderer.DrawIcon(xCTStr<char>(c_sz2dIcon), m_v3CurrentPos, 0.0f, xColors::White);
    else
        renderer.DrawIcon(*GetMetaClass(), m_v3CurrentPos, 0.0f, xEMetaIconType::eNormal);
    if ((info.m_bHighlighted || info.m_bSelected) && m_oEvent.GetDesc() && m_oEvent.IsFMod3d())
    {
        renderer.DrawSphereCircle(m_v3CurrentPos, m_oEvent.GetRadiusMin(), info.m_oDrawOpt);
        renderer.DrawSphereCircle(m_v3CurrentPos, m_oEvent.GetRadiusMax(), info.m_oDrawOpt);
    }
}

xIMetaType const* xCBasicFModEventGo::GetGoStateType() const
{
    return xCTRegisterClass<xCBasicFModEventGoState>::MetaClass();
}

void xCBasicFModEventGo::SaveGoState(xIGoState& state) const
{
    // A state of another type fails the cast and is left untouched. Only whether a handle is
    // listed is kept, not how many: three playing instances are saved as true, and a load brings
    // back one. The m_bSaveWhetherPlaying option is not looked at here; LoadGoState applies it.
    if (auto* const pState = dynamic_cast<xCBasicFModEventGoState*>(&state))
    {
        pState->m_v3CurrentPos = m_v3CurrentPos;
        pState->m_bIsPlaying = !m_vpInstances.IsEmpty();
    }
}

void xCBasicFModEventGo::LoadGoState(xIGoState const& state)
{
    auto const* const pState = dynamic_cast<xCBasicFModEventGoState const*>(&state);
    if (!pState)
        return;
    // Set before any start, so that a restored instance begins at the saved position.
    m_v3CurrentPos = pState->m_v3CurrentPos;
    // What was playing before the load is stopped in any case; the state decides only whether one
    // new instance follows. With m_bSaveWhetherPlaying off, a load starts nothing.
    StopAllInstances(true);
    if (pState->m_bIsPlaying && m_bSaveWhetherPlaying && m_vpInstances.IsEmpty())
        StartNewInstance();
}

void xCBasicFModEventGo::SetInitialPos(xCVec3 const& position)
{
    xCPosRotGo::SetInitialPos(position);
    m_v3CurrentPos = position;
}

void xCBasicFModEventGo::SetPos(xCVec3 const& position)
{
    m_v3CurrentPos = position;
    for (xCFModEvent3dInstance* pInstance : m_vpInstances)
        pInstance->TryUpdate3d(position);
}

void xCBasicFModEventGo::StartNewInstance()
{
    if (!m_oEvent.GetDesc())
        return;
    auto* const pInstance = new xCFModEvent3dInstance;
    if (!m_oEvent.Get3dInstance(*pInstance))
    {
        delete pInstance;
        return;
    }
    // Listing the handle and setting the finished call both come before Start: if the end is
    // reported during Start, Notify3dInstanceFinished must be set and must find the handle to free
    // it. For the same reason pInstance is not used after Start.
    m_vpInstances.AddCopy(pInstance);
    pInstance->m_oFinishedCall = xCFModEventInstance::xTFinishedCall(this, &xCBasicFModEventGo::Notify3dInstanceFinished);
    pInstance->Start(m_v3CurrentPos);
}

void xCBasicFModEventGo::StopAllInstances(bool immediate)
{
    // The loop runs over a copy because a stop can report the end through
    // Notify3dInstanceFinished, which removes the entry from m_vpInstances and would shift the
    // list under a loop over it.
    xCTVector<xCFModEvent3dInstance*> const vpCopy = m_vpInstances;
    for (xCFModEvent3dInstance* pInstance : vpCopy)
        pInstance->Stop(immediate);
}

void xCBasicFModEventGo::Notify3dInstanceFinished(xCFModEventInstance& instance, bool)
{
    xRemoveInstance(m_vpInstances, instance);
}

// ---------------------------------------------------------------------------
// The event component

void xCFModEventGoCpt::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("FMod event component"_xs).Icon(xIcons::FMod).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x0722C2A3u, m_oEvent);
    xMETA_ATTRIBUTE(oClass, 0x0722C384u, m_bPlayOnStart);
}

xCFModEventGoCpt::~xCFModEventGoCpt() { xFreeAll(m_vpInstances); }

bool xCFModEventGoCpt::Serialize(xISerializer& serializer)
{
    return xCGoComponent::Serialize(serializer) && serializer.Serialize(m_oEvent, "m_oEvent") &&
           serializer.Serialize(m_bPlayOnStart, "m_bPlayOnStart");
}

void xCFModEventGoCpt::BuildShortName(xCTString<char>& name) const
{
    m_oEvent.BuildShortName(name);
    if (name.IsEmpty())
        xCGoComponent::BuildShortName(name);
}

void xCFModEventGoCpt::OnGameRegister()
{
    xCGoComponent::OnGameRegister();
    m_oEvent.Initialize();
}

void xCFModEventGoCpt::OnGameUnregister()
{
    m_oEvent.Terminate();
    xCGoComponent::OnGameUnregister();
}

void xCFModEventGoCpt::GameStart()
{
    xCGoComponent::GameStart();
    // The owner supplies the position, so a component without one starts nothing, even with play
    // on start set.
    if (m_bPlayOnStart && m_oEvent.GetDesc() && GetOwner())
        StartNewInstance(GetOwner()->GetPos());
}

void xCFModEventGoCpt::GameStop()
{
    StopAllInstances(true);
    xCGoComponent::GameStop();
}

void xCFModEventGoCpt::StartNewInstance(xCVec3 const& position)
{
    auto* const pInstance = new xCFModEvent3dInstance;
    if (!m_oEvent.Get3dInstance(*pInstance))
    {
        delete pInstance;
        return;
    }
    m_vpInstances.AddCopy(pInstance);
    pInstance->m_oFinishedCall = xCFModEventInstance::xTFinishedCall(this, &xCFModEventGoCpt::Notify3dInstanceFinished);
    pInstance->Start(position);
}

void xCFModEventGoCpt::StopAllInstances(bool immediate)
{
    // Counts down because a stop may remove its own entry through the finished call: with three
    // handles the order is 2, 1, 0, and removing entry 2 leaves 0 and 1 in place. The index is
    // tested against the count on each pass in case a stop removed more than one entry; a handle
    // without an event is skipped.
    for (unsigned i = m_vpInstances.GetCount(); i-- > 0;)
        if (i < m_vpInstances.GetCount() && m_vpInstances[i]->HasEvent())
            m_vpInstances[i]->Stop(immediate);
}

void xCFModEventGoCpt::Notify3dInstanceFinished(xCFModEventInstance& instance, bool)
{
    xRemoveInstance(m_vpInstances, instance);
}

void xCFModEventGoCpt::UpdateAllInstances3d(xCVec3 const& position)
{
    // The component stores no position, so the caller must pass the new one whenever the sound
    // should move.
    for (xCFModEvent3dInstance* pInstance : m_vpInstances)
        pInstance->TryUpdate3d(position);
}

void xCFModEventGoCpt::UpdateAllInstances3d(xCVec3 const& position, xCVec3 const& velocity)
{
    for (xCFModEvent3dInstance* pInstance : m_vpInstances)
        pInstance->TryUpdate3d(position, velocity);
}

// ---------------------------------------------------------------------------
// The preload object

void xCFModEventPreloadGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("FMod event preload state"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x08E328A8u, m_uLoadRequestsCount);
}

bool xCFModEventPreloadGoState::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_uLoadRequestsCount, "m_uLoadRequestsCount");
}

void xCFModEventGroupsPreloadGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("FMod event preload"_xs).Icon(xIcons::FMod).Version(1, 0);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Audio());
    xMETA_ATTRIBUTE(oClass, 0x2289u, m_bLoadOnStart).SetLabel("Load data on start"_xs);
    xMETA_ATTRIBUTE(oClass, 0x228Cu, m_oGroups);
    xMETA_METHOD(oClass, 0x228Au, Sc_RequestSyncLoadData).SetLabel("Load"_xs);
    xMETA_METHOD(oClass, 0x228Bu, Sc_RequestSyncUnloadData).SetLabel("Release"_xs);
}

bool xCFModEventGroupsPreloadGo::Serialize(xISerializer& serializer)
{
    return xIImmaterialGo::Serialize(serializer) && serializer.Serialize(m_oGroups, "m_oGroups") &&
           serializer.Serialize(m_bLoadOnStart, "m_bLoadOnStart");
}

void xCFModEventGroupsPreloadGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    m_oGroups.Initialize();
}

void xCFModEventGroupsPreloadGo::OnGameUnregister()
{
    m_oGroups.Terminate();
    xIImmaterialGo::OnGameUnregister();
}

void xCFModEventGroupsPreloadGo::GameStart()
{
    xIImmaterialGo::GameStart();
    if (m_bLoadOnStart)
        _RequestSyncLoadData();
}

void xCFModEventGroupsPreloadGo::GameStop()
{
    xIImmaterialGo::GameStop();
    // One unload is enough however many requests are open, since counted requests load the data
    // just once: three open requests still mean one UnloadData. Zeroing the count lets the next
    // game start begin afresh.
    if (m_uLoadRequests != 0)
        m_oGroups.UnloadData();
    m_uLoadRequests = 0;
}

xIMetaType const* xCFModEventGroupsPreloadGo::GetGoStateType() const
{
    return xCTRegisterClass<xCFModEventPreloadGoState>::MetaClass();
}

void xCFModEventGroupsPreloadGo::SaveGoState(xIGoState& state) const
{
    if (auto* const pState = dynamic_cast<xCFModEventPreloadGoState*>(&state))
        pState->m_uLoadRequestsCount = m_uLoadRequests;
}

void xCFModEventGroupsPreloadGo::LoadGoState(xIGoState const& state)
{
    auto const* const pState = dynamic_cast<xCFModEventPreloadGoState const*>(&state);
    if (!pState)
        return;
    // Only a change between zero and non-zero touches the data. Saved 2 with 0 open loads once and
    // sets the count to 2; saved 1 with 3 open calls neither and sets the count to 1; saved 0 with
    // 3 open unloads once.
    if (pState->m_uLoadRequestsCount != 0 && m_uLoadRequests == 0)
        m_oGroups.LoadData();
    else if (pState->m_uLoadRequestsCount == 0 && m_uLoadRequests != 0)
        m_oGroups.UnloadData();
    m_uLoadRequests = pState->m_uLoadRequestsCount;
}

void xCFModEventGroupsPreloadGo::_RequestSyncLoadData()
{
    // The old count is tested, so only the step from 0 to 1 loads; a second request merely raises
    // the count to 2.
    if (m_uLoadRequests++ == 0)
        m_oGroups.LoadData();
}

void xCFModEventGroupsPreloadGo::_RequestSyncUnloadData()
{
    // An unload without an open request is ignored; the unsigned count would otherwise wrap below
    // zero to its largest value.
    if (m_uLoadRequests == 0)
        return;
    if (m_uLoadRequests == 1)
        m_oGroups.UnloadData();
    --m_uLoadRequests;
}

// ---------------------------------------------------------------------------
// The code-driven sample

void xCSampleFModCodeDrivenEventGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Sample FMod code driven event"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x2266u, m_oEvent);
}

xCSampleFModCodeDrivenEventGo::xCSampleFModCodeDrivenEventGo() { SetGameUpdatable(true); }

bool xCSampleFModCodeDrivenEventGo::Serialize(xISerializer& serializer)
{
    return xCPosRotGo::Serialize(serializer) && serializer.Serialize(m_oEvent, "m_oEvent");
}

void xCSampleFModCodeDrivenEventGo::OnGameRegister()
{
    xCPosRotGo::OnGameRegister();
    m_oEvent.Initialize();
}

void xCSampleFModCodeDrivenEventGo::OnGameUnregister()
{
    m_oEvent.Terminate();
    xCPosRotGo::OnGameUnregister();
}

void xCSampleFModCodeDrivenEventGo::GameStart()
{
    xCPosRotGo::GameStart();
    if (!m_oEvent.GetDesc() || !m_oEvent.Get3dInstance(m_oInstance))
        return;
    // Binding is by name and comes before Start; index 0 is "Foo" and index 1 is "Bar", the order
    // GameUpdate relies on.
    for (unsigned i = 0; i < 2; ++i)
        m_aoParameters[i].Initialize(m_oInstance, c_aoSampleParameters[i].m_sName);
    m_oInstance.Start(GetInitialPos());
}

void xCSampleFModCodeDrivenEventGo::GameStop()
{
    if (m_oInstance.HasEvent())
        m_oInstance.Stop(true);
}

void xCSampleFModCodeDrivenEventGo::GameUpdate(xSTime const& time)
{
    xCPosRotGo::GameUpdate(time);
    // Only "Foo" is driven here; while its m_pParameter is null there is nothing to set, and the
    // update applies no value.
    if (m_aoParameters[0].m_pParameter)
        m_aoParameters[0].ApplyValue(GetCurrentParamValue());
}

float xCSampleFModCodeDrivenEventGo::GetCurrentParamValue() const
{
    xCGameScene const* const pScene = GetScene();
    // Without a scene the time is 0 and so is the value. The period is one second: 0.25 s gives 1,
    // 0.5 s about 0 and 0.75 s gives -1.
    float const fTime = pScene ? pScene->GetGameTime().m_fTotal : 0.0f;
    return std::sin(2.0f * 3.14159265358979f * fTime);
}

void xCSampleFModCodeDrivenEventGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCPosRotGo::GameCheck(kind, report);
    m_oEvent.CheckParameters(xCTBuffer<xCFModCodeDrivenEventParameter const>(c_aoSampleParameters, 2), kind, report);
}

void xCSampleFModCodeDrivenEventGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    // The instance starts at the placed position and this class does not move it, so the icon and
    // the event's drawing use that position too.
    if (!info.m_bRunTimeState)
        renderer.DrawIcon(*GetMetaClass(), GetInitialPos(), 0.0f, xEMetaIconType::eNormal);
    if (info.m_bHighlighted || info.m_bSelected)
        m_oEvent.DebugDraw(GetInitialPos(), renderer, info);
}
