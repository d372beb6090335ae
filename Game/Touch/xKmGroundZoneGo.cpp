// The ground zone: its class, stored form, short name and its place in the
// scene's list of active ground zones.
#include "Game/Touch/xKmGroundZoneGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xRegisterEnumClass.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Game/App/xKmIcons.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Scene/xKmGameScene.h"

// Keeps a placed ground zone in its scene's list of ground zones for as long as it is active.
// Activation comes from GameStart, if m_bInitiallyActive is set, or from the script methods, and
// each route ends in _Activate or _Deactivate, which keep m_bActive and the scene registration in
// step. The stored ground kind is checked on loading because it later serves as an index. The
// debug drawing compares the zone with the scene's current choice.
xREGISTER_CLASS(xCKmGroundZoneGo);

namespace
{
char const* const c_szTag = "xKmGroundZoneGo";

// Indexed by the value of xSKmGround::EType, so the order here must follow the enumeration
// exactly. A missing entry would still compile and leave an empty label at the end.
constexpr xCTStr<char> c_asGroundLabels[xSKmGround::c_uCount] = {
    "Concrete"_xs, "ConcreteWet"_xs,  "Leaf"_xs,   "LeafWet"_xs, "Mud"_xs,   "Grass"_xs,
    "Gravel"_xs,   "Wood"_xs,         "WoodCreak"_xs, "WoodOldCreak"_xs, "Marble"_xs, "Carpet"_xs,
    "Paper"_xs,    "Stone"_xs,        "Ground"_xs, "WaterPuddle"_xs, "WaterDeep"_xs};
} // namespace

// 16 gives "WaterDeep"; None (17) and anything above give the empty label instead of reading past
// the table.
xCTStr<char> xSKmGround::GetLabel(unsigned value) { return value < c_uCount ? c_asGroundLabels[value] : ""_xs; }

// The ground kinds as the editor and the registry show them (17 is no kind).
namespace
{
// Registration runs as the initialiser of this constant, which nothing reads, hence maybe_unused.
// Value ids count up from c_u32FirstValueId, so LeafWet (3) gets 0x0D34CE1D; reordering the kinds
// would shift their ids.
[[maybe_unused]] bool const s_bGroundEnum =
    xCTRegisterEnumClass<xSKmGround::EType, xSKmGround::c_u32EnumClassId>::_RegisterOnce(
        "xSKmGround::EType"_xs, [](xCEnumMetaClass& meta) {
            meta.SetLabel("KM ground"_xs);
            for (unsigned i = 0; i < xSKmGround::c_uCount; ++i)
                meta.AddEnumValue(xSKmGround::c_u32FirstValueId + i, int(i), c_asGroundLabels[i], c_asGroundLabels[i]);
        });
} // namespace

void xCKmGroundZoneGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM ground zone"_xs).Icon(xIcons::KmGroundZone).Version(1, 0);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 36003864, m_iPriority);
    xMETA_ATTRIBUTE(oClass, 36003863, m_bInitiallyActive).SetLabel("Active on start"_xs);
    xMETA_METHOD(oClass, 36003857, Sc_Activate).SetHelp("Activate this ground zone if not yet active"_xs);
    xMETA_METHOD(oClass, 36003858, Sc_Deactivate).SetHelp("Deactivate this ground zone if still active"_xs);
    xMETA_METHOD(oClass, 36003458, Sc_SetActive, "Activated"_xs).SetHelp("Activate or deactivate this ground zone"_xs);
    xMETA_METHOD(oClass, 36003859, Sc_IsActive).SetHelp("Get whether this ground zone is currently active"_xs);
    xMETA_METHOD(oClass, 36003860, Sc_ContainsHero);
}

// A zone destroyed while active must leave the scene's list, or the scene would keep a pointer to
// a dead object. For an inactive zone the call returns at once.
xCKmGroundZoneGo::~xCKmGroundZoneGo() { _Deactivate(); }

bool xCKmGroundZoneGo::Serialize(xISerializer& serializer)
{
    // The kind travels as a plain unsigned through this local, so a loaded number can be checked
    // before it becomes an EType. The calls below fix the stored order: base, priority, kind,
    // start flag.
    unsigned uGround = unsigned(m_eGround);
    if (!xCExtentGo::Serialize(serializer) || !serializer.Serialize(m_iPriority, "") ||
        !serializer.Serialize(uGround, "") || !serializer.Serialize(m_bInitiallyActive, ""))
        return false;
    if (!serializer.IsSaving())
    {
        // The kind indexes the settings' effect tables: no kind beyond them.
        if (uGround >= xSKmGround::c_uCount)
        {
            xLog(xSLogLevel::Error, c_szTag, "ground zone %s: ground kind %u read as none", GetGoName().Sz(), uGround);
            uGround = xSKmGround::None;
        }
        // Reached only when every read succeeded; after a failed read m_eGround keeps its old
        // value.
        m_eGround = xSKmGround::EType(uGround);
    }
    return true;
}

void xCKmGroundZoneGo::BuildShortName(xCTString<char>& name) const
{
    // A Marble zone named Hall becomes "Hall (Marble)", an unnamed one just "Marble".
    xCTStr<char> const sLabel = xSKmGround::GetLabel(unsigned(m_eGround));
    if (GetGoName().IsEmpty())
    {
        name = xCTString<char>(sLabel);
        return;
    }
    name = GetGoName();
    name.AddStr(" ("_xs);
    name.AddStr(sLabel);
    name.AddStr(")"_xs);
}

void xCKmGroundZoneGo::OnGameRegister()
{
    xCExtentGo::OnGameRegister();
    // Clears only the flag and does not touch the scene's list; whether the zone becomes active is
    // decided later in GameStart.
    m_bActive = false;
}

void xCKmGroundZoneGo::GameStart()
{
    xCExtentGo::GameStart();
    if (m_bInitiallyActive)
        _Activate();
}

void xCKmGroundZoneGo::GameStop()
{
    // Leaves the scene's list before the base class stops, the reverse of the order in GameStart.
    _Deactivate();
    xCExtentGo::GameStop();
}

void xCKmGroundZoneGo::_Activate()
{
    // A second activation must not enter the zone in the scene's list twice.
    if (m_bActive)
        return;
    m_bActive = true;
    // The scene is remembered so that _Deactivate unregisters from the very scene that was told.
    // In a scene of another class the cast gives null: the zone then counts as active but is in no
    // list.
    m_pRegisteredScene = dynamic_cast<xCKmGameScene*>(GetScene());
    if (m_pRegisteredScene)
        m_pRegisteredScene->RegisterGroundZone(*this);
}

void xCKmGroundZoneGo::_Deactivate()
{
    if (!m_bActive)
        return;
    if (m_pRegisteredScene)
        m_pRegisteredScene->UnregisterGroundZone(*this);
    m_pRegisteredScene = nullptr;
    m_bActive = false;
}

void xCKmGroundZoneGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    if (info.m_bRunTimeState)
    {
        xCKmGameScene const* const pScene = dynamic_cast<xCKmGameScene const*>(GetScene());
        if (!IsStarted() || !pScene || !pScene->GetHero())
            return;
        // The tests run in order, so an inactive zone is grey even with the hero inside, and
        // orange means an active zone that holds him while the scene's current ground is another.
        // The cast selects the interface base, whose address can differ from this under multiple
        // inheritance.
        xCColor const& rColor = !m_bActive                                                   ? xColors::Gray
                                : pScene->GetCurrentGroundZone() == static_cast<xIKmSceneGroundZone const*>(this)
                                    ? xColors::Green
                                : Sc_ContainsHero() ? xColors::Orange
                                                    : xColors::Red;
        DrawExtent(renderer, rColor, true);
        return;
    }
    xCExtentGo::DebugDraw(renderer, info);
    xCBox3 oBounds;
    // Half the height of the bounds lifts the icon: an extent 4 units high raises it 2 above the
    // initial position.
    GetExtent().ComputeBounding(oBounds);
    renderer.DrawIcon(xIcons::KmGroundZone,
                      GetInitialPos() + xCVec3(0.0f, 0.5f * (oBounds.m_v3Max.m_fY - oBounds.m_v3Min.m_fY), 0.0f), 0.0f,
                      xColors::White);
}

// Tests the position alone, whether or not the zone is active; without a matching scene or a hero
// the answer is false.
bool xCKmGroundZoneGo::Sc_ContainsHero() const
{
    xCKmGameScene const* const pScene = dynamic_cast<xCKmGameScene const*>(GetScene());
    xIKmSceneHero const* const pHero = pScene ? pScene->GetHero() : nullptr;
    return pHero && ContainsPoint(pHero->GetScenePosition());
}
