// The response coefficients of a sphere-physics object: how much a contact
// gives back (bounce) and how much it holds (adhesion).
#pragma once

class xISerializer;

class xCSurface
{
public:
    void SetBounce(float bounce) { m_fBounce = bounce; }
    void SetAdhesion(float adhesion) { m_fAdhesion = adhesion; }
    float GetBounce() const { return m_fBounce; }
    float GetAdhesion() const { return m_fAdhesion; }

    // Bounce, then adhesion; the name is not used.
    bool Serialize(xISerializer& serializer, char const* name);

    float m_fBounce = 0.4f;
    float m_fAdhesion = 1.0f;
};
