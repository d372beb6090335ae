// The animation set: a resource that bundles named animations stored inline,
// shared through the animation-set library; and its entries.
#pragma once

#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"

class xCAnimSetEntry : public xISerializable
{
    xMETA_CLASS(xCAnimSetEntry, xISerializable, 0x02D204AAu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The name, then the animation as an embedded object; reading fills a
    // new in-memory animation, whose source path becomes the name. A failed
    // read leaves a new, empty animation.
    bool Serialize(xISerializer& serializer) override;

    xCTString<char> m_sName;
    xCTResourcePtr<xCAnimation> m_pAnimation;
};

class xCAnimSet : public xIResource
{
    xMETA_CLASS(xCAnimSet, xIResource, 0x02D204ACu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // A new in-memory animation under the name (its source path too).
    xCAnimSetEntry& AddAnim(xCTStr<char> const& name);
    // The first entry named exactly so, else the null handle.
    xCTResourcePtr<xCAnimation> const& FindAnimByName(xCTStr<char> const& name) const;
    // The library's counted handle of the named set.
    static xCTResourcePtr<xCAnimSet> Request(xCResourceRef const& reference, xCRscRequest const& request);

    // The resource part, then the entries.
    bool Serialize(xISerializer& serializer) override;
    // Through the importer (cooked sets end ".xaset").
    bool LoadFromEntry() override;
    // The resource's unload, then the entries (and their animations) go.
    void Unload() override;
    bool UsesCooking() const override { return true; }

    xCTVector<xCAnimSetEntry> const& GetEntries() const { return m_voEntries; }

private:
    xCTVector<xCAnimSetEntry> m_voEntries;
};

// Built at start-up and never destroyed (see xGetAnimationLibrary).
xCTLibrary<xCAnimSet>& xGetAnimSetLibrary();
