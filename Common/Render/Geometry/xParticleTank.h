// The particle tank: the store of one emitter's particles, an array of
// fixed-size records with the count of living ones and their bounds, and
// the bookkeeping with which the render module decides when to build the
// tank's quads again. A tank is a resource so that the render module can
// keep its device buffers.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Volumes/xBox3.h"

class xCMetaClass;
class xCResourceRef;
class xCRscRequest;
class xISerializer;
template <class T>
class xCTLibrary;
struct xSTime;

// One particle, read in place by the render module's quad build.
class xCParticleTankSprite
{
public:
    // 0 faces the camera, 1 keeps an edge along m_v3Axis1, 2 spans
    // m_v3Axis0 and m_v3Axis1 as stored.
    xUInt32 m_uOrientMode = 0;
    xCVec3 m_v3Pos{0.0f, 0.0f, 0.0f};
    xCVec3 m_v3Speed{0.0f, 0.0f, 0.0f};
    xCVec3 m_v3Axis0{0.0f, 0.0f, 0.0f};
    xCVec3 m_v3Axis1{0.0f, 0.0f, 0.0f};
    xCColor m_cColor{1.0f, 1.0f, 1.0f, 1.0f};
    xCVec2 m_v2HalfSize{1.0f, 1.0f};
    // The quad moves by 2 x along its first half-axis and 2 y along the second.
    xCVec2 m_v2Offset{0.0f, 0.0f};
    float m_fSizeScale = 1.0f;
    // Alive while above 0.
    float m_fLife = 0.0f;
    float m_fLifeTime = 3.4028235e38f;
    float m_fRotAngle = 0.0f;
    float m_fRotSpeed = 0.0f;
    // The cell of a sprite sheet: its floor, along the rows.
    float m_fSubImage = 0.0f;
    xUInt32 m_uRandom = 0;

    // Every field but the random value, in order.
    bool Serialize(xISerializer& serializer, char const* name);
};
static_assert(sizeof(xCParticleTankSprite) == 112);

class xCParticleTank : public xIResource
{
    xMETA_CLASS(xCParticleTank, xIResource, 0x16C2u);

public:
    // Rebuild modes of the quads.
    enum : xInt32
    {
        eRebuildEveryDraw = 0,
        eRebuildOnChange = 1,
        eRebuildOnChangeOrCameraTurn = 2
    };

    // The most slots a tank holds: a stored tank asking for more is refused,
    // and emitters stop adding particles at it.
    static constexpr unsigned c_uMaxParticles = 65536;

    static void StaticConstructor(xCMetaClass& meta);
    // From g_oParticleTankLibrary; the dynamic reference gives a new tank each time.
    static xCTResourcePtr<xCParticleTank> Request(xCResourceRef const& reference, xCRscRequest const& request);

    xCParticleTank();
    ~xCParticleTank() override;

    // Makes a slot alive (life 1) and answers its index; the slot array may move.
    unsigned RequestParticle();
    // The same at the position with both half sizes, the bounds grown by it.
    unsigned RequestParticle(xCVec3 const& position, float halfSize);
    // True when the last living particle went.
    bool KillParticle(unsigned index);
    void ClearParticles();
    // Ages and moves the living particles by the step.
    virtual void UpdateParticlePositionAndLife(xSTime const& time);
    void _ComputeParticlesBounds();
    // Grows the bounds when particles live and the size grows.
    void SetMaxParticleSize(float size);
    xCBox3 const& GetBBox() const { return m_oBounds; }

    // The content changed: the counter moves on, skipping -1.
    void DemandReInstantiation();
    void SetOnDemandOrCamMoveTolerance(float tolerance) { m_fCamMoveTolerance = tolerance; }

    bool IsCompact() const { return m_iCompact == 1; }
    unsigned GetSlotCount() const { return m_vParticles.GetCount(); }
    xCParticleTankSprite* GrabParticles() { return m_vParticles.GetData(); }
    xCParticleTankSprite const* GetParticles() const { return m_vParticles.GetData(); }

    // A retired word, the six counts and modes, then the living particles.
    bool Serialize(xISerializer& serializer) override;
    // Saving writes the living particles in slot order; loading makes
    // max(living, slots) slots, the living ones read, the others free (life
    // -1), and rebuilds the bounds.
    bool SerializeParticles(xISerializer& serializer);
    // The living records the stored form holds, in slot order.
    unsigned _CountSavedParticles() const;

    void InvalidateAllLockFlags() override { m_bLockFlagsInvalid = true; }
    // An installed tank is installed again: the module uploads it anew.
    void Unlock() override;
    bool ReinstallAfterHardwareContextRestored() override;
    bool Install() override;
    bool Uninstall() override;
    void LoadDefault() override {}
    void EstimateMemorySize(unsigned int& ram, unsigned int& vram) const override;
    xCTString<char> DumpInfo() const override;

    xCBox3 m_oBounds;
    xInt32 m_iChangeCount = 0;
    float m_fCamMoveTolerance = 0.0f;
    xUInt32 m_uReserved = 0;
    float m_fMaxParticleSize = -1.0f;
    xCTVector<xCParticleTankSprite> m_vParticles;
    bool m_bLockFlagsInvalid = false;
    xInt32 m_iRebuildMode = eRebuildEveryDraw;
    // 1: the living particles fill the first slots; else a slot lives while its life is above 0.
    xInt32 m_iCompact = 1;
    xUInt32 m_uSlotCount = 0;
    xUInt32 m_uLivingCount = 0;
    // The camera's at and up axes at the last build, written by the render module.
    xCVec3 m_v3LastCamAt{0.0f, 0.0f, 0.0f};
    xCVec3 m_v3LastCamUp{0.0f, 0.0f, 0.0f};
    // The counter at the last check; -1, which the counter skips, until then.
    xInt32 m_iLastChangeCount = -1;
};

extern xCTLibrary<xCParticleTank> g_oParticleTankLibrary;
