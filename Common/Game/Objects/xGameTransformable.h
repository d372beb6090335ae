// The transform protocol of game objects as an interface of its own, for
// transformable things that are not game objects: an initial and a current
// transform, each with callbacks told of its changes. The base stores none.
#pragma once

#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xAxisFreedom.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"

// Calls each callback with the mask, in order; a callback may add another.
void xCallTransformCallbacks(xCTVector<xCTCall1<unsigned int>> const& calls, unsigned int mask);

class xIGameTransformable
{
public:
    virtual ~xIGameTransformable() = default;

    virtual xCAxisFreedom GetPosFreedom() const { return xCAxisFreedom::All; }
    virtual xCAxisFreedom GetRotFreedom() const { return xCAxisFreedom::All; }
    virtual void SetInitialPos(xCVec3 const&) {}
    virtual xCVec3 GetInitialPos() const { return xCVec3::Null; }
    virtual void SetInitialRot(xCQuaternion const&) {}
    virtual xCQuaternion GetInitialRot() const { return xCQuaternion::Identity; }
    // Calls every initial-transform callback with the mask.
    virtual void OnInitialTransformChanged(unsigned int mask) const;
    virtual void SetPos(xCVec3 const&) {}
    virtual xCVec3 GetPos() const { return GetInitialPos(); }
    virtual void SetRot(xCQuaternion const&) {}
    virtual xCQuaternion GetRot() const { return GetInitialRot(); }
    virtual void OnCurrentTransformChanged(unsigned int mask) const;

    // SetInitialPos then OnInitialTransformChanged(7); the rotation with 56.
    void SetInitialPosition(xCVec3 const& pos);
    void SetInitialRotation(xCQuaternion const& rot);

    xCTVector<xCTCall1<unsigned int>> m_voInitTransformCallbacks;
    xCTVector<xCTCall1<unsigned int>> m_voCurTransformCallbacks;
};
