// The coordinate record of layouts.
#include "Common/UI/Layouts/x2dElemCoord.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/UI/Layouts/x2dElementDesc.h"

// Turns a stored pair of fractions into pixels and reads or writes that pair.
xREGISTER_CLASS(xC2dElemCoord);

void xC2dElemCoord::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("2d Elem Coord"_xs);
}

xCInt2 xC2dElemCoord::ComputeLocalCoord(xCIntRect const& root, xCIntRect const& parent) const
{
    float const fRootH = float(root.m_i2Size.m_iY);
    // With x = 0.5, a parent 800 wide gives 400; with the absolute flag and a 1920x1080 root it
    // gives 540.
    return xCInt2(xC2dElementDesc::Round(m_fX * (m_bAbsolute ? fRootH : float(parent.m_i2Size.m_iX))),
                  xC2dElementDesc::Round(m_fY * (m_bAbsolute ? fRootH : float(parent.m_i2Size.m_iY))));
}

bool xC2dElemCoord::Serialize(xISerializer& serializer, char const*)
{
    // This order is the stored format, and the first failure skips the remaining fields.
    return serializer.Serialize(m_bReserved, "") && serializer.Serialize(m_bAbsolute, "") &&
           serializer.Serialize(m_fX, "") && serializer.Serialize(m_fY, "");
}
