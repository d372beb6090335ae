// The animated geometry component: a geometry component that also names the
// animation its body plays. Animated 3-D objects do not exist yet, so the
// component shows its geometry as the plain component does and holds the
// reference for the objects that will play it.
#pragma once

#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Graphics/xGoCptGeometry.h"

class xCGoCptGeometryAnim : public xCGoCptGeometry
{
    xMETA_CLASS(xCGoCptGeometryAnim, xCGoCptGeometry, 0x004EB918u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoCptGeometryAnim() = default;
    xCGoCptGeometryAnim(xCGoCptGeometryAnim const& other) = default;
    ~xCGoCptGeometryAnim() override = default;

    // The geometry component's form, the animation, then the flag from minor 1.
    bool Serialize(xISerializer& serializer) override;
    // Data saved as "xCGoCptGeometryAnm" loads as this class.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    void GameStart() override;
    void GameStop() override;

    xCTResourceRef<xCAnimation> m_rrAnim;
    bool m_bFlag = false;

private:
    xUInt32 m_u32State = 0;
};
