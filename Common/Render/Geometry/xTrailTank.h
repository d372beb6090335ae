// The trail tank: the store of a trail or rope object's ribbons, a resource
// so that the render module can keep its device buffers. Only what the
// render module reads of it so far: its bounds and change counter.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Math/Volumes/xBox3.h"

class xCMetaClass;

class xCTrailTank : public xIResource
{
    xMETA_CLASS(xCTrailTank, xIResource, 0x1653u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCTrailTank() = default;
    ~xCTrailTank() override;

    bool ReinstallAfterHardwareContextRestored() override;
    bool Install() override;
    bool Uninstall() override;
    void LoadDefault() override {}

    xCBox3 m_oBounds{xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 0.0f)};
    xInt32 m_iChangeCount = 0;
};
