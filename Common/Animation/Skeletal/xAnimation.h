// The animation resource: one key track per bone name (not built yet), its
// duration, the path it was loaded from and the box of the animated skeleton;
// animations are shared through the animation library.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Volumes/xBox3.h"

class xCAnimation : public xIResource
{
    xMETA_CLASS(xCAnimation, xIResource, 0x0000159D);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCAnimation();

    // The library's counted handle of the named animation.
    static xCTResourcePtr<xCAnimation> Request(xCResourceRef const& reference, xCRscRequest const& request);

    float GetDuration() const { return m_fDuration; }
    // The importer's building step: the longest track's duration.
    void _SetDuration(float duration) { m_fDuration = duration; }
    xCTString<char> const& GetSourcePath() const { return m_sSourcePath; }
    void SetSourcePath(xCTStr<char> const& path) { m_sSourcePath = path; }

private:
    // Seconds: the longest track's duration.
    float m_fDuration = 0.0f;
    xCTString<char> m_sSourcePath;
    [[maybe_unused]] bool m_bFlag = false;
    // Filled by cooking; all zero at construction.
    xCBox3 m_oAnimBox;
};

// Built at start-up and never destroyed: handles held by objects of other
// units (and by geometries of the render libraries, for skeletons) may be
// released at any point of the shut-down.
xCTLibrary<xCAnimation>& xGetAnimationLibrary();
