// Two instant blocs of the hero's interactions, placed in cinematics by the
// level data: the free-move notice to the hero, and the action zone's
// trigger, whose run-time fields the zone fills before it plays its animatics.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Game/App/xKmClassTable.h"

class xCAlternateAnimatic;
class xCExternalAnimaticsGroup;
class xCGameObject;

class xCKmHeroFreeMoveCineBloc : public xIInstantCineBloc
{
    xMETA_CLASS(xCKmHeroFreeMoveCineBloc, xICineBloc, xKmClassId("xCKmHeroFreeMoveCineBloc"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Tells the scene hero that he may move freely again.
    void Entering(xSTime const& time) override;
};

class xCKmActionZoneSettingsCineBloc : public xIInstantCineBloc
{
    xMETA_CLASS(xCKmActionZoneSettingsCineBloc, xICineBloc, xKmClassId("xCKmActionZoneSettingsCineBloc"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    // The result that asks nothing.
    static constexpr unsigned c_uNoResult = 5;

    // Delivers the pending outcome to its target once, then the run-time fields back to (null, null, none).
    void Entering(xSTime const& time) override;

    // The first trigger bloc of the alternate's cinematic gets the target, settings and outcome; false without one.
    static bool SetupCinematic(xCAlternateAnimatic& alternate, xCGameObject* target, xCGameObject* settings,
                               unsigned result);
    // Every alternate of the group; true when at least one bloc was set.
    static bool SetupCinematics(xCExternalAnimaticsGroup& group, xCGameObject* target, xCGameObject* settings,
                                unsigned result);

    xCGameObject* m_pTarget = nullptr;
    xCGameObject* m_pSettings = nullptr;
    unsigned m_uResult = c_uNoResult;
};
