// The graph plug: registration, stored form, renaming and plug geometry.
#include "Common/Render/Graphs/x2dGraphPlug.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Render/Graphs/x2dGraph.h"

#include <cmath>

// Stores plugs, guards their names and works out where they and their curves are drawn. Geometry
// is never stored: GetPosition derives it on each call from the owner's rectangle and the plug's
// place in its list, and GetBestBorderPosition builds on that. Plugs owned by a graph are treated
// apart from those of ordinary nodes, because they are drawn on the frame that surrounds the
// nodes. The typed plugs share the Serialize of the template, which is instantiated here.
xREGISTER_CLASS(xI2dGraphPlug);

namespace
{
constexpr float c_fTitleHeight = 16.0f;
constexpr float c_fTangent = 200.0f;

// Spelled out as ASCII ranges, so the answer does not depend on the locale.
bool IsNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

// A plug without a node gives false, as a dynamic_cast of null yields null.
bool IsGraphOwned(xI2dGraphPlug const& plug) { return dynamic_cast<xC2dGraph const*>(plug.GetNode()) != nullptr; }

// The comparisons are strict: a point exactly on the border is outside.
bool IsInside(xI2dGraphNode const& node, xCVec2 const& point)
{
    return point.m_fX > node.m_v2Pos.m_fX && point.m_fX < node.m_v2Pos.m_fX + node.m_v2Size.m_fX &&
           point.m_fY > node.m_v2Pos.m_fY && point.m_fY < node.m_v2Pos.m_fY + node.m_v2Size.m_fY;
}
} // namespace

void xI2dGraphPlug::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Version(1, 1);
    xMETA_PROPERTY(oClass, 85234584, UiGetName, UiSetName).SetLabel("Name"_xs);
    xMETA_PROPERTY(oClass, 85234585, UiGetComment, UiSetComment).SetLabel("Comment"_xs);
}

bool xI2dGraphPlug::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    if (!serializer.Serialize(m_uDirection, "m_uDirection") || !serializer.Serialize(m_sName, "m_sName"))
        return false;
    if (!xSerializeObjectPointer(serializer, m_pNode, "m_pNode"))
        return false;
    // The version asked for is that of this base class, not of the typed plug being read. Minor 0
    // has no comment, so the member is emptied and nothing more is read.
    if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() == 0)
    {
        m_sComment = xCTString<char>();
        return true;
    }
    return serializer.Serialize(m_sComment, "m_sComment");
}

template <class T>
bool xCT2dGraphPlug<T>::Serialize(xISerializer& serializer)
{
    return xI2dGraphPlug::Serialize(serializer) && xSTSerialize<T>::Serialize(serializer, m_tDefaultValue, "m_tDefaultValue");
}

// The template's Serialize is defined in this file only, so each value type needs its line here; a
// typed plug with a new value type would not link without one.
template class xCT2dGraphPlug<float>;
template class xCT2dGraphPlug<xCVec2>;
template class xCT2dGraphPlug<xCVec3>;
template class xCT2dGraphPlug<xCColor>;
template class xCT2dGraphPlug<xCMatrix4>;
template class xCT2dGraphPlug<bool>;

// An empty text is valid, as it has no character to refuse.
bool xI2dGraphPlug::IsValidName(xCTStr<char> const& name)
{
    for (unsigned i = 0; i < name.GetLength(); ++i)
        if (!IsNameChar(name[i]))
            return false;
    return true;
}

void xI2dGraphPlug::UiSetName(xCTString<char> const& name)
{
    if (IsValidName(name))
        m_sName = name;
}

// The length is tested first so that both characters exist: "u_" passes, "u" does not.
bool xI2dGraphPlug::UiIsNameEnabled() const { return m_sName.GetLength() >= 2 && m_sName[0] == 'u' && m_sName[1] == '_'; }

xCVec2 xI2dGraphPlug::GetPosition() const
{
    if (!m_pNode)
        return xCVec2(0.0f, 0.0f);
    xI2dGraphNode const& rNode = *m_pNode;
    xCTVector<xI2dGraphPlug*> const& rList = IsInput() ? rNode.m_vpInPlugs : rNode.m_vpOutPlugs;
    unsigned uIndex = rList.Find(const_cast<xI2dGraphPlug*>(this));
    // A plug missing from its owner's list is placed as if it were the first.
    if (uIndex == xCt::uMax)
        uIndex = 0;
    float const fX = IsInput() ? rNode.m_v2Pos.m_fX - 1.0f : rNode.m_v2Pos.m_fX + rNode.m_v2Size.m_fX + 1.0f;
    // The height below the title is split into one part more than there are plugs. In a node at y
    // 0 with height 100, two inputs share 84 units and sit at y 44 and 72. The added one also
    // keeps the divisor above zero.
    float const fShare = float(uIndex + 1) / float(rList.GetCount() + 1);
    return xCVec2(fX, rNode.m_v2Pos.m_fY + c_fTitleHeight + fShare * (rNode.m_v2Size.m_fY - c_fTitleHeight));
}

// The point is ignored. For an ordinary node an input gives +200 and an output -200; for a graph's
// own plugs the signs are swapped.
xCVec2 xI2dGraphPlug::GetBestTangent(xCVec2 const&) const
{
    // A graph's own plugs face inwards.
    float const fSign = (IsInput() ? 1.0f : -1.0f) * (IsGraphOwned(*this) ? -1.0f : 1.0f);
    return xCVec2(fSign * c_fTangent, 0.0f);
}

xCVec2 xI2dGraphPlug::GetBestBorderPosition(xCVec2 const& point) const
{
    xCVec2 const v2Plug = GetPosition();
    if (!m_pNode || IsGraphOwned(*this))
        return v2Plug;
    float const fSize = GetSize().m_fX;
    // The aim is shifted by the plug's width, first in y and then in x, the second test using the
    // shifted y. With the plug at (0, 50), width 8 and the point (100, 50), the aim becomes (100,
    // 58) and then (108, 58).
    xCVec2 v2Target = point;
    if (v2Target.m_fX > v2Plug.m_fX)
        v2Target.m_fY += fSize;
    else if (v2Target.m_fX < v2Plug.m_fX)
        v2Target.m_fY -= fSize;
    if (v2Target.m_fY > v2Plug.m_fY)
        v2Target.m_fX += fSize;
    else if (v2Target.m_fY < v2Plug.m_fY)
        v2Target.m_fX -= fSize;
    float const fDx = v2Target.m_fX - v2Plug.m_fX;
    float const fDy = v2Target.m_fY - v2Plug.m_fY;
    float const fLength = std::sqrt(fDx * fDx + fDy * fDy);
    // A point equal to the plug's position is not shifted and leaves a length of zero, by which
    // the steps below would divide.
    if (fLength <= 0.0f)
        return v2Plug;
    // One unit per step; a walk never needs more steps than the rectangle's
    // half perimeter.
    xCVec2 v2At = v2Plug;
    unsigned const uMaxSteps = unsigned(m_pNode->m_v2Size.m_fX + m_pNode->m_v2Size.m_fY) + 2;
    for (unsigned i = 0; i < uMaxSteps && IsInside(*m_pNode, v2At); ++i)
        v2At = xCVec2(v2At.m_fX + fDx / fLength, v2At.m_fY + fDy / fLength);
    return v2At;
}
