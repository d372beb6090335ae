// The apparition's sparkles: their upkeep over her mesh's triangles and the
// quads drawn for them.
#include "Game/Apparition/xKmGirlLensRenderQuad.h"

#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xRandom48.h"
#include "Common/Math/Meshes/xSkinningVertexLayer.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Volumes/xBox2.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Game/Apparition/xKmGirlGo.h"

#include <cmath>

namespace
{
// Turns a list of sparkles, each stored as a sub-mesh index, a triangle index and two surface
// parameters, into lit screen quads. UpdateSparkles sets the length of the list, ages its entries
// and gives the expired ones a new place and life. BuildMesh changes nothing in that list: it
// skins the three corners of each sparkle's triangle with the current pose, so that a glint stays
// on the moving body, then projects the point. Both methods take the camera distance anew and look
// the meshes up again, so no mesh pointer is held between calls.
constexpr float c_fPi = 3.14159265358979f;

// Gives multiples of 0.001 and never reaches 1.
float Random01() { return float(xRandom48() % 1000) * 0.001f; }

// Blends the two ends of the interval separately: near 1 to 2 and far 3 to 6 at t = 0.5 give 2 to
// 4.
xCFloatInterval Blend(xCFloatInterval const& nearValue, xCFloatInterval const& farValue, float t)
{
    return xCFloatInterval((1.0f - t) * nearValue.m_tMin + t * farValue.m_tMin,
                           (1.0f - t) * nearValue.m_tMax + t * farValue.m_tMax);
}

// The sub-mesh's triangle mesh, null when the geometry has no such loaded one.
xSTriangleMesh const* SubMesh(xCGeometry const& geometry, unsigned index)
{
    if (index >= geometry.GetMeshCount())
        return nullptr;
    xCMesh const* const pMesh = geometry.GetMeshes()[index].Get();
    if (!pMesh || pMesh->GetMeshBuffer().IsNull())
        return nullptr;
    return &pMesh->GetMeshBuffer()->GetTriMesh();
}

// The first four sub-meshes, as far as the geometry has them, that carry sparkles.
unsigned CountSparkleTriangles(xCKmGirlSettingsGo const& settings, xCGeometry const& geometry, unsigned* counts)
{
    // The caller's array needs c_uSlotCount entries. A slot that carries no sparkles or has no
    // loaded mesh counts 0, which the draw in UpdateSparkles steps over.
    unsigned uTotal = 0;
    for (unsigned u = 0; u < xCKmGirlSettingsGo::c_uSlotCount; ++u)
    {
        xSTriangleMesh const* const pMesh = settings.m_abSparkleSubMeshes[u] ? SubMesh(geometry, u) : nullptr;
        counts[u] = pMesh ? pMesh->GetNbTriangles() : 0;
        uTotal += counts[u];
    }
    return uTotal;
}

xCGeometry const* PosedGeometry(xCAnimGraphic3dObject const* object)
{
    // The skeleton is tested here too because BuildMesh dereferences it on the strength of a
    // non-null result.
    if (!object || object->GetSkeleton().IsNull() || object->GetGeometry().IsNull())
        return nullptr;
    xCGeometry const* const pGeometry = object->GetGeometry().Get();
    return pGeometry->GetMeshCount() ? pGeometry : nullptr;
}
} // namespace

float xCKmGirlLensRenderQuad::GetApproximateDistanceToCamera() const
{
    xCGameScene const* const pScene = m_pGirl->GetScene();
    xIGame* const pGame = pScene ? pScene->GetGame() : nullptr;
    // A distance of 0 is an ordinary value to the callers, which go on to blend their settings
    // with it.
    if (!pGame)
        return 0.0f;
    xCCamera const& rCamera = pGame->IsFreeCamEnabled() ? pGame->GetFreeCamera() : pGame->GrabCamera();
    // The root bone's offset is relative to her, so it is turned by her rotation before it is
    // added to her position. Without a posed mesh her position alone serves.
    xCVec3 v3Root = m_pGirl->GetPos();
    if (xCAnimGraphic3dObject const* const pObject = m_pGirl->GetAnimObject())
        v3Root += m_pGirl->GetRot().TransformVector(pObject->GetFirstRootBoneMatrix().GetTranslation());
    return (rCamera.GetPos() - v3Root).GetNorm();
}

void xCKmGirlLensRenderQuad::UpdateSparkles(xSTime const& time)
{
    if (!m_pGirl->IsVisible())
    {
        m_voSparkles.Clear();
        return;
    }
    xCKmGirlSettingsGo const* const pSettings = m_pGirl->GetSettings();
    xCGeometry const* const pGeometry = PosedGeometry(m_pGirl->GetAnimObject());
    // Without settings or mesh the sparkles are kept as they are and do not age, unlike when she
    // is hidden, where the list is emptied.
    if (!pSettings || !pGeometry)
        return;
    unsigned auCounts[xCKmGirlSettingsGo::c_uSlotCount];
    unsigned const uTotal = CountSparkleTriangles(*pSettings, *pGeometry, auCounts);
    // Also keeps the modulo below from dividing by zero.
    if (uTotal == 0)
        return;
    float const fDistance = GetApproximateDistanceToCamera();
    float const u = pSettings->GetSparkleBlend(fDistance);
    // A life above its maximum or a bad maximum never asks for more than the full count.
    float fRatio = m_pGirl->GetLifeRatio();
    // The comparisons are arranged so that a NaN ratio ends up as 0.
    fRatio = fRatio > 0.0f ? (fRatio < 1.0f ? fRatio : 1.0f) : 0.0f;
    // The product is cut down to a whole number: half her life with a count of 25 gives 12
    // sparkles, and no life gives none.
    unsigned const uCount = unsigned(fRatio * float(pSettings->GetSparlkeCount(fDistance)));
    m_voSparkles.SetLength(uCount, true);
    xCFloatInterval const oLife = Blend(pSettings->m_oSparkleLifeNear, pSettings->m_oSparkleLifeFar, u);
    for (xSSparkle& rSparkle : m_voSparkles)
    {
        rSparkle.m_fLifeLeft -= time.m_fDelta;
        // A life of exactly 0 is not yet expired. Such a sparkle is drawn black until a later step
        // takes it below zero.
        if (!(rSparkle.m_fLifeLeft < 0.0f))
            continue;
        // One number picks both sub-mesh and triangle, each triangle counting once whatever its
        // area. With counts 10, 0, 5, 0 a draw of 12 leaves 2 after the first slot, passes the
        // empty second one and stops at triangle 2 of slot 2. As r starts below the total, the
        // walk ends before it leaves the array.
        unsigned r = unsigned(xRandom48() % long(uTotal));
        unsigned uSub = 0;
        while (r >= auCounts[uSub])
            r -= auCounts[uSub++];
        rSparkle.m_uSubMesh = uSub;
        rSparkle.m_uTriangle = r;
        // The square root spreads the points evenly over the triangle's area. A plain draw would
        // crowd them around corner 0, whose weight in BuildMesh is 1 - s.
        rSparkle.m_fS = std::sqrt(Random01());
        rSparkle.m_fT = Random01();
        float const fLife = oLife.GetRandom();
        rSparkle.m_fLifeLeft = fLife;
        // A drawn life of 0 gets an inverse of 0 instead of a division by zero, which makes the
        // sparkle black.
        rSparkle.m_fInvLife = fLife > 0.0f ? 1.0f / fLife : 0.0f;
    }
}

void xCKmGirlLensRenderQuad::BuildMesh(xSTriangleMesh& mesh, xCMatrix4 const& viewProj, xCCamera const& camera,
                                       float aspect, xCTResourcePtr<xCRenderTarget> const& depth, bool depthTest) const
{
    float const fDistance = GetApproximateDistanceToCamera();
    if (m_voSparkles.IsEmpty())
        return;
    xCKmGirlSettingsGo const* const pSettings = m_pGirl->GetSettings();
    xCAnimGraphic3dObject const* const pObject = m_pGirl->GetAnimObject();
    xCGeometry const* const pGeometry = PosedGeometry(pObject);
    if (!pSettings || !pGeometry)
        return;

    // One skinning matrix per skeleton bone: its inverse bind, then its pose.
    xCSkeleton const& rSkeleton = *pObject->GetSkeleton();
    xCWorldAnimPose const& rPose = pObject->GetPoseInUse();
    // The smaller count bounds both arrays, and bones beyond it are treated below as having no
    // pose.
    unsigned uBones = rSkeleton.GetInverseBindPoses().GetCount();
    if (rPose.m_vm4Matrices.GetCount() < uBones)
        uBones = rPose.m_vm4Matrices.GetCount();
    xCTVector<xCMatrix4> vm4Skinning;
    vm4Skinning.SetLength(uBones, true);
    for (unsigned b = 0; b < uBones; ++b)
        vm4Skinning[b].Mul(rPose.m_vm4Matrices[b], rSkeleton.GetInverseBindPoses()[b]);

    float const v = pSettings->GetSparkleBlend(fDistance);
    xCFloatInterval const oSize = Blend(pSettings->m_oSparkleSizeNear, pSettings->m_oSparkleSizeFar, v);
    bool const bOcclusion = depthTest && !depth.IsNull() && xIsLensDepthOcclusionEnabled();
    xCVec3 const v3Pos = m_pGirl->GetPos();
    xCQuaternion const qRot = m_pGirl->GetRot();
    for (xSSparkle const& rSparkle : m_voSparkles)
    {
        // The settings may have changed since the sparkle was placed, so its sub-mesh has to be
        // still marked as carrying sparkles.
        bool const bCarries =
            rSparkle.m_uSubMesh < xCKmGirlSettingsGo::c_uSlotCount && pSettings->m_abSparkleSubMeshes[rSparkle.m_uSubMesh];
        xSTriangleMesh const* const pMesh = bCarries ? SubMesh(*pGeometry, rSparkle.m_uSubMesh) : nullptr;
        if (!pMesh || rSparkle.m_uTriangle >= pMesh->GetNbTriangles())
            continue;
        xSTriangle const& rTriangle = pMesh->GetTriangles()[rSparkle.m_uTriangle];
        // A missing layer, or one of another type, gives null, and the corners then keep their
        // bind positions.
        auto const* const pSkinning =
            dynamic_cast<xCSkinningVertexLayer const*>(pMesh->FindVeryexLayer(xIVertexLayer::c_sNameSkinning));
        xCTVector<xCMeshToSkeletonMapping> const& rMappings = pObject->GetMappings();
        // The weights name bones by the sub-mesh's own slots, and this palette turns a slot into a
        // skeleton bone.
        xCTVector<xUInt32> const* const pPalette =
            rSparkle.m_uSubMesh < rMappings.GetCount() ? &rMappings[rSparkle.m_uSubMesh].GetMeshToSkeleton() : nullptr;
        xCVec3 av3Corners[3];
        bool bValid = true;
        for (unsigned c = 0; c < 3 && bValid; ++c)
        {
            unsigned const uVertex = rTriangle[c];
            if (uVertex >= pMesh->GetNbVertices())
            {
                // One bad corner drops the whole sparkle for this draw.
                bValid = false;
                break;
            }
            xCVec3 const& rBind = pMesh->GetVertices()[uVertex].m_v3Position;
            // Without weights the vertex stays where the mesh has it.
            if (!pSkinning || uVertex >= pSkinning->GetDataCount())
            {
                av3Corners[c] = rBind;
                continue;
            }
            xSSkinningWeights const& rWeights = (*pSkinning)[uVertex];
            xCVec3 v3Skinned = xCVec3::Null;
            for (unsigned k = 0; k < 4; ++k)
            {
                // The weights are used as stored, without normalising, so they have to add up to 1
                // for the vertex to land in the right place.
                float const w = rWeights.m_afWeights[k];
                if (w == 0.0f)
                    continue;
                unsigned const uSlot = rWeights.m_au8Bones[k];
                // With a palette of 5 and 9, slot 1 is bone 9. Slot 2 gives the largest unsigned
                // value, which fails the bone test below.
                xUInt32 const uBone = pPalette && uSlot < pPalette->GetCount() ? (*pPalette)[uSlot] : xUInt32(-1);
                // A slot the palette or the pose lacks follows the bind pose, as the renderer does.
                xCVec3 const v3Moved = uBone < uBones ? vm4Skinning[uBone].TransformPoint(rBind) : rBind;
                v3Skinned += v3Moved * w;
            }
            av3Corners[c] = v3Skinned;
        }
        if (!bValid)
            continue;
        float const s = rSparkle.m_fS, t = rSparkle.m_fT;
        // The three weights add up to 1, so the point stays inside the triangle: s = 0.5 and t =
        // 0.5 give 0.5, 0.25 and 0.25.
        xCVec3 const v3Local = av3Corners[0] * (1.0f - s) + av3Corners[1] * (s * (1.0f - t)) + av3Corners[2] * (s * t);
        xCVec3 const v3World = qRot.TransformVector(v3Local) + v3Pos;
        xCVec3 const X = viewProj.TransformPointH(v3World);
        // The size is drawn afresh at each call, so a sparkle's size varies from draw to draw
        // within the blended range. These are half extents, as the edge test below shows.
        float const hx = oSize.GetRandom();
        float const hy = hx * aspect;
        xCBox2 const& rScreen = xCBox2::Normal;
        // A quad is kept while any part of it overlaps the screen: with a right edge at 1 and hx =
        // 0.1, a centre at 1.05 still passes. The negated form also drops NaN coordinates.
        if (!(X.m_fX + hx >= rScreen.m_v2Min.m_fX && X.m_fX - hx <= rScreen.m_v2Max.m_fX &&
              X.m_fY + hy >= rScreen.m_v2Min.m_fY && X.m_fY - hy <= rScreen.m_v2Max.m_fY && X.m_fZ < 1.0f))
            continue;
        // Only the centre is tested against the depth, so a quad is drawn or left out as a whole.
        if (bOcclusion && _IsPointOccluded(v3World, viewProj, camera, depth))
            continue;
        xSVertex* const pQuad =
            mesh.Add2dQuadXY(xCVec2(X.m_fX, X.m_fY), xCVec2(hx, hy), xCBox2(0.0f, 0.0f, 1.0f, 1.0f), 0.0f);
        // Life left runs from the full life to 0, so the sine starts at 0, peaks at 1 halfway and
        // returns to 0. A life of 2 with 0.5 left gives about 0.71.
        float const fBright = std::sin(c_fPi * rSparkle.m_fLifeLeft * rSparkle.m_fInvLife);
        for (unsigned q = 0; q < 4; ++q)
            pQuad[q].m_oColor = xCColor(fBright, fBright, fBright, 1.0f);
    }
}
