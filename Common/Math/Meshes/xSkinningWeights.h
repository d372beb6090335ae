// The skinning element of a vertex: four 8-bit bone indices into the mesh's
// bone names and four weights that add up to 1 when the engine sets them.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

#include <cstring>

class xISerializer;

struct xSSkinningWeights
{
    // 0 rigid on bone 0, 1 rigid on another bone, 2 blended.
    enum EForm
    {
        eFormRigid0 = 0,
        eFormRigidX = 1,
        eFormBlended = 2,
    };

    xSSkinningWeights() : m_au8Bones{0, 0, 0, 0}, m_afWeights{0.0f, 0.0f, 0.0f, 0.0f} {}

    void SetRigid0() { SetRigidX(0); }
    void SetRigidX(xUInt8 bone)
    {
        m_au8Bones[0] = bone;
        m_au8Bones[1] = m_au8Bones[2] = m_au8Bones[3] = 0;
        m_afWeights[0] = 1.0f;
        m_afWeights[1] = m_afWeights[2] = m_afWeights[3] = 0.0f;
    }

    // The element's form; adds to emptySlots the weight slots left unused at
    // the end (3 down to the last weight above 0).
    unsigned DetectForm(unsigned& emptySlots) const;
    // The count of influences the compact form stores (0 to 4).
    unsigned GetInfluencesCount() const;

    // Bone 0, weight 0, ... bone 3, weight 3, unnamed. The name is not used.
    bool Serialize(xISerializer& serializer, char const* name);

    // Byte for byte over the 20 bytes.
    bool operator==(xSSkinningWeights const& other) const { return std::memcmp(this, &other, sizeof(*this)) == 0; }

    xUInt8 m_au8Bones[4];
    xFloat m_afWeights[4];
};

static_assert(sizeof(xSSkinningWeights) == 20, "the stored skinning element is 20 bytes");
