// Skinning element: forms and the serialised form.
#include "Common/Math/Meshes/xSkinningWeights.h"

#include "Common/Basis/Serialization/xSerializer.h"

// Classifies a skinning element for the compact form and stores it in full. DetectForm calls an
// element rigid only when slots 1 to 3 have neither a weight above 0 nor a nonzero bone, while
// GetInfluencesCount goes by the last weight above 0.
unsigned xSSkinningWeights::DetectForm(unsigned& emptySlots) const
{
    if (m_afWeights[3] > 0.0f)
        emptySlots += 0;
    else if (m_afWeights[2] > 0.0f)
        emptySlots += 1;
    else if (m_afWeights[1] > 0.0f)
        emptySlots += 2;
    else
        emptySlots += 3;
    bool const bRigid = !(m_afWeights[1] > 0.0f) && !(m_afWeights[2] > 0.0f) && !(m_afWeights[3] > 0.0f) &&
                        m_au8Bones[1] == 0 && m_au8Bones[2] == 0 && m_au8Bones[3] == 0;
    if (!bRigid)
        return eFormBlended;
    return m_au8Bones[0] == 0 ? eFormRigid0 : eFormRigidX;
}

unsigned xSSkinningWeights::GetInfluencesCount() const
{
    if (m_afWeights[3] > 0.0f)
        return 4;
    // Zero weights before the last used slot are counted too: 0.5, 0, 0.5, 0 gives 3.
    if (m_afWeights[2] > 0.0f)
        return 3;
    if (m_afWeights[1] > 0.0f)
        return 2;
    // Weight 0 is not consulted: a nonzero bone alone makes one influence.
    if (m_au8Bones[1] || m_au8Bones[2] || m_au8Bones[3] || m_au8Bones[0])
        return 1;
    return 0;
}

bool xSSkinningWeights::Serialize(xISerializer& serializer, char const*)
{
    for (unsigned i = 0; i < 4; ++i)
    {
        unsigned char uBone = m_au8Bones[i];
        if (!serializer.Serialize(uBone, nullptr) || !serializer.Serialize(m_afWeights[i], nullptr))
            return false;
        m_au8Bones[i] = uBone;
    }
    return true;
}
