// The bone-attachment step against plain code: 100 props kept on bones of
// four skinned bodies in orientation mode (a local offset and turn, a world
// offset), beside a plain GLM loop doing the same matrix products and
// conversions into the same kind of records. After a warm-up the counter
// reports the engine's allocations per run (it should stay 0).
#include "Bench/Support/xBenchArchiveRoot.h"
#include "Common/Animation/Game/xBoneAttachGo.h"
#include "Common/Animation/Game/xGoCptGeometryAnim.h"
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xDynPosRotGo.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Tests/Support/xAllocationCountValue.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
// One hundred props follow bones of four bodies, once through the engine's attachment objects and
// once through matrix products written out. xCAttachScene builds, starts and once updates a real
// scene, then the engine benchmark calls _ApplyTransform on each attachment directly. The plain
// benchmark rebuilds the same bone chain, body placement and prop assignment from the same
// numbers. LocalOffset, LocalTurn and WorldOffset feed both sides, so a change there keeps them
// comparable, while the bone and body numbers are written twice and must be changed together.
constexpr unsigned c_uBodies = 4;
constexpr unsigned c_uBones = 20;
constexpr unsigned c_uProps = 100;

class xCBenchGame : public xIGame
{
};

class xCBodyGo : public xCGameObject
{
public:
    xCBodyGo(xCVec3 const& pos, xCQuaternion const& rot) : m_vPos(pos), m_qRot(rot)
    {
        // The component is a member of the body, so its lifetime is the body's.
        AddExistingComponent(m_oBody, "Body"_xs);
    }
    xCVec3 GetInitialPos() const override { return m_vPos; }
    xCQuaternion GetInitialRot() const override { return m_qRot; }

    xCVec3 m_vPos;
    xCQuaternion m_qRot;
    xCGoCptGeometryAnim m_oBody;
};

class xCPropGo : public xCDynPosRotGo
{
};

// The axis must have unit length, or the quaternion does not. It stores the sine and cosine of
// half the angle.
xCQuaternion Turn(float angle, xCVec3 const& axis)
{
    float const s = std::sin(angle * 0.5f);
    return xCQuaternion(axis.m_fX * s, axis.m_fY * s, axis.m_fZ * s, std::cos(angle * 0.5f));
}

// The three helpers vary the offsets by index. Prop 9 gets a local X of 0.02 (9 % 7 = 2), a turn
// of 0.4 rad (9 % 5 = 4) and a world Y of 0.009.
xCVec3 LocalOffset(unsigned i) { return xCVec3(0.01f * float(i % 7), 0.05f, -0.02f); }
xCQuaternion LocalTurn(unsigned i) { return Turn(0.1f * float(i % 5), xCVec3(0.0f, 1.0f, 0.0f)); }
xCVec3 WorldOffset(unsigned i) { return xCVec3(0.0f, 0.001f * float(i), 0.0f); }

// A scene of four bodies sharing a 20-bone chain skeleton and 100 bone
// attachments of as many props, started and updated once.
class xCAttachScene
{
public:
    xCAttachScene() : m_oRoot("xBoneAttachBench")
    {
        m_pGeometry = xCBenchArchiveRoot::NewBoxGeometry("body.geo", xCVec3(-0.5f, 0.0f, -0.5f),
                                                         xCVec3(0.5f, 2.0f, 0.5f), m_oRef);
        m_pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        m_pSkeleton->BeginModification();
        for (unsigned b = 0; b < c_uBones; ++b)
        {
            char acName[16];
            // Bones carry the prefix "Rig:" here, while the attachments below name them without
            // it, as in "B5".
            std::snprintf(acName, sizeof(acName), "Rig:B%u", b);
            xCBone& rBone = m_pSkeleton->_AddBone(xCTStr<char>(acName));
            rBone._SetParentIndex(int(b) - 1);
            xCMatrix4 oLocal = xCMatrix4::Identity;
            oLocal.SetOrientation(Turn(0.05f, xCVec3(1.0f, 0.0f, 0.0f)));
            // The first bone sits at the origin and each later one 0.1 above its parent, in the
            // parent's own axes.
            oLocal.SetTranslation(xCVec3(0.0f, b ? 0.1f : 0.0f, 0.0f));
            rBone._SetLocalBindPoseMatrix(oLocal);
        }
        m_pSkeleton->EndModification();
        // Rising order visits each parent before its child, since the parent of bone b is b - 1.
        for (unsigned b = 0; b < c_uBones; ++b)
            m_pSkeleton->_GrabBone(b)._CalcWorldBindPoseMatrixFromLocal();
        m_pGeometry->SetSkeleton(m_pSkeleton);

        // Done before the level is added and the game started.
        m_oScene._SetGame(m_oGame);
        for (unsigned i = 0; i < c_uBodies; ++i)
        {
            char acName[16];
            std::snprintf(acName, sizeof(acName), "Body%u", i);
            auto* const pBody = new xCBodyGo(xCVec3(float(i) * 3.0f, 0.0f, -2.0f),
                                             Turn(0.7f * float(i), xCVec3(0.0f, 1.0f, 0.0f)));
            pBody->SetGoName(xCTStr<char>(acName));
            // All four bodies take the same reference, so they share one geometry and its
            // skeleton.
            pBody->m_oBody.SetGeometryRef(m_oRef);
            m_oLevel.AddGameObject(*pBody);
        }
        for (unsigned i = 0; i < c_uProps; ++i)
        {
            char acProp[16], acBody[16], acBone[16];
            std::snprintf(acProp, sizeof(acProp), "Prop%u", i);
            std::snprintf(acBody, sizeof(acBody), "Body%u", i % c_uBodies);
            // As 20 is a multiple of 4, bone b is used only with body b % 4. That makes 20
            // distinct pairs of body and bone, each with five props: prop 25 goes to bone 5 of
            // body 1, like prop 5.
            std::snprintf(acBone, sizeof(acBone), "B%u", i % c_uBones);
            auto* const pProp = new xCPropGo();
            pProp->SetGoName(xCTStr<char>(acProp));
            m_oLevel.AddGameObject(*pProp);
            auto* const pAttach = new xCBoneAttachGo();
            xCGoBoneAttach& rAttach = pAttach->m_oBoneAttach;
            // Owner and prop are given by name, so these strings must match the ones passed to
            // SetGoName above.
            rAttach.m_pBoneOwner.SetTargetName(xCTStr<char>(acBody));
            rAttach.m_sBoneName = acBone;
            rAttach.m_pAttached.SetTargetName(xCTStr<char>(acProp));
            rAttach.m_v3LocalOffset = LocalOffset(i);
            rAttach.m_qLocalRotOffset = LocalTurn(i);
            rAttach.m_v3WorldOffset = WorldOffset(i);
            m_oLevel.AddGameObject(*pAttach);
            // Plain pointers for the benchmark loop; the vector does not own the attachments.
            m_vpAttaches.push_back(pAttach);
        }
        m_oScene.AddLevel(m_oLevel, true);
        m_oScene.GameStart();
        // This one update comes before the benchmark checks that every prop is attached.
        m_oTime.Increment(1.0f / 30.0f);
        m_oScene._GameUpdate(m_oTime);
    }
    ~xCAttachScene()
    {
        // Undoes the setup in reverse. The level is declared after the scene and so is destroyed
        // before it, which is why it is removed from the scene here. Geometry and skeleton are
        // released before the flush, so these two pointers no longer hold them.
        m_oScene.GameStop();
        m_oScene.RemoveLevel(m_oLevel);
        m_oScene._ClearGame();
        m_pGeometry.Release();
        m_pSkeleton.Release();
        xGetAnimationLibrary().FlushFileResources();
    }

    // Declared first, so it is built before the other members and destroyed after them.
    xCBenchArchiveRoot m_oRoot;
    xCBenchGame m_oGame;
    xCResourceRef m_oRef;
    xCTResourcePtr<xCGeometry> m_pGeometry;
    xCTResourcePtr<xCSkeleton> m_pSkeleton;
    xCGameScene m_oScene;
    xCGameLevel m_oLevel;
    std::vector<xCBoneAttachGo*> m_vpAttaches;
    xSTime m_oTime;
};

void BM_BoneAttachStep(benchmark::State& state)
{
    xCAttachScene oScene;
    // An unattached prop would make the timing meaningless, so the run is reported as an error and
    // leaves before the timed loop.
    for (xCBoneAttachGo const* pAttach : oScene.m_vpAttaches)
        if (!pAttach->Sc_IsAttached())
        {
            state.SkipWithError("a prop is not attached");
            return;
        }
    for (unsigned w = 0; w < 10; ++w)
        for (xCBoneAttachGo* pAttach : oScene.m_vpAttaches)
            pAttach->_ApplyTransform(oScene.m_oTime);
    long const lBefore = g_lBenchAllocations.load();
    for (auto _ : state)
    {
        // The scene is not stepped and the time stays the same, so only the attachment step is
        // measured, without animation or scheduling.
        for (xCBoneAttachGo* pAttach : oScene.m_vpAttaches)
            pAttach->_ApplyTransform(oScene.m_oTime);
        benchmark::ClobberMemory();
    }
    state.counters["allocations"] = double(g_lBenchAllocations.load() - lBefore);
}
BENCHMARK(BM_BoneAttachStep);

// The same work in plain GLM: the bone's world-pose matrix, the owner's
// transform and the local offset multiplied, the translation plus the world
// offset and the rotation taken back as a quaternion, written to the prop.
struct xSPlainProp
{
    glm::vec3 m_vPos;
    glm::quat m_qRot;
};

// m_pBone and m_pProp point into vectors owned by the benchmark, which must not be resized while
// these records are in use.
struct xSPlainAttach
{
    glm::mat4 const* m_pBone;
    unsigned m_uOwner;
    glm::vec3 m_vLocalOffset;
    glm::quat m_qLocalRot;
    glm::vec3 m_vWorldOffset;
    xSPlainProp* m_pProp;
};

void BM_PlainBoneAttach(benchmark::State& state)
{
    std::vector<glm::mat4> vBones(c_uBones);
    glm::mat4 oParent(1.0f);
    for (unsigned b = 0; b < c_uBones; ++b)
    {
        // Translation times rotation: the bone turns about its own origin, and the offset is not
        // turned by its own rotation.
        glm::mat4 const oLocal = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, b ? 0.1f : 0.0f, 0.0f)) *
                                 glm::mat4_cast(glm::angleAxis(0.05f, glm::vec3(1.0f, 0.0f, 0.0f)));
        // A running product, so vBones[b] holds the matrices of bones 0 to b, root on the left.
        oParent = oParent * oLocal;
        vBones[b] = oParent;
    }
    std::vector<glm::vec3> vOwnerPos(c_uBodies);
    std::vector<glm::quat> vOwnerRot(c_uBodies);
    for (unsigned i = 0; i < c_uBodies; ++i)
    {
        vOwnerPos[i] = glm::vec3(float(i) * 3.0f, 0.0f, -2.0f);
        vOwnerRot[i] = glm::angleAxis(0.7f * float(i), glm::vec3(0.0f, 1.0f, 0.0f));
    }
    // Sized in full before the loop below stores addresses of its elements.
    std::vector<xSPlainProp> vProps(c_uProps);
    std::vector<xSPlainAttach> vAttaches(c_uProps);
    for (unsigned i = 0; i < c_uProps; ++i)
    {
        xCVec3 const vLocal = LocalOffset(i), vWorld = WorldOffset(i);
        xCQuaternion const qLocal = LocalTurn(i);
        vAttaches[i] = {&vBones[i % c_uBones],
                        i % c_uBodies,
                        glm::vec3(vLocal.m_fX, vLocal.m_fY, vLocal.m_fZ),
                        glm::quat(qLocal.m_fW, qLocal.m_fX, qLocal.m_fY, qLocal.m_fZ),
                        glm::vec3(vWorld.m_fX, vWorld.m_fY, vWorld.m_fZ),
                        &vProps[i]};
    }
    for (auto _ : state)
    {
        for (xSPlainAttach const& rAttach : vAttaches)
        {
            // Writing the fourth column after the conversion gives translation times rotation
            // without a further matrix product.
            glm::mat4 oLocal = glm::mat4_cast(rAttach.m_qLocalRot);
            oLocal[3] = glm::vec4(rAttach.m_vLocalOffset, 1.0f);
            glm::mat4 oOwner = glm::mat4_cast(vOwnerRot[rAttach.m_uOwner]);
            oOwner[3] = glm::vec4(vOwnerPos[rAttach.m_uOwner], 1.0f);
            // Applied from right to left: the prop's local offset, then the bone, then the owning
            // body.
            glm::mat4 const oWorld = oOwner * (*rAttach.m_pBone * oLocal);
            // Added after the product, so the world offset is not turned by the bone or the body.
            rAttach.m_pProp->m_vPos = glm::vec3(oWorld[3]) + rAttach.m_vWorldOffset;
            // The engine's conversion ends by normalising (a product of
            // rotations drifts off unit length): so does this one.
            rAttach.m_pProp->m_qRot = glm::normalize(glm::quat_cast(glm::mat3(oWorld)));
        }
        // Nothing else reads the props, so without this the compiler could drop the work.
        benchmark::DoNotOptimize(vProps.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainBoneAttach);
} // namespace
