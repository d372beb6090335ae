// A small Bullet world for the physics tests: static boxes placed on the x
// axis, and a recorder of every raw ray hit.
#pragma once

#include "Common/Physics/Bullet/xBulletStaticObjects.h"
#include "Common/Physics/Bullet/xBulletWorld.h"

#include <vector>

struct xSRecordedHit
{
    xIPhysicObject* m_pObject;
    xCVec3 m_v3Normal;
    float m_fFraction;
};

inline void xRecordHit(xIPhysicObject& object, xCVec3 const& normal, float fraction, void* userData)
{
    static_cast<std::vector<xSRecordedHit>*>(userData)->push_back({&object, normal, fraction});
}

class xCPhysicTestWorld
{
public:
    xCPhysicTestWorld() : m_oWorld(1.0f / 60.0f, 0) {}
    ~xCPhysicTestWorld()
    {
        for (xIStaticBox* const pBox : m_vpBoxes)
            m_oWorld.DestroyStaticBox(*pBox);
    }
    xCPhysicTestWorld(xCPhysicTestWorld const&) = delete;
    xCPhysicTestWorld& operator=(xCPhysicTestWorld const&) = delete;

    // A box of half extent 1 (margin included) centred at the point.
    xIStaticBox& AddBox(xCVec3 const& centre, xCPhysicFilter const& filter = xCPhysicFilter::DefaultStatic)
    {
        xIStaticBox* const pBox = m_oWorld.CreateStaticBox(filter, xCVec3(1.0f, 1.0f, 1.0f), false);
        pBox->SetPosition(centre);
        m_vpBoxes.push_back(pBox);
        return *pBox;
    }

    xCBulletWorld m_oWorld;
    std::vector<xIStaticBox*> m_vpBoxes;
};
