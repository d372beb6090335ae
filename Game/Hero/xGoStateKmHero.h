// The hero's saved state: his pose, matches, sanity, burning match, applied
// animation-probability objects and permissions, one record of the game save.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"
#include "Game/App/xKmClassTable.h"

class xCGoStateKmHero : public xIGoState
{
    xMETA_CLASS(xCGoStateKmHero, xIGoState, xKmClassId("xCGoStateKmHero"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr unsigned c_uAnimProbaCount = 16;

    // Every member unnamed, each read from the minor that added it.
    bool Serialize(xISerializer& serializer) override;

    xCVec3 m_v3Pos = xCVec3::Null;
    xCQuaternion m_qRot = xCQuaternion::Identity;
    unsigned m_uAvailableMatchesCount = 0;
    unsigned m_uTotalMatchesUsed = 0;
    float m_fSanity = 12.0f;
    float m_fMatchTimeLeft = 0.0f;
    xCTString<char> m_asAnimProbaLvlId[c_uAnimProbaCount];
    xCTString<char> m_asAnimProbaGoName[c_uAnimProbaCount];
    unsigned m_uMatchContiguousFails = 0;
    float m_fHandLightCurIntensity = 0.0f;
    unsigned m_uMaxMatchesAllowed = 0;
    bool m_bAllowRunAnims = false;
    bool m_bAllowGhostAttackAnims = false;
    bool m_bAllowUseMatches = true;
};

// A stored array of strings: its count under "Array.Length", then the
// strings named "<name>[i]"; reading fills at most count strings and reads
// and drops the rest.
bool xKmSerializeStringArray(xISerializer& serializer, xCTString<char>* strings, unsigned count, char const* name);
