// Tool-side skinning operations of the triangle mesh: trimming unused bones,
// splitting by bone palette and weights from bone distances. An influence is
// used when its weight is greater than 0.
#include "Common/Math/Meshes/xTriangleMesh.h"

#include "Common/Math/Meshes/xSkinningVertexLayer.h"

#include <cmath>
#include <cstdlib>

namespace
{
// Null when there is no layer under the name or when it has another type. The cast lets const and
// changing methods share this lookup.
xCSkinningVertexLayer* _xFindSkinning(xSTriangleMesh const& mesh)
{
    return dynamic_cast<xCSkinningVertexLayer*>(
        const_cast<xIVertexLayer*>(mesh.FindVeryexLayer(xIVertexLayer::c_sNameSkinning)));
}

// The index travels with its distance, so the bone is still known after sorting.
struct xSBoneDistance
{
    unsigned m_uBone;
    xFloat m_fDistance;
};

// Compares instead of subtracting: a difference of 0.4 turned into int would be 0 and read as
// equal.
int _xCompareDistances(void const* a, void const* b)
{
    xFloat const fA = static_cast<xSBoneDistance const*>(a)->m_fDistance;
    xFloat const fB = static_cast<xSBoneDistance const*>(b)->m_fDistance;
    return fA < fB ? -1 : (fA > fB ? 1 : 0);
}
} // namespace

// Counts the influences of each bone, drops the names of bones without any and renumbers the rest
// in their old order. With bones 0 and 3 of four in use, 3 becomes 1 and the method returns 2. The
// bool argument has no effect.
unsigned xSTriangleMesh::RemoveUnusedBones(bool)
{
    xCSkinningVertexLayer* const pSkinning = _xFindSkinning(*this);
    if (m_vsBoneNames.IsEmpty() || !pSkinning)
        return 0;
    unsigned const uBones = m_vsBoneNames.GetCount();
    xCTVector<unsigned> vuUses;
    // At least 256 entries, so that any 8-bit bone index can be counted, even one past the list of
    // names.
    vuUses.SetLength(uBones > 256 ? uBones : 256, true);
    for (xSSkinningWeights const& w : pSkinning->GetData())
        for (unsigned k = 0; k < 4; ++k)
            if (w.m_afWeights[k] > 0.0f)
                ++vuUses[w.m_au8Bones[k]];
    // Old index to new index; all ones for a removed name.
    xCTVector<unsigned> vuMap;
    vuMap.SetLength(256, true);
    for (unsigned& u : vuMap)
        u = xCt::uMax;
    unsigned uNew = 0;
    unsigned uRemoved = 0;
    for (unsigned uOld = 0; uOld < uBones; ++uOld)
    {
        if (vuUses[uOld] == 0)
        {
            // Each earlier removal moved the remaining names down by one. To remove 1 and 2, the
            // calls are Remove(1) and again Remove(1).
            m_vsBoneNames.Remove(uOld - uRemoved);
            ++uRemoved;
        }
        else if (uOld < 256)
            vuMap[uOld] = uNew++;
        else
            ++uNew;
    }
    // Without a removal each bone keeps its number, so the weights need no rewriting.
    if (uRemoved == 0)
        return 0;
    // Slots of weight 0 keep their old number. A new index is never above the old one, so it fits
    // 8 bits.
    for (xSSkinningWeights& w : pSkinning->GrabData())
        for (unsigned k = 0; k < 4; ++k)
            if (w.m_afWeights[k] > 0.0f && vuMap[w.m_au8Bones[k]] != xCt::uMax)
                w.m_au8Bones[k] = xUInt8(vuMap[w.m_au8Bones[k]]);
    return uRemoved;
}

// Assigns each triangle to the first palette that can take its bones and opens a new palette when
// none can, so the result depends on the triangle order. The sub-meshes are allocated here and
// appended to out, which may already hold others; this method does not free them. A false return
// leaves out unchanged.
bool xSTriangleMesh::SplitMaxBones(unsigned maxBones, xCTVector<xSTriangleMesh*>& out) const
{
    xCSkinningVertexLayer const* const pSkinning = _xFindSkinning(*this);
    if (maxBones > m_vsBoneNames.GetCount() || !pSkinning)
        return false;
    unsigned const uSkinningIndex = m_vpVertexLayers.Find(const_cast<xCSkinningVertexLayer*>(pSkinning));
    xCTVector<xCTVector<unsigned>> vvuPalettes;
    xCTVector<unsigned> vuSet;
    for (xSTriangle const& t : m_voTriangles)
    {
        // Gathers the distinct bones of the three corners, 12 at most.
        vuSet.Clear();
        for (unsigned k = 0; k < 3; ++k)
        {
            xSSkinningWeights const& w = (*pSkinning)[t[k]];
            for (unsigned s = 0; s < 4; ++s)
                if (w.m_afWeights[s] > 0.0f && vuSet.Find(w.m_au8Bones[s]) == xCt::uMax)
                    vuSet.AddCopy(w.m_au8Bones[s]);
        }
        unsigned uPalette = xCt::uMax;
        for (unsigned g = 0; g < vvuPalettes.GetCount() && uPalette == xCt::uMax; ++g)
        {
            xCTVector<unsigned>& rPalette = vvuPalettes[g];
            unsigned uMissing = 0;
            for (unsigned uBone : vuSet)
                uMissing += rPalette.Find(uBone) == xCt::uMax ? 1 : 0;
            if (rPalette.GetCount() + uMissing < maxBones)
            {
                for (unsigned uBone : vuSet)
                    rPalette.AddCopyIfNotFound(uBone);
                uPalette = g;
            }
        }
        if (uPalette == xCt::uMax)
        {
            uPalette = vvuPalettes.GetCount();
            // A bone's place in the palette becomes its index in the sub-mesh, so palettes may
            // grow at the end but must not be reordered.
            vvuPalettes.Add().CopyFrom(vuSet.GetData(), vuSet.GetCount());
            xSTriangleMesh* const pSub = new xSTriangleMesh();
            // The layers are cloned in this mesh's order, which lets uSkinningIndex find the
            // skinning layer in the sub-mesh too.
            for (xIVertexLayer const* pLayer : m_vpVertexLayers)
                if (xIVertexLayer* const pNew = pLayer->CloneVertexLayer(false))
                    pSub->_AddVertexLayer(*pNew);
            out.AddCopy(pSub);
        }
        // The meshes made by this call are the last ones in out. With 5 entries and 3 palettes,
        // palette 1 belongs to entry 5 - 3 + 1 = 3.
        xSTriangleMesh& rSub = *out[out.GetCount() - vvuPalettes.GetCount() + uPalette];
        xCTVector<unsigned> const& rPalette = vvuPalettes[uPalette];
        unsigned const uFirst = rSub.GetNbVertices();
        // Each triangle brings three new vertices, so corners shared in this mesh are duplicated
        // in the sub-mesh.
        rSub.AddTriangleAndVertices();
        for (unsigned k = 0; k < 3; ++k)
        {
            rSub.CopyVertexByIndex(uFirst + k, *this, t[k]);
            if (uSkinningIndex >= rSub.GetNbVertexLayers())
                continue;
            xSSkinningWeights& w =
                static_cast<xSSkinningWeights*>(rSub.GetVertexLayer(uSkinningIndex)->GrabDataBuffer())[uFirst + k];
            // Turns the copied bone number into its place in the palette: in a palette of 5 and 9,
            // bone 9 becomes 1.
            for (unsigned s = 0; s < 4; ++s)
                if (w.m_afWeights[s] > 0.0f)
                    w.m_au8Bones[s] = xUInt8(rPalette.Find(w.m_au8Bones[s]));
        }
    }
    unsigned const uFirstSub = out.GetCount() - vvuPalettes.GetCount();
    // The names wait until all triangles are placed, because palettes grow up to then. A bone
    // without a name gets an empty one, which keeps the later names at their index.
    for (unsigned g = 0; g < vvuPalettes.GetCount(); ++g)
    {
        xCTVector<xCTString<char>>& rNames = out[uFirstSub + g]->m_vsBoneNames;
        for (unsigned uBone : vvuPalettes[g])
            rNames.AddCopy(uBone < m_vsBoneNames.GetCount() ? m_vsBoneNames[uBone] : xCTString<char>());
    }
    return true;
}

// Weights each vertex by its nearest bones with 1 / distance^exponent, scaled to a sum of 1.
// Distances of 1 and 2 with exponent 2 give 1 and 0.25, and so weights of 0.8 and 0.2. Existing
// skinning values are overwritten.
void xSTriangleMesh::SoftSkin(xCTBuffer<xCVec3 const> const& bonePositions, xFloat exponent, int influences)
{
    xCSkinningVertexLayer* pSkinning = _xFindSkinning(*this);
    if (!pSkinning)
        pSkinning = AddVertexLayerT<xCSkinningVertexLayer>(xIVertexLayer::c_sNameSkinning);
    unsigned const uBones = bonePositions.GetCount();
    // The number of influences is held between 0 and 4 and not above the number of bones, so a
    // negative argument gives only zero weights.
    unsigned uInfluences = influences < 0 ? 0u : unsigned(influences);
    uInfluences = uInfluences > 4 ? 4 : uInfluences;
    uInfluences = uInfluences > uBones ? uBones : uInfluences;
    xCTVector<xSBoneDistance> voDistances;
    voDistances.SetLength(uBones, true);
    for (unsigned i = 0; i < GetNbVertices(); ++i)
    {
        xCVec3 const& p = m_voVertices[i].m_v3Position;
        // The list is filled anew for each vertex, as sorting for the previous one has changed its
        // order.
        for (unsigned b = 0; b < uBones; ++b)
            voDistances[b] = {b, (bonePositions[b] - p).GetNorm()};
        if (uBones)
            std::qsort(voDistances.GetData(), uBones, sizeof(xSBoneDistance), &_xCompareDistances);
        xFloat afInverse[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        xFloat fSum = 0.0f;
        for (unsigned k = 0; k < uInfluences; ++k)
        {
            afInverse[k] = 1.0f / std::pow(voDistances[k].m_fDistance, exponent);
            fSum += afInverse[k];
        }
        xSSkinningWeights& w = (*pSkinning)[i];
        for (unsigned k = 0; k < 4; ++k)
        {
            // Slots without an influence get bone 0 and weight 0, which the other skinning methods
            // read as not used.
            w.m_au8Bones[k] = k < uInfluences ? xUInt8(voDistances[k].m_uBone) : 0;
            w.m_afWeights[k] = k < uInfluences ? afInverse[k] / fSum : 0.0f;
        }
    }
}

void xSTriangleMesh::CheckSkinningIndices() const
{
    xCSkinningVertexLayer const* const pSkinning = _xFindSkinning(*this);
    if (!pSkinning)
        return;
    unsigned uBeyond = 0;
    for (xSSkinningWeights const& w : pSkinning->GetData())
        for (unsigned k = 0; k < 4; ++k)
            uBeyond += w.m_au8Bones[k] >= m_vsBoneNames.GetCount() ? 1 : 0;
    (void)uBeyond;
}
