// The ground the hero walks on: a placed volume of one ground kind that,
// while active, sits in its scene's list; the scene picks the zone of
// highest priority that holds the hero for his steps and surface effects.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xExtentGo.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Scene/xKmSceneMembers.h"

struct xSKmGround
{
    enum EType : unsigned
    {
        Concrete = 0,
        ConcreteWet,
        Leaf,
        LeafWet,
        Mud,
        Grass,
        Gravel,
        Wood,
        WoodCreak,
        WoodOldCreak,
        Marble,
        Carpet,
        Paper,
        Stone,
        Ground,
        WaterPuddle,
        WaterDeep,
        // No ground zone holds the hero.
        None = 17
    };
    static constexpr unsigned c_uCount = 17;
    static constexpr xUInt32 c_u32EnumClassId = xKmClassId("xSKmGround::EType");
    // The value ids of the reflected enumeration: c_u32FirstValueId + value.
    static constexpr xUInt32 c_u32FirstValueId = 0x0D34CE1A;

    // Empty beyond WaterDeep.
    static xCTStr<char> GetLabel(unsigned value);
};

class xCKmGroundZoneGo : public xCExtentGo, public xIKmSceneGroundZone
{
    xMETA_CLASS(xCKmGroundZoneGo, xCExtentGo, xKmClassId("xCKmGroundZoneGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKmGroundZoneGo() = default;
    xCKmGroundZoneGo(xCKmGroundZoneGo const&) = delete;
    xCKmGroundZoneGo& operator=(xCKmGroundZoneGo const&) = delete;
    ~xCKmGroundZoneGo() override;

    // A stored kind beyond WaterDeep reads as None (logged).
    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void GameStart() override;
    void GameStop() override;
    // In play, once started and with a hero: grey inactive, green as the
    // scene's ground, orange holding the hero otherwise, red else; in the
    // editor the extent and the class icon on its top.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    bool ContainsPoint(xCVec3 const& position) const override { return xCExtentGo::ContainsPoint(position); }
    int GetPriority() const override { return m_iPriority; }
    unsigned GetGroundKind() const override { return unsigned(m_eGround); }

    void _Activate();
    void _Deactivate();
    void Sc_Activate() { _Activate(); }
    void Sc_Deactivate() { _Deactivate(); }
    void Sc_SetActive(bool active) { active ? _Activate() : _Deactivate(); }
    bool Sc_IsActive() const { return m_bActive; }
    bool Sc_ContainsHero() const;

    int m_iPriority = 0;
    xSKmGround::EType m_eGround = xSKmGround::Concrete;
    bool m_bInitiallyActive = true;

private:
    bool m_bActive = false;
    class xCKmGameScene* m_pRegisteredScene = nullptr;
};
