// The base of particle effector settings: the shared, saved description of
// one effector of a particle effect, with its active flag.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xRsSettings.h"

class xCDebugDrawInfo;
class xCImRenderer;
class xCMatrix4;

class xI3dParticleEffectorSetting : public xIRsSettings
{
    xMETA_ABSTRACT_CLASS(xI3dParticleEffectorSetting, xIRsSettings, 0x04BC30AA);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The base part, then the active flag.
    bool Serialize(xISerializer& serializer) override;

    virtual void DebugDrawAt(xCMatrix4 const&, xCImRenderer&, xCDebugDrawInfo const&) const {}
    // The half-size margin the effector adds to its particles; the base
    // leaves it unchanged.
    virtual float ModifyParticlesHalfSizeMargin(float margin) const { return margin; }

    bool GetActive() const { return m_bActive; }
    // Stores the flag and reports the change.
    void UiSetActive(bool active);

    bool m_bActive = true;

protected:
    // The minor version the loaded data records for the class, or the given
    // one when saving.
    static xUInt32 _GetMinor(xISerializer& serializer, xUInt32 classId, xUInt32 currentMinor);
};
