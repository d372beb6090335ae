// The particle holder: a drawable 3-D object that owns a particle tank and
// a material, lets its owner make, change and kill particles by hand, and
// draws the tank as one particle primitive.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Render/Draw/xPipelineDrawable.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Common/Render/Scene/x3dObject.h"

class xCMaterial;
class xCTexture;
class xCVec3;
class xISerializer;

class xCPartHolder3dObject : public xI3dObject, public xIPipelineDrawable
{
    xMETA_CLASS(xCPartHolder3dObject, xI3dObject, 0x00780088);

public:
    xCPartHolder3dObject();
    ~xCPartHolder3dObject() override;

    // The tank's; the object's bounds are not touched.
    unsigned RequestParticle();
    unsigned RequestParticle(xCVec3 const& position, float halfSize);
    xCParticleTankSprite& GrabParticle(unsigned index);
    xCParticleTankSprite const& GetParticle(unsigned index) const;
    // The object takes the tank's empty bounds when the last one goes.
    void KillParticle(unsigned index);
    void ClearParticles();
    void RecomputeParticlesBounding();
    unsigned GetLivingParticleCount() const;
    void SetMaxParticleSize(float size);
    // Sets "u_diffuse" of the material, making an additive, unculled
    // "u_DiffuseVxColor" material first when there is none.
    void CreateOrSetDefaultMaterial(xCTResourcePtr<xCTexture> const& texture);

    // Nothing while no particle lives; else one primitive of the tank.
    void InsertToPipeline(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node) override;
    // Two retired values, then the tank's stored form.
    bool Serialize(xISerializer& serializer, char const* name);

    xCParticleTank& GrabTank() { return *m_pTank; }
    xCParticleTank const& GetTank() const { return *m_pTank; }
    xCTResourcePtr<xCMaterial> const& GetMaterial() const { return m_pMaterial; }
    void SetMaterial(xCTResourcePtr<xCMaterial> const& material);
    // The tank's bounds become the object's local bounds.
    void _TakeTankBounds();

protected:
    xCTResourcePtr<xCMaterial> m_pMaterial;
    xCTResourcePtr<xCParticleTank> m_pTank;
};
