// The per-class array steps of the game scene's scheduler, in one table: for
// each atom class that the scheduler updates, the priority and id of its
// step and the member the step runs. A class's step type comes from its row:
//
//   using xCTimerStep = xCTGameAtomStep<xCTimerGo, &xCTimerGo::_GameUpdate, xGameAtomSteps::TimerGo>;
//
// Two classes of one priority have distinct ids, so each class has a step of
// its own; the scheduler runs them in the order they were added.
#pragma once

#include "Common/Game/Objects/xGameAtomArrayScheduleStep.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <limits>

struct xSTime;

struct xSGameAtomStepRow
{
    int m_iPriority;
    xUInt32 m_u32Id;
    xCTStr<char> m_sClass;
    xCTStr<char> m_sMember;
};

namespace xGameAtomSteps
{
// Highest priority first, the order the scheduler runs them.
inline constexpr xSGameAtomStepRow CameraStagingGo{80, 42242567u, "xCCameraStagingGO"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow KmLightControllerGo{70, 142082121u, "xCKmLightControllerGo"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow CameraGameObject{60, 5710u, "xCCameraGameObject"_xs, "_ApplyToGameCamera"_xs};
inline constexpr xSGameAtomStepRow ScriptGoCpt{55, 22016539u, "xCScriptGoCpt"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow FxGo{50, 5413160u, "xCFxGo"_xs, "_UpdateDelayedTasks"_xs};
inline constexpr xSGameAtomStepRow BasicCamGo{40, 41701168u, "xCBasicCamGo"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow BasicHeroGo{40, 41709178u, "xCBasicHeroGo"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow DetectorGo{40, 8220u, "xCDetectorGo"_xs, "GameUpdateDetector"_xs};
inline constexpr xSGameAtomStepRow PhysicCharacterGoCpt{40, 23534661u, "xCPhysicCharacterGoCpt"_xs, "_GameUpdateCapsuleBody"_xs};
inline constexpr xSGameAtomStepRow TimerGo{30, 8110u, "xCTimerGo"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow GoCptGeometry{20, 3862826u, "xCGoCptGeometry"_xs, "_UpdateSlidingUvs"_xs};
inline constexpr xSGameAtomStepRow GoCptCinematic{10, 23534660u, "xCGoCptCinematic"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow KmDetailsCameraGo{9, 126011245u, "xCKmDetailsCameraGo"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow DetourFlagsFindTestGo{1, 1287569895u, "xCDetourFlagsFindTestGo"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow BasicSignalGo{0, 8100u, "xCBasicSignalGo"_xs, "GameUpdateSignal"_xs};
inline constexpr xSGameAtomStepRow BasicSequenceGo{0, 454668710u, "xCBasicSequenceGo"_xs, "GameUpdateSignal"_xs};
inline constexpr xSGameAtomStepRow GoCptParticle{0, 4062192u, "xCGoCptParticle"_xs, "ForceGameUpdate"_xs};
inline constexpr xSGameAtomStepRow KmMashCinematic{0, 126011345u, "xCKmMashCinematic"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow KmSanityFeedbackGo{0, 117646130u, "xCKmSanityFeedbackGo"_xs, "GameUpdateSignal"_xs};
inline constexpr xSGameAtomStepRow DetourAreaMarkGoCpt{-101, 3800u, "xCDetourAreaMarkGoCpt"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow KmHandsGo{-104, 145647247u, "xCKmHandsGo"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow KmPanelGo{-106, 128333370u, "xCKmPanelGo"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow KmGhostGo{-110, 46002882u, "xCKmGhostGo"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow KmPickupGo{-119, 126376612u, "xCKmPickupGo"_xs, "_GameUpdatePickup"_xs};
inline constexpr xSGameAtomStepRow KmActionZoneGo{-120, 47138399u, "xCKmActionZoneGo"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow KmClockGo{-122, 62418173u, "xCKmClockGo"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow KmSaveGo{-140, 5438u, "xCKmSaveGo"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow KmHintGo{-150, 5537u, "xCKmHintGo"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow KmDoorGo{-160, 5631u, "xCKmDoorGo"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow KmJournalGo{-170, 130094127u, "xCKmJournalGo"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow KmFxZoneGo{-190, 136801493u, "xCKmFxZoneGo"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow KmGirlGo{-1001, 127674972u, "xCKmGirlGo"_xs, "_GameUpdate"_xs};
inline constexpr xSGameAtomStepRow BoneAttachGo{std::numeric_limits<int>::min() + 1, 120071810u, "xCBoneAttachGo"_xs, "_ApplyTransform"_xs};
inline constexpr xSGameAtomStepRow LocalTransformGo{std::numeric_limits<int>::min(), 120071812u, "xCLocalTransformGo"_xs, "_ApplyTransform"_xs};

inline constexpr xSGameAtomStepRow const* c_apRows[] = {
    &CameraStagingGo,
    &KmLightControllerGo,
    &CameraGameObject,
    &ScriptGoCpt,
    &FxGo,
    &BasicCamGo,
    &BasicHeroGo,
    &DetectorGo,
    &PhysicCharacterGoCpt,
    &TimerGo,
    &GoCptGeometry,
    &GoCptCinematic,
    &KmDetailsCameraGo,
    &DetourFlagsFindTestGo,
    &BasicSignalGo,
    &BasicSequenceGo,
    &GoCptParticle,
    &KmMashCinematic,
    &KmSanityFeedbackGo,
    &DetourAreaMarkGoCpt,
    &KmHandsGo,
    &KmPanelGo,
    &KmGhostGo,
    &KmPickupGo,
    &KmActionZoneGo,
    &KmClockGo,
    &KmSaveGo,
    &KmHintGo,
    &KmDoorGo,
    &KmJournalGo,
    &KmFxZoneGo,
    &KmGirlGo,
    &BoneAttachGo,
    &LocalTransformGo,
};
} // namespace xGameAtomSteps

// The sequential step of the class T that runs M, from its row of the table.
template <class T, void (T::*M)(xSTime const&), xSGameAtomStepRow const& Row>
using xCTGameAtomStep = xCTGameAtomArrayScheduleStep<T, M, Row.m_iPriority, Row.m_u32Id, false>;
