// The sound game call.
#include "Common/Audio/Game/xSoundCall.h"

#include "Common/Audio/Game/xBasicSoundGo.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Common/Game/Scene/xGameScene.h"

// Plays a sound description when a game signal fires. Call picks the time and the 2-D or 3-D form
// and records the play in one of two member instances, which OnGameUnregister later uses to stop
// what is still sounding.
xREGISTER_CLASS(xCSoundCall);

void xCSoundCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Play sound"_xs).Version(1, 0).Icon(xIcons::Sound);
}

bool xCSoundCall::Serialize(xISerializer& serializer)
{
    return xIGameCall::Serialize(serializer) && serializer.Serialize(m_oSound, "m_oSound");
}

void xCSoundCall::Call()
{
    xCGameCallSignalInfo const& rInfo = GetSignalInfo();
    xCGameScene const* pScene = rInfo.GetScene();
    // The firing's own scene comes first, then that of the owning signal; with neither, the play
    // is stamped with time 0.
    if (!pScene && GetOwningSignal())
        pScene = GetOwningSignal()->GetScene();
    float const fNow = pScene ? pScene->GetGameTime().m_fTotal : 0.0f;
    unsigned const uLoops = m_oSound.GetCanLoop() ? 0xFFFFFFFFu : 0u;
    if (m_oSound.Get2d())
        m_oSound.Play2d(fNow, uLoops, &m_o2dInstance);
    else
        m_oSound.Play3d(rInfo.GetPosition(), fNow, uLoops, &m_o3dInstance);
}

void xCSoundCall::OnGameRegister() { m_oSound.GameRegister(); }

void xCSoundCall::OnGameUnregister()
{
    // Both instances are checked, since the description may have changed between 2-D and 3-D after
    // a play. They are stopped before GameUnregister lets go of the sound they use.
    if (xCBasicSoundGo::IsInstancePlaying(m_o2dInstance))
        m_o2dInstance.Stop();
    if (xCBasicSoundGo::IsInstancePlaying(m_o3dInstance))
        m_o3dInstance.Stop();
    // Keeps the next registration from starting with a play time of this one.
    m_oSound.ResetLastPlayTime();
    m_oSound.GameUnregister();
}

void xCSoundCall::BuildShortName(xCTString<char>& name) const
{
    // A description without a sound names only its own class.
    if (m_oSound.m_rrSound.IsEmpty())
        name.Assign("Play sound");
    else
        m_oSound.BuildShortName(name);
}
