// The area-mark object: a placed area mark that level logic applies,
// applies inverted or toggles, with a saved state of which was last.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Navigation/Game/xDetourAreaMarkGoCpt.h"

// A level object owns one area mark component and exposes three script calls on it, while a small
// state object carries the inverted choice through a save and load. The object keeps the choice
// and the component does the work on the navigation world.
class xCBasicDetourAreaMarkGoState : public xIGoState
{
    xMETA_CLASS(xCBasicDetourAreaMarkGoState, xIGoState, 0x0D0E73F0u);

public:
    static void StaticConstructor(xCMetaClass& meta);
    bool Serialize(xISerializer& serializer) override;

    bool m_bInverted = false;
};

class xCBasicDetourAreaMarkGo : public xCPosRotGo
{
    xMETA_CLASS(xCBasicDetourAreaMarkGo, xCPosRotGo, 0xE74u);

public:
    static void StaticConstructor(xCMetaClass& meta);
    // Raise this when the serialized fields change; Serialize compares it with the stored minor.
    static constexpr xUInt16 c_uMinor = 3;

    xCBasicDetourAreaMarkGo();
    xCBasicDetourAreaMarkGo(xCBasicDetourAreaMarkGo const&) = delete;
    xCBasicDetourAreaMarkGo& operator=(xCBasicDetourAreaMarkGo const&) = delete;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void GetWorldOBox(xCOBox3& box) const override;
    xCAxisFreedom GetRotFreedom() const override { return xCAxisFreedom::None; }
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;

    void Sc_ApplyFlags();
    void Sc_ApplyInvertedFlags();
    void Sc_ToggleFlags();

    xCDetourAreaMarkGoCpt& GrabAreaMarkCpt() { return m_oAreaMarkCpt; }
    bool IsInverted() const { return m_bInverted; }

    xCDetourAreaMarkGoCpt m_oAreaMarkCpt;
    // Stored from minor 3 on, and given to the component at registration.
    bool m_bFollowRotate = false;
    // The variant last requested, which may not have reached the polygons yet.
    bool m_bInverted = false;
};
