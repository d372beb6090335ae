// The transformable interface's callbacks.
#include "Common/Game/Objects/xGameTransformable.h"

// Tells listeners of transform changes by handing one of two callback lists to a shared loop. The
// setters store the value before notifying, so callbacks can read the new one. Mask 7 sets the
// three lowest bits for position, 56 the next three for rotation.
void xCallTransformCallbacks(xCTVector<xCTCall1<unsigned int>> const& calls, unsigned int mask)
{
    // By index and by copy: the vector may grow during a call.
    for (unsigned i = 0; i < calls.GetCount(); ++i)
    {
        xCTCall1<unsigned int> const oCall = calls[i];
        oCall(mask);
    }
}

void xIGameTransformable::OnInitialTransformChanged(unsigned int mask) const
{
    xCallTransformCallbacks(m_voInitTransformCallbacks, mask);
}

void xIGameTransformable::OnCurrentTransformChanged(unsigned int mask) const
{
    xCallTransformCallbacks(m_voCurTransformCallbacks, mask);
}

void xIGameTransformable::SetInitialPosition(xCVec3 const& pos)
{
    SetInitialPos(pos);
    OnInitialTransformChanged(7u);
}

void xIGameTransformable::SetInitialRotation(xCQuaternion const& rot)
{
    SetInitialRot(rot);
    OnInitialTransformChanged(56u);
}
