// The detect component: the containment test, its level checks, stored form
// and debug drawing.
#include "Common/Game/Objects/xGoCptDetect.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Logic/xGoPtrCheck.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xOBox3.h"

// Answers whether a target object lies within a placed volume, and checks, stores and draws that
// volume. The target is kept by name, resolved in GameStart and released in GameStop, so Detect
// can only succeed between the two. The extent is in local space, and m_m4Transform places it in
// the world.
xREGISTER_CLASS(xCGoCptDetect);

void xCGoCptDetect::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Detect component"_xs).Version(1, 0).Icon(xIcons::Radar);
    xMETA_ATTRIBUTE(oClass, 18321u, m_oExtent).SetLabel("Extent"_xs);
    xMETA_ATTRIBUTE(oClass, 18322u, m_pTarget).SetLabel("Detected target"_xs);
}

xCGoCptDetect::xCGoCptDetect() : m_pTarget(*this, xSGoPtrContext::eDefault), m_oExtent(xCVec3(1.0f, 0.5f, 1.0f)) {}

// The target is built with this component as its owner and takes over only the name. It starts
// unresolved, whatever state the source was in.
xCGoCptDetect::xCGoCptDetect(xCGoCptDetect const& other)
    : xCGoComponent(other), m_pTarget(*this, xSGoPtrContext::eDefault), m_oExtent(other.m_oExtent),
      m_m4Transform(other.m_m4Transform)
{
    m_pTarget.SetTargetName(other.m_pTarget.GetTargetName());
}

bool xCGoCptDetect::Serialize(xISerializer& serializer)
{
    // The order is the stored layout, and the first failure ends the chain.
    return xCGoComponent::Serialize(serializer) && m_pTarget.Serialize(serializer, nullptr) &&
           m_oExtent.Serialize(serializer, nullptr) && m_m4Transform.Serialize(serializer, nullptr);
}

void xCGoCptDetect::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    if (kind != xSGameCheck::ePreStart)
        return;
    xWarnIfGoPtrEmptyOrNotFound(report, m_pTarget, "Detector has unknown target"_xs, 0, this);
    // Detect inverts the transform by a short cut that holds only for perpendicular rows of unit
    // length. A row of length 2 would give a wrong local point. The translation row is not part of
    // the test.
    if (!xCVec3::IsBaseOrthonormal(m_m4Transform.GetRow(0), m_m4Transform.GetRow(1), m_m4Transform.GetRow(2)))
        report.AddEntry(xSGameReportLevel::eWarning, "Transform is not orthonormal"_xs, 0,
                        static_cast<xIGameAtom const*>(GetOwner()));
}

void xCGoCptDetect::GameStart()
{
    xCGoComponent::GameStart();
    m_pTarget._TryToResolve();
}

void xCGoCptDetect::GameStop()
{
    // Released before the base stops, the reverse of GameStart.
    m_pTarget.Unresolve();
    xCGoComponent::GameStop();
}

void xCGoCptDetect::GetWorldOBox(xCOBox3& box) const
{
    box.m_m4Transform = m_m4Transform;
    m_oExtent.ExtendBounding(box.m_b3Box);
}

void xCGoCptDetect::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    m_oExtent.DebugDraw3d(renderer, m_m4Transform, info.m_oDrawOpt);
}
