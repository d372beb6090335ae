// The hero's stored settings as data of any minor holds them: the fields
// that minor wrote, in their order, with the values of fields now dropped.
// The hero's settings test loads them through a record of tokens and the
// seed writer writes them in both file formats.
#pragma once

#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Game/xGoCptParticle.h"
#include "Common/Math/Values/xFloatInterval.h"
#include "Game/Hero/xKmHeroAnimLogic.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/World/xKmSanityVec3.h"

#include <functional>
#include <vector>

namespace xKmHeroOldForms
{
// Highest minor the table below covers, and the upper bound of the fields still stored. A new
// stored field needs this raised along with its row: no row reaches past it, so asking for minor
// 70 would write the base class and nothing else.
constexpr unsigned c_uNow = 69;

using xTWrite = std::function<bool(xISerializer&, xCKmHeroGo&)>;

// One stored field: from which minor to which minor (inclusive) data holds it.
struct xSStoredField
{
    // Both ends belong to the range: {0, 26} is written for minor 26 and left out for 27, and {26,
    // 26} exists in one minor alone.
    unsigned m_uFrom;
    unsigned m_uTo;
    // Writes the field from the hero it is handed, or a made-up value for a dropped field. False
    // means the serializer refused it, which ends the whole write.
    xTWrite m_fnWrite;
};

// F, B, U and S each fix the member's type, so a row naming a member of another type does not
// compile. The closure keeps the member pointer and gets the hero at the call, so no row is tied
// to one hero.
inline xTWrite F(float xCKmHeroGo::*member)
{
    return [member](xISerializer& s, xCKmHeroGo& h) { return s.Serialize(h.*member, ""); };
}
inline xTWrite B(bool xCKmHeroGo::*member)
{
    return [member](xISerializer& s, xCKmHeroGo& h) { return s.Serialize(h.*member, ""); };
}
inline xTWrite U(unsigned xCKmHeroGo::*member)
{
    return [member](xISerializer& s, xCKmHeroGo& h) { return s.Serialize(h.*member, ""); };
}
inline xTWrite S(xCTString<char> xCKmHeroGo::*member)
{
    return [member](xISerializer& s, xCKmHeroGo& h) { return s.Serialize(h.*member, ""); };
}
// For members of class type that are handed to the serializer whole, the type being deduced from
// the member pointer.
template <class T>
inline xTWrite O(T xCKmHeroGo::*member)
{
    return [member](xISerializer& s, xCKmHeroGo& h) { return s.Serialize(h.*member, ""); };
}
// For members that carry a Serialize of their own: here the member is given the serializer, the
// reverse of O.
template <class T>
inline xTWrite V(T xCKmHeroGo::*member)
{
    return [member](xISerializer& s, xCKmHeroGo& h) { return (h.*member).Serialize(s, ""); };
}
// What old data held and loads drop.
inline xTWrite DropFloats(unsigned count)
{
    return [count](xISerializer& s, xCKmHeroGo&) {
        for (unsigned i = 0; i < count; ++i)
        {
            // The values count up from 99, so three dropped floats are 99, 100 and 101. If a load
            // mistook one for a live field, the number would tell which one it was.
            float f = 99.0f + float(i);
            if (!s.Serialize(f, ""))
                return false;
        }
        return true;
    };
}
inline xTWrite DropUnsigned()
{
    return [](xISerializer& s, xCKmHeroGo&) {
        unsigned u = 77;
        return s.Serialize(u, "");
    };
}
inline xTWrite DropAnims(unsigned count)
{
    // The rows using this add up to fourteen animations at minor 26 and none at 27, the minor
    // where the animation logic begins.
    return [count](xISerializer& s, xCKmHeroGo&) {
        for (unsigned i = 0; i < count; ++i)
        {
            xCTResourceRef<xCAnimation> rrOld("Anims"_xs, "old.anim"_xs);
            if (!rrOld.Serialize(s, ""))
                return false;
        }
        return true;
    };
}
template <class T, class W>
inline xTWrite DropArray(unsigned count, W&& writeOne)
{
    // Writes the length, then that many elements through writeOne. The closure holds its own copy
    // of writeOne, because the row outlives the call that built it.
    return [count, writeOne](xISerializer& s, xCKmHeroGo&) {
        // A copy, since the captured count is const inside the closure and the serializer is given
        // a variable. The loop runs on the captured count, whatever the serializer does to the
        // copy.
        unsigned uCount = count;
        if (!s.Serialize(uCount, "Array.Length"))
            return false;
        for (unsigned i = 0; i < count; ++i)
        {
            // Value-initialised for each element, so a dropped float array holds zeros.
            T t{};
            if (!writeOne(s, t))
                return false;
        }
        return true;
    };
}

// Where the animation logic's slot comes from.
enum ELogic
{
    // The record serializer of the tests hands pointers over as they are, so
    // the loaded hero takes the internal groups of the logic written: each
    // write uses a logic of its own that is never destroyed.
    eGivenAwayAnimLogic,
    // A file saver visits the object more than once: the hero's own logic.
    eOwnAnimLogic,
};

inline xTWrite AnimLogic(ELogic logic)
{
    return [logic](xISerializer& s, xCKmHeroGo& h) {
        // This path needs a hero whose animation logic exists, as the result is dereferenced at
        // once.
        if (logic == eOwnAnimLogic)
            return s.Serialize(*h.GrabHeroAnimLogic(), "");
        // One list shared by all calls. The vector is on the heap behind a reference, so it is not
        // destroyed at exit either, and the logics stay reachable through it. It grows by one
        // logic with each write.
        static std::vector<xCKmHeroAnimLogic*>& s_vpGiven = *new std::vector<xCKmHeroAnimLogic*>;
        s_vpGiven.push_back(new xCKmHeroAnimLogic());
        return s.Serialize(*s_vpGiven.back(), "");
    };
}

inline std::vector<xSStoredField> StoredFields(ELogic logic)
{
    using H = xCKmHeroGo;
    // Rows are written from top to bottom, so their order is the order in the data and must not be
    // sorted by minor: the colour of 36 stands before rows of 34. Minor 0 holds just the two
    // dropped floats; minor 2 holds the body, three floats, then the two dropped ones.
    return {
        {1, c_uNow, O(&H::m_oBody)},
        {1, c_uNow, F(&H::m_fForwardSpeed)},
        {2, c_uNow, F(&H::m_fStandTurnSpeed)},
        {2, c_uNow, F(&H::m_fStickDeadZone)},
        {0, 26, DropFloats(2)},
        {3, c_uNow, F(&H::m_fReserved1)},
        {5, 26, DropAnims(2)},
        {6, 26, DropAnims(2)},
        {6, 26, DropFloats(3)},
        {6, c_uNow, F(&H::m_fBackwardSpeed)},
        {7, 26, DropAnims(1)},
        {7, c_uNow, F(&H::m_fWalkTurnSpeed)},
        {8, c_uNow, B(&H::m_bUsePhysicCharacter)},
        {9, c_uNow, O(&H::m_oOmni)},
        {10, c_uNow, S(&H::m_sHandBoneName)},
        {11, c_uNow, O(&H::m_oBurnTimer)},
        {12, c_uNow, V(&H::m_rReservedRamp1)},
        {12, c_uNow, F(&H::m_fOmniRadius)},
        {12, c_uNow, F(&H::m_fOmniRadiusNoise)},
        {12, c_uNow, F(&H::m_fFlickerFrequency)},
        {12, c_uNow, F(&H::m_fOmniFalloffRatio)},
        {13, 37, [](xISerializer& s, xCKmHeroGo&) {
             // Two default particles share a row because they came and went together; if the first
             // fails, the second is not tried.
             xCGoCptParticle a, b;
             return s.Serialize(a, "") && s.Serialize(b, "");
         }},
        {14, 50, DropUnsigned()},
        {15, c_uNow, F(&H::m_fOmniRadiusInsanityDelta)},
        {15, c_uNow, F(&H::m_fOmniRadiusNoiseInsanityDelta)},
        {15, c_uNow, F(&H::m_fFlickerInsanitySpeed)},
        {16, 26, DropAnims(5)},
        {18, c_uNow, F(&H::m_fJitterSpeed)},
        {18, c_uNow, F(&H::m_fJitterAmplitude)},
        {19, c_uNow, V(&H::m_v3SpotFrontPos)},
        {19, c_uNow, V(&H::m_v3SpotBackPos)},
        {19, c_uNow, O(&H::m_oSpotFront)},
        {19, c_uNow, O(&H::m_oSpotBack)},
        {21, c_uNow, B(&H::m_bOmniLightsEnabled)},
        {21, c_uNow, B(&H::m_bSpotFrontEnabled)},
        {21, c_uNow, B(&H::m_bSpotBackEnabled)},
        {22, c_uNow, V(&H::m_qSpotFrontRot)},
        {22, c_uNow, V(&H::m_qSpotBackRot)},
        {23, 26, DropAnims(2)},
        {24, 26, DropAnims(1)},
        {25, 50, DropUnsigned()},
        {26, c_uNow, O(&H::m_oOldLensFlare)},
        {26, 26, DropAnims(1)},
        {27, c_uNow, AnimLogic(logic)},
        {28, c_uNow, V(&H::m_rReservedRamp2)},
        {29, c_uNow, B(&H::m_bDebugDrawCameraDirection)},
        {30, c_uNow, F(&H::m_fReserved2)},
        {30, c_uNow, B(&H::m_bAllowBackwardWalk)},
        {31, 43, [](xISerializer& s, xCKmHeroGo&) { return xCFloatInterval(1.0f, 2.0f).Serialize(s, ""); }},
        {31, c_uNow, V(&H::m_rrTextFont)},
        {32, c_uNow, F(&H::m_fReserved3)},
        {33, c_uNow, F(&H::m_fReserved4)},
        {36, c_uNow, [](xISerializer& s, xCKmHeroGo& h) {
             // Colours go through xSTSerialize, which neither O nor V calls. From minor 36 this
             // single colour stands where 34 and 35 held an array of four.
             return xSTSerialize<xCColor>::Serialize(s, h.m_cHandLightColor, "");
         }},
        {34, 35, DropArray<xCColor>(4, [](xISerializer& s, xCColor& c) {
             // No minor holds both this array and the single colour above. At 35 the data runs:
             // four colours, the maximum sanity, a reserved float, four floats.
             return xSTSerialize<xCColor>::Serialize(s, c, "");
         })},
        {34, c_uNow, F(&H::m_fMaxSanity)},
        {35, c_uNow, F(&H::m_fReserved5)},
        {34, 35, DropArray<float>(4, [](xISerializer& s, float& f) { return s.Serialize(f, ""); })},
        {37, 42, [](xISerializer& s, xCKmHeroGo&) {
             // Default vectors, written as a pair for minors 37 to 42.
             xCKmSanityVec3 a, b;
             return a.Serialize(s, "") && b.Serialize(s, "");
         }},
        {38, c_uNow, V(&H::m_oMatchFlameFx)},
        {39, c_uNow, F(&H::m_fReserved6)},
        {40, c_uNow, S(&H::m_sLeftFootBoneName)},
        {40, c_uNow, S(&H::m_sRightFootBoneName)},
        {41, c_uNow, V(&H::m_oDeathCinematic)},
        {41, c_uNow, B(&H::m_bGameOverAnimOnDeath)},
        {42, c_uNow, V(&H::m_oMatchesItem)},
        {45, c_uNow, F(&H::m_fHandLightFadeTime)},
        {46, c_uNow, F(&H::m_fBurnDurationVariation)},
        {47, c_uNow, F(&H::m_fHandLightHeight)},
        {47, c_uNow, F(&H::m_fHandLightMaxDistance)},
        {47, c_uNow, F(&H::m_fHandHeightFollow)},
        {47, c_uNow, F(&H::m_fDebugDrawDistance)},
        {48, c_uNow, F(&H::m_fDroppedLightDuration)},
        {48, c_uNow, F(&H::m_fDropDistance)},
        {48, c_uNow, F(&H::m_fDropFallDuration)},
        {48, c_uNow, F(&H::m_fDroppedLightHeight)},
        {48, c_uNow, F(&H::m_fDropHeight)},
        {48, c_uNow, F(&H::m_fDropWallOffset)},
        {48, c_uNow, F(&H::m_fLightMashStep)},
        {48, c_uNow, F(&H::m_fLightMashDecay)},
        {49, c_uNow, V(&H::m_oFallingLightFx)},
        {49, c_uNow, V(&H::m_oDroppedLightFx)},
        {49, c_uNow, V(&H::m_oMatchStrikeFx)},
        {50, c_uNow, B(&H::m_bOmniShadowFromSpot)},
        {51, c_uNow, F(&H::m_fCrackFailProbability)},
        {51, c_uNow, U(&H::m_uCrackSafeMatchesCount)},
        {51, c_uNow, U(&H::m_uMaxContiguousCrackFails)},
        {52, c_uNow, O(&H::m_oOmni2)},
        {52, c_uNow, F(&H::m_fOmni2RadiusFactor)},
        {53, 56, [](xISerializer& s, xCKmHeroGo&) {
             // Eight groups in a row with no length before them, unlike DropArray, so the count is
             // fixed by the form itself.
             for (int i = 0; i < 8; ++i)
             {
                 xCAnimaticsGroupProbabilities oProbas;
                 if (!s.Serialize(oProbas, ""))
                     return false;
             }
             return true;
         }},
        {54, c_uNow, V(&H::m_rStickFrameBlendCurve)},
        {54, c_uNow, F(&H::m_fStickFrameBlendDuration)},
        {56, c_uNow, U(&H::m_uInitialMaxMatches)},
        {58, c_uNow, B(&H::m_bInitialAllowRunAnims)},
        {58, c_uNow, B(&H::m_bInitialAllowGhostAttackAnims)},
        {59, c_uNow, F(&H::m_fStickFrameRecaptureDistance)},
        {60, c_uNow, O(&H::m_oLensFlare)},
        {60, c_uNow, B(&H::m_bTintLensFlare)},
        {61, c_uNow, V(&H::m_oHandLightFx)},
        {62, c_uNow, V(&H::m_oShadowSpotLight)},
        {63, c_uNow, V(&H::m_v3HandLightOffset)},
        {64, c_uNow, V(&H::m_oRunWithMatchSentences)},
        {65, c_uNow, S(&H::m_sMatchLoopEventName)},
        {66, c_uNow, F(&H::m_fRunBurnRateFactor)},
        {67, c_uNow, F(&H::m_fRunJitterFactor)},
        {67, c_uNow, F(&H::m_fRunJitterSpeedFactor)},
        {68, c_uNow, V(&H::m_oHeroMark)},
        {69, c_uNow, U(&H::m_uMinMatchesOnLoad)},
    };
}

// The hero's stored form as data of that minor holds it.
inline bool WriteHeroAtMinor(xISerializer& out, xCKmHeroGo& hero, unsigned minor, ELogic logic = eGivenAwayAnimLogic)
{
    // The base part comes first in every minor. The qualified name keeps the call from being
    // dispatched to an override in the hero's class, which would not follow the requested minor.
    if (!hero.xCPosRotGo::Serialize(out))
        return false;
    // The range tests stand before the write, so a row outside the minor leaves no trace in the
    // output, and false is returned only when a row that belongs there failed. The default logic
    // suits the record serializer; a file saver must be paired with eOwnAnimLogic.
    for (xSStoredField const& rField : StoredFields(logic))
        if (minor >= rField.m_uFrom && minor <= rField.m_uTo && !rField.m_fnWrite(out, hero))
            return false;
    return true;
}

} // namespace xKmHeroOldForms
