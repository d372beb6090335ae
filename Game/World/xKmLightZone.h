// A volume of light in the game scene's list of active light zones. The
// placed light-zone object and the apparition embed it; every rule that asks
// whether a place is lit walks the scene's list of these records.
#pragma once

#include "Common/Math/Volumes/xOExtentUnion.h"
#include "Game/Scene/xKmSceneMembers.h"

class xISerializer;

class xCKmLightZone : public xIKmSceneLightZone
{
public:
    enum ERepelMode : int
    {
        eRepelNever = 0,
        eRepelAlways = 1,
        eRepelWhenStill = 2
    };
    // Scene time a zone of the still mode must rest before it repels again.
    static constexpr float c_fStillDelay = 0.2f;

    xCKmLightZone() = default;

    bool GetRepelActive(float time) const override;
    // Pushes the position out of the zone in x and z only; returns depth +
    // margin, not positive when nothing moved.
    float RepelPosition(xCVec3& position, float margin) const;
    xCVec3 RepelPosition(xCVec3 const& position, float margin) const override;
    void SetJustMoved(float time) { m_fLastMoveTime = time; }

    bool IsActive() const override { return m_bEnabled; }
    bool ContainsPosition(xCVec3 const& position) const override;
    float GetBoundingSphere(xCVec3& center) const override;
    // Around the extent in its frame, when the frame is a pure turn (as it is once the zone starts).
    bool GetBoundingBox(xCBox3& box) const override;
    float GetSanityFlow() const override { return m_fSanityFlow; }

    // The extent then the flow; the name is not used.
    bool Serialize(xISerializer& serializer, char const* name);

    xCOExtentUnion m_oExtent;
    float m_fSanityFlow = 1.0f;
    int m_eRepelMode = eRepelAlways;
    bool m_bEnabled = true;
    float m_fLastMoveTime = 0.0f;
};
