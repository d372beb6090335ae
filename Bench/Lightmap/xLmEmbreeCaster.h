// The yardstick of the light-map caster: a ray caster over Embree 3 that
// answers what ours answers. A filter drops the hits that ours does not count
// (a segment that does not enter the triangle's front side, or that starts or
// ends within 1e-5 of its plane), so both find the same hits but on the
// triangles' very edges. Embree is found by Bench/CMakeLists.txt when it is
// installed (Debian libembree-dev); without it X_BENCH_EMBREE is 0 and the
// peer benchmarks are left out.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Render/Lightmap/xLmIntersectData.h"
#include "Common/Render/Lightmap/xLmRayCaster.h"
#include "Common/Render/Lightmap/xLmTriangleObject.h"

#include <cmath>

#if X_BENCH_EMBREE
#include <embree3/rtcore.h>

// Keeps its own copy of the triangles and feeds them to Embree as one geometry, whose primitive
// numbers equal indices into that copy. RayCast and Filter both rely on this match to get back
// from an Embree hit to the prepared triangle.
class xCLmEmbreeRayCaster final : public xILmRayCaster
{
public:
    explicit xCLmEmbreeRayCaster(xCTVector<xCLmTriangleObject> const& triangles) : m_vTriangles(triangles)
    {
        m_pDevice = rtcNewDevice("threads=1");
        m_pScene = rtcNewScene(m_pDevice);
        RTCGeometry pGeometry = rtcNewGeometry(m_pDevice, RTC_GEOMETRY_TYPE_TRIANGLE);
        unsigned const uCount = m_vTriangles.GetCount();
        float* pVertices = static_cast<float*>(rtcSetNewGeometryBuffer(
            pGeometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), 3 * uCount));
        unsigned* pIndices = static_cast<unsigned*>(rtcSetNewGeometryBuffer(
            pGeometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(unsigned), uCount));
        // Corners are not shared between triangles, so each takes nine floats and three indices.
        // Corner 1 of triangle 2 starts at float 9 * 2 + 3 * 1 = 21 and is vertex 7.
        for (unsigned i = 0; i < uCount; ++i)
        {
            xCVec3 av3Corners[3];
            Corners(m_vTriangles[i], av3Corners);
            for (int k = 0; k < 3; ++k)
            {
                pVertices[9 * i + 3 * k + 0] = av3Corners[k].m_fX;
                pVertices[9 * i + 3 * k + 1] = av3Corners[k].m_fY;
                pVertices[9 * i + 3 * k + 2] = av3Corners[k].m_fZ;
                pIndices[3 * i + k] = 3 * i + unsigned(k);
            }
        }
        // Filter is static and reaches the triangles through this pointer, so the object must stay
        // at its address while the scene is in use.
        rtcSetGeometryUserData(pGeometry, this);
        rtcSetGeometryIntersectFilterFunction(pGeometry, &Filter);
        rtcSetGeometryOccludedFilterFunction(pGeometry, &Filter);
        // The geometry is committed before the scene, whose commit builds the tree that the casts
        // walk. The scene holds its own reference after the attach, so the local one can be
        // released.
        rtcCommitGeometry(pGeometry);
        rtcAttachGeometry(m_pScene, pGeometry);
        rtcReleaseGeometry(pGeometry);
        rtcCommitScene(m_pScene);
    }
    ~xCLmEmbreeRayCaster() override
    {
        rtcReleaseScene(m_pScene);
        rtcReleaseDevice(m_pDevice);
    }
    // A copy would release the same Embree handles twice, and its scene would still point at the
    // first object.
    xCLmEmbreeRayCaster(xCLmEmbreeRayCaster const&) = delete;
    xCLmEmbreeRayCaster& operator=(xCLmEmbreeRayCaster const&) = delete;

    bool RayCast(xLmIntersectData& d) override
    {
        RTCIntersectContext oContext;
        rtcInitIntersectContext(&oContext);
        // Any hit will do here: Embree sets tfar to minus infinity when a hit passes the filter,
        // and d gets no hit data.
        if (d.m_bAnyHit)
        {
            RTCRay oRay;
            SetRay(d, oRay);
            rtcOccluded1(m_pScene, &oContext, &oRay);
            return oRay.tfar < 0.0f;
        }
        RTCRayHit oRayHit;
        SetRay(d, oRayHit.ray);
        // Embree leaves geomID alone on a miss, so it must start as invalid for the test below to
        // work.
        oRayHit.hit.geomID = RTC_INVALID_GEOMETRY_ID;
        oRayHit.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
        rtcIntersect1(m_pScene, &oContext, &oRayHit);
        if (oRayHit.hit.geomID == RTC_INVALID_GEOMETRY_ID)
            return false;
        // The direction is the whole, unnormalised delta, so tfar is a fraction of the segment:
        // 0.25 is a quarter of the way along.
        d.m_v3HitPoint = d.m_v3Start + d.m_v3Delta * oRayHit.ray.tfar;
        d.m_fBeta = oRayHit.hit.u;
        d.m_fGamma = oRayHit.hit.v;
        // Points into this caster's own triangles, so it is valid only while the caster lives.
        d.m_pHitTriangle = &m_vTriangles[oRayHit.hit.primID];
        return true;
    }

private:
    // The corners back from the prepared triangle: p0 and the two edges on the
    // projection axes, the third coordinate on the plane.
    static void Corners(xCLmTriangleObject const& t, xCVec3 (&out)[3])
    {
        int const iU = t.m_aiAxes[0];
        int const iV = t.m_aiAxes[1];
        // The axes 0, 1 and 2 sum to 3, so axes 0 and 2 leave 1.
        int const iW = 3 - iU - iV;
        xFloat const* e = t.m_afScaledEdges;
        // The stored edges are divided by their determinant, so their own determinant is its
        // inverse. Edges (2, 0) and (0, 4) have determinant 8 and are stored as (0.25, 0) and (0,
        // 0.5); 1 / 0.125 gives back 8.
        double const fDet = 1.0 / (double(e[0]) * e[3] - double(e[2]) * e[1]);
        double const afU[3] = {t.m_afP0Projected[0], t.m_afP0Projected[0] + e[0] * fDet,
                               t.m_afP0Projected[0] + e[2] * fDet};
        double const afV[3] = {t.m_afP0Projected[1], t.m_afP0Projected[1] + e[1] * fDet,
                               t.m_afP0Projected[1] + e[3] * fDet};
        for (int k = 0; k < 3; ++k)
        {
            out[k][iU] = xFloat(afU[k]);
            out[k][iV] = xFloat(afV[k]);
            out[k][iW] = xFloat((t.m_fPlaneOffset - t.m_v3PlaneNormal[iU] * afU[k] - t.m_v3PlaneNormal[iV] * afV[k]) /
                                t.m_v3PlaneNormal[iW]);
        }
    }

    static void SetRay(xLmIntersectData const& d, RTCRay& ray)
    {
        ray.org_x = d.m_v3Start.m_fX;
        ray.org_y = d.m_v3Start.m_fY;
        ray.org_z = d.m_v3Start.m_fZ;
        ray.dir_x = d.m_v3Delta.m_fX;
        ray.dir_y = d.m_v3Delta.m_fY;
        ray.dir_z = d.m_v3Delta.m_fZ;
        ray.tnear = 0.0f;
        // Ends the ray at start plus delta.
        ray.tfar = 1.0f;
        ray.time = 0.0f;
        ray.mask = ~0u;
        ray.id = 0;
        ray.flags = 0;
    }

    static void Filter(RTCFilterFunctionNArguments const* args)
    {
        xCLmEmbreeRayCaster const& oSelf = *static_cast<xCLmEmbreeRayCaster const*>(args->geometryUserPtr);
        constexpr float c_fEps = 1e-5f;
        for (unsigned i = 0; i < args->N; ++i)
        {
            // Embree marks live entries with -1; writing 0 below rejects the hit, and the search
            // goes on past it.
            if (args->valid[i] != -1)
                continue;
            xCLmTriangleObject const& t = oSelf.m_vTriangles[RTCHitN_primID(args->hit, args->N, i)];
            xCVec3 const v3Start(RTCRayN_org_x(args->ray, args->N, i), RTCRayN_org_y(args->ray, args->N, i),
                                 RTCRayN_org_z(args->ray, args->N, i));
            xCVec3 const v3Delta(RTCRayN_dir_x(args->ray, args->N, i), RTCRayN_dir_y(args->ray, args->N, i),
                                 RTCRayN_dir_z(args->ray, args->N, i));
            float const fS0 = t.m_v3PlaneNormal.Dot(v3Start) - t.m_fPlaneOffset;
            float const fS1 = t.m_v3PlaneNormal.Dot(v3Start + v3Delta) - t.m_fPlaneOffset;
            float const fK = t.m_v3PlaneNormal.Dot(v3Delta);
            // Written as a negated test so that a NaN distance is rejected too. A start 2 above
            // the plane with an end 1 below it passes; the reverse direction does not.
            if (!(fS0 > c_fEps && fS1 < -c_fEps && fK <= -c_fEps))
                args->valid[i] = 0;
        }
    }

    xCTVector<xCLmTriangleObject> m_vTriangles;
    RTCDevice m_pDevice;
    RTCScene m_pScene;
};
#endif
