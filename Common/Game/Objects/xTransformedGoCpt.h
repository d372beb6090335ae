// A component that follows the transform of its object: while registered
// with its follow flag set, it is told every change of the object's initial
// and current transforms.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoComponent.h"

class xITransformedGoCpt : public xCGoComponent
{
    xMETA_CLASS(xITransformedGoCpt, xCGoComponent, 0x0B9EE7FCu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xITransformedGoCpt() = default;
    xITransformedGoCpt(xITransformedGoCpt const&) = default;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;

    // initial: a change of the initial transform, else of the current one;
    // mask 7 position, 56 rotation, 63 both.
    virtual void GoTransformChanged(unsigned int, bool) {}

    // While registered, takes effect at once (setting it twice adds the
    // callbacks twice: change it only when it differs).
    void SetFollowGoTransform(bool follow);
    bool IsFollowingGoTransform() const { return m_bFollowGoTransform; }
    void _RegisterGoTransformChangedCallbacks(bool add);
    void _GoInitTransformChanged(unsigned int mask) { GoTransformChanged(mask, true); }
    void _GoCurTransformChanged(unsigned int mask) { GoTransformChanged(mask, false); }

private:
    bool m_bFollowGoTransform = false;
};
