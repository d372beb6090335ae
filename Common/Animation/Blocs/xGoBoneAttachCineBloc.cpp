// The bone-attach bloc.
#include "Common/Animation/Blocs/xGoBoneAttachCineBloc.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"

// Applies a bone attachment on each update of the bloc's span. Whether it can be applied is asked
// once, in Entering, and kept in m_bActive for the updates until Exiting clears it. The attachment
// follows the bloc's life: initialized by the constructor, registered on load, unregistered on
// unload and terminated by the destructor.
xREGISTER_CLASS(xCGoBoneAttachCineBloc);

void xCGoBoneAttachCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("GO bone attach"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x0726ADB3u, m_oAttach);
}

xCGoBoneAttachCineBloc::xCGoBoneAttachCineBloc() : xIDurationCineBloc(1.0f) { m_oAttach.Initialize(*this); }

// Runs the default constructor first, so the attachment is initialized for this bloc before its
// settings are assigned. The base fields are copied by hand, so a new one has to be added here
// too. The copy starts inactive.
xCGoBoneAttachCineBloc::xCGoBoneAttachCineBloc(xCGoBoneAttachCineBloc const& other) : xCGoBoneAttachCineBloc()
{
    m_fDuration = other.m_fDuration;
    m_fStartTime = other.m_fStartTime;
    m_sBlocName = other.m_sBlocName;
    m_bEnabled = other.m_bEnabled;
    m_uLine = other.m_uLine;
    m_oAttach = other.m_oAttach;
}

xCGoBoneAttachCineBloc::~xCGoBoneAttachCineBloc() { m_oAttach.Terminate(); }

bool xCGoBoneAttachCineBloc::Serialize(xISerializer& serializer)
{
    return xIDurationCineBloc::Serialize(serializer) && m_oAttach.Serialize(serializer, "m_oAttach");
}

void xCGoBoneAttachCineBloc::LoadData()
{
    xIDurationCineBloc::LoadData();
    m_oAttach.OnGameRegister();
}

void xCGoBoneAttachCineBloc::OnPostGameRegister() { m_oAttach.OnPostGameRegister(); }

void xCGoBoneAttachCineBloc::UnloadData()
{
    m_oAttach.OnGameUnregister();
    xIDurationCineBloc::UnloadData();
}

void xCGoBoneAttachCineBloc::Entering(xSTime const& time)
{
    xIDurationCineBloc::Entering(time);
    // An attachment that becomes possible later in the span is not picked up until the bloc is
    // entered again.
    m_bActive = m_oAttach.CanApplyTransform();
}

void xCGoBoneAttachCineBloc::Update(xSTime const& time)
{
    xIDurationCineBloc::Update(time);
    if (m_bActive)
        m_oAttach.ApplyTransform(false);
}

void xCGoBoneAttachCineBloc::Exiting(xSTime const& time)
{
    m_bActive = false;
    xIDurationCineBloc::Exiting(time);
}
