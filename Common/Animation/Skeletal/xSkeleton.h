// The skeleton resource: named bones with the index of their parent, built
// in code between BeginModification and EndModification or read with the
// geometry that carries it; skeletons are shared through their library.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xColor.h"

class xCAnimation;
class xCImRenderer;
class xCMatrix4;

class xCBone
{
public:
    xCTString<char> m_sName;
    xCTString<char> m_sMeshName;
    // -1 for a root.
    int m_iParent = -1;
};

class xCSkeleton : public xIResource
{
    xMETA_CLASS(xCSkeleton, xIResource, 0x00001617u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCSkeleton() = default;

    static xCTResourcePtr<xCSkeleton> Request(xCResourceRef const& reference, xCRscRequest const& request);

    // The resource part, the bone count, then each bone's name, mesh name and parent.
    bool Serialize(xISerializer& serializer) override;
    void Unload() override;

    void BeginModification() { m_bModifying = true; }
    // Appends a bone; its parent is an earlier bone or -1. Returns its index, or
    // -1 outside a modification or with a parent that is not an earlier bone.
    int _AddBone(xCTStr<char> const& name, int parent);
    void EndModification() { m_bModifying = false; }
    bool IsModifying() const { return m_bModifying; }

    unsigned GetBoneCount() const { return m_voBones.GetCount(); }
    xCBone const& GetBone(unsigned index) const { return m_voBones[index]; }
    // The first bone of that exact name, or -1.
    int FindBoneId(xCTStr<char> const& name) const;

    // Poses of the animation over a time span; drawn once poses are evaluated.
    void ImRDrawAnimOnion(xCImRenderer const& renderer, xCMatrix4 const& matrix, xCAnimation const& animation,
                          float fromTime, float toTime, xCColor const& color) const;

private:
    bool m_bModifying = false;
    xCTVector<xCBone> m_voBones;
};

// Built at start-up and never destroyed (see xGetAnimationLibrary).
xCTLibrary<xCSkeleton>& xGetSkeletonLibrary();
