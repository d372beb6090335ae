// The sphere-physics engine: the registered dynamic spheres and static
// shapes, gravity and drag, and its debug-drawing switches. It lists its
// objects without owning them.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xVec3.h"

class xCDynamicSphere;
class xCGrindBar;
class xCStaticOBox;
class xCStaticOCylinder;
class xCStaticSphere;
class xIPartitioning;
class xIPartitioningTraverser;

class xCPhysicEngine : public xISerializable
{
    xMETA_CLASS(xCPhysicEngine, xISerializable, 0x001DA1E7);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCPhysicEngine();

    bool HasStateImRDraw() const { return m_bStateImRDraw; }
    void SetStateImRDraw(bool draw) { m_bStateImRDraw = draw; }
    bool GetPartitioningImRDraw() const { return m_bPartitioningImRDraw; }
    void SetPartitioningImRDraw(bool draw) { m_bPartitioningImRDraw = draw; }

    xCVec3 m_v3Gravity{0.0f, -9.8f, 0.0f};
    // Quadratic air drag of every dynamic sphere.
    float m_fDrag = 0.07f;
    bool m_bObjectsImRDraw = false;

private:
    xCTVector<xCDynamicSphere*> m_vpDynamicSpheres;
    xCTVector<xCStaticSphere*> m_vpStaticSpheres;
    xCTVector<xCStaticOBox*> m_vpBoxes;
    xCTVector<xCStaticOCylinder*> m_vpCylinders;
    xCTVector<xCGrindBar*> m_vpGrindBars;
    [[maybe_unused]] bool m_bStarted = false;
    // The per-sphere work of an update runs while the last entry is true.
    xCTVector<bool> m_vbEnableStack;
    [[maybe_unused]] xIPartitioning* m_pPartitioning = nullptr;
    [[maybe_unused]] xIPartitioningTraverser* m_pTraverser = nullptr;
    [[maybe_unused]] bool m_bDebugDraw = true;
    bool m_bStateImRDraw = true;
    bool m_bPartitioningImRDraw = false;
};
