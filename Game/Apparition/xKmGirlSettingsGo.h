// What apparitions share: the body mesh and its material overrides, the four
// animatics groups, the particle effect streamed from her bones, the template
// of her light zone, the sparkle parameters and three sounds. Not drawn, no
// per-frame work.
#pragma once

#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Effects/Effect/x3dParticleEffectSetting.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Math/Values/xFloatInterval.h"
#include "Game/App/xKmClassTable.h"
#include "Game/World/xKmLightZone.h"

class xCGeometry;
class xCMaterial;

// Her animation groups, in the settings' order.
struct xSKmGirlAnim
{
    enum EType : unsigned
    {
        Appear = 0,
        Idle = 1,
        Walk = 2,
        Disappear = 3,
        Count = 4
    };
    static char const* GetLabel(unsigned value);
};

class xCKmGirlSettingsGo : public xIImmaterialGo
{
    xMETA_CLASS(xCKmGirlSettingsGo, xIImmaterialGo, xKmClassId("xCKmGirlSettingsGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt16 c_uCurrentMinor = 7;
    static constexpr unsigned c_uSlotCount = 4;

    xCKmGirlSettingsGo();
    xCKmGirlSettingsGo(xCKmGirlSettingsGo const&) = delete;
    xCKmGirlSettingsGo& operator=(xCKmGirlSettingsGo const&) = delete;
    ~xCKmGirlSettingsGo() override;

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void OnGameUnregister() override;

    // The blend over the camera distance between the near and far values
    // (the names are spelt as the rest of the game calls them).
    float GetSparkleBlend(float distance) const;
    unsigned GetSparlkeCount(float distance) const;
    float GetSparlkeLife(float distance) const;
    float GetSparlkeSize(float distance) const;
    float GetRoamSpeed() const { return m_fRoamSpeed; }

    // The loaded override of a material slot (null when its reference is empty).
    xCTResourcePtr<xCMaterial> const& GetLoadedMaterial(unsigned slot) const;
    bool IsRegisteredForGame() const { return m_bLoaded; }

    xCTResourceRef<xCGeometry> m_rrGeometry;
    xCTResourceRef<xCMaterial> m_arrMaterials[c_uSlotCount];
    bool m_abSparkleSubMeshes[c_uSlotCount] = {false, false, false, false};
    xCAnimaticsGroup m_aoAnims[c_uSlotCount];
    xC3dParticleEffectSetting m_oParticles;
    float m_fMeshScale = 1.0f;
    float m_fRoamSpeed = 1.0f;
    xCKmLightZone m_oLightZone;
    xCFloatInterval m_oSparkleDistance{0.5f, 20.0f};
    unsigned m_uSparkleCountNear = 50;
    unsigned m_uSparkleCountFar = 10;
    xCFloatInterval m_oSparkleLifeNear{0.5f, 1.0f};
    xCFloatInterval m_oSparkleLifeFar{0.5f, 1.0f};
    xCFloatInterval m_oSparkleSizeNear{0.05f, 0.1f};
    xCFloatInterval m_oSparkleSizeFar{0.01f, 0.01f};
    xCFModDataDrivenEvent m_oFadeInSound;
    xCFModDataDrivenEvent m_oFadeOutSound;
    xCFModDataDrivenEvent m_oPresenceSound;

private:
    bool _SerializeFields(xISerializer& serializer);
    static xCFloatInterval _Blend(xCFloatInterval const& nearValue, xCFloatInterval const& farValue, float t);

    xCTResourcePtr<xCMaterial> m_apMaterials[c_uSlotCount];
    bool m_bLoaded = false;
};
