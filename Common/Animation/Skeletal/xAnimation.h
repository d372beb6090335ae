// The animation resource: one key track per bone name, its duration, the
// path it was loaded from and the box of the animated skeleton; animations
// are shared through the animation library.
#pragma once

#include "Common/Animation/Skeletal/xAnimationTrack.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Volumes/xBox3.h"

class xCMatrix4;
class xCSkeleton;

class xCAnimation : public xIResource
{
    xMETA_CLASS(xCAnimation, xIResource, 0x0000159D);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCAnimation();
    // Builds an empty animation: content is copied with CopyFrom.
    xCAnimation(xCAnimation const&);
    xCAnimation& operator=(xCAnimation const&) = delete;

    // The shared null handle: what look-ups by name answer for "no animation".
    static xCTResourcePtr<xCAnimation> const NullPtr;

    // The library's counted handle of the named animation.
    static xCTResourcePtr<xCAnimation> Request(xCResourceRef const& reference, xCRscRequest const& request);

    float GetDuration() const { return m_fDuration; }
    // The importer's building step: the longest track's duration.
    void _SetDuration(float duration) { m_fDuration = duration; }
    xCTString<char> const& GetSourcePath() const { return m_sSourcePath; }
    void SetSourcePath(xCTStr<char> const& path) { m_sSourcePath = path; }
    xCBox3 const& GetAnimBox() const { return m_oAnimBox; }
    void SetAnimBox(xCBox3 const& box) { m_oAnimBox = box; }

    unsigned GetTrackCount() const { return m_voTracks.GetCount(); }
    xCAnimationTrack const& GetTrack(unsigned index) const { return m_voTracks[index]; }
    xCAnimationTrack& GrabTrack(unsigned index) { return m_voTracks[index]; }
    // Exact names, first match; -1 or null without one.
    int FindTrackIndex(xCTStr<char> const& name) const;
    xCAnimationTrack const* FindTrackByName(xCTStr<char> const& name) const;
    // The parts after the last ':' of both names compared.
    int FindTrackIndexIgnoreNameSpace(xCTStr<char> const& name) const;
    xCAnimationTrack const* FindTrackByNameIgnoreNameSpace(xCTStr<char> const& name) const;
    // The track named exactly as the skeleton's first root bone.
    xCAnimationTrack const* GetRootTrack(xCSkeleton const& skeleton) const;
    // The root track at time 0 as a matrix; false without a root track.
    bool ComputeRootTrackBaseMatrix(xCSkeleton const& skeleton, xCMatrix4& out) const;
    void SetSerializationFormat(xSAnimationKeyFormat::EType format);
    // Tracks, duration, source path and box of the other animation.
    void CopyFrom(xCAnimation const& other);
    xCAnimationTrack& _AddTrack(xCTStr<char> const& name);
    // The other animation played after this one: its keys past time 0 appended
    // to the tracks of the same name, the durations added.
    void AppendAnimation(xCAnimation const& other);
    // The largest track duration.
    void RecomputeDuration();

    bool Serialize(xISerializer& serializer) override;
    void EstimateMemorySize(unsigned int& ram, unsigned int& vram) const override;
    xCTString<char> DumpInfo() const override;
    // ".anm.bak" text files of matrices here; anything else through the importer.
    bool LoadFromEntry() override;
    void Unload() override;
    bool UsesCooking() const override { return true; }

    // The text form of matrix rows, one key each 1/24 s; false when the file does not open.
    bool _LoadMatrixText(xCTStr<char> const& path);

private:
    xCTVector<xCAnimationTrack> m_voTracks;
    // Seconds: the longest track's duration.
    float m_fDuration = 0.0f;
    xCTString<char> m_sSourcePath;
    [[maybe_unused]] bool m_bFlag = false;
    // Filled by cooking; all zero at construction.
    xCBox3 m_oAnimBox;
};

// Processes animations in tools; nothing of the engine implements it.
class xIAnimationProcessor
{
    xMETA_ABSTRACT_CLASS(xIAnimationProcessor, xCNullClass, 0x0CC635B8u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    virtual ~xIAnimationProcessor() = default;
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    virtual void Process(xCAnimation& animation) = 0;
};

// Built at start-up and never destroyed: handles held by objects of other
// units (and by geometries of the render libraries, for skeletons) may be
// released at any point of the shut-down.
xCTLibrary<xCAnimation>& xGetAnimationLibrary();
