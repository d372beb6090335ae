// Bullet's debug lines, spheres and boxes drawn through the engine's
// immediate renderer. Without a renderer it draws nothing.
#pragma once

#include <LinearMath/btIDebugDraw.h>

// Receives Bullet's debug drawing callbacks and passes them to a renderer held by pointer. The
// debug mode is only stored here; Bullet reads it back through getDebugMode to choose what it
// sends. The renderer is given at construction and is not owned, so it must outlive the drawer's
// use.
class xCImRenderer;

class xCBulletDebugDrawer : public btIDebugDraw
{
public:
    xCBulletDebugDrawer() = default;
    xCBulletDebugDrawer(int mode, xCImRenderer const* renderer) : m_iDebugMode(mode), m_pRenderer(renderer) {}

    // Skipped when a coordinate is NaN or beyond the float range.
    void drawLine(btVector3 const& from, btVector3 const& to, btVector3 const& color) override;
    void drawLine(btVector3 const& from, btVector3 const& to, btVector3 const& fromColor,
                  btVector3 const& toColor) override;
    void drawSphere(btVector3 const& centre, btScalar radius, btVector3 const& color) override;
    void drawSphere(btScalar radius, btTransform const& transform, btVector3 const& color) override;
    void drawBox(btVector3 const& min, btVector3 const& max, btVector3 const& color) override;
    void drawBox(btVector3 const& min, btVector3 const& max, btTransform const& transform,
                 btVector3 const& color) override;
    void drawAabb(btVector3 const& min, btVector3 const& max, btVector3 const& color) override;
    void drawContactPoint(btVector3 const& point, btVector3 const& normal, btScalar distance, int lifeTime,
                          btVector3 const& color) override;
    // Bullet declares this and draw3dText pure virtual, so both need a body; their text is
    // dropped.
    void reportErrorWarning(char const*) override {}
    void draw3dText(btVector3 const&, char const*) override {}
    void setDebugMode(int mode) override { m_iDebugMode = mode; }
    int getDebugMode() const override { return m_iDebugMode; }

private:
    // A bit mask of Bullet's debug draw modes, so several kinds of drawing can be on together.
    int m_iDebugMode = 3;
    xCImRenderer const* m_pRenderer = nullptr;
};
