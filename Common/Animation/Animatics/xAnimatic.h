// Animatics: one animation played as a unit with an event track and a
// cinematic that runs in step with it; the alternate is an animatic held by a
// group, one of the weighted choices the group draws from.
#pragma once

#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Curves/xEventTrack.h"

class xCAnimaticsGroup;

class xCAnimatic : public xISerializable
{
    xMETA_CLASS(xCAnimatic, xISerializable, 0x0681AF8Au);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCAnimatic();
    xCAnimatic(xCTStr<char> const& archive, xCTStr<char> const& path);
    // Copied only through CopyFromAnimatic.
    xCAnimatic(xCAnimatic const&) = delete;
    xCAnimatic& operator=(xCAnimatic const&) = delete;
    ~xCAnimatic() override = default;

    // Key and bloc data, then the animation unless the reference is empty;
    // false for an empty reference.
    bool LoadIfNotNull(xCRscRequest const& request);
    // Releases the animation and unloads key and bloc data.
    void Unload();
    // Reloads with the former request when an animation was loaded.
    void SetAnim(xCResourceRef const& reference);
    // 0 without a loaded animation.
    float GetAnimDuration() const;
    bool IsAnimLoaded() const { return !m_pAnimation.IsNull(); }
    xCTResourcePtr<xCAnimation> const& GetAnimation() const { return m_pAnimation; }

    // Reference, cinematic, play speed and revert flag; no event track, nothing loaded.
    void CopyFromAnimatic(xCAnimatic const& other);

    // The base; reference; event track; cinematic (m ≥ 1); speed (m ≥ 3); revert (m ≥ 4).
    bool Serialize(xISerializer& serializer) override;
    // Data of the old class "xCAnimRefWithEvents" loads as this class.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    // The file name of the animation path.
    void BuildShortName(xCTString<char>& name) const override;
    virtual void ContextStackAppend(xCTString<char>& text) const;
    static void _ContextStackAppend(xCTString<char>& text, void const* object);

    xCTResourceRef<xCAnimation> m_rrAnimation;
    // Loaded from the reference while the animatic is loaded.
    xCTResourcePtr<xCAnimation> m_pAnimation;
    xCEventTrack m_oEventTrack;
    xCCinematic m_oCinematic;
    // Applied to the speed of every play of the animatic; at least 0.01 through reflection.
    float m_fPlaySpeed = 1.0f;
    // Plays from its end to its start.
    bool m_bRevertAnimation = false;

protected:
    void _LoadData();
    void _LoadAnim(xCRscRequest const& request);
};

class xCAlternateAnimatic : public xCAnimatic
{
    xMETA_CLASS(xCAlternateAnimatic, xCAnimatic, 0x0681AF8Bu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCAlternateAnimatic() = default;
    // The reflected copy hook yields a default alternate.
    xCAlternateAnimatic(xCAlternateAnimatic const&) : xCAlternateAnimatic() {}
    xCAlternateAnimatic& operator=(xCAlternateAnimatic const&) = delete;

    void CopyFromAltAnimatic(xCAlternateAnimatic const& other);

    // The animatic's fields, then the probability.
    bool Serialize(xISerializer& serializer) override;
    // "group(file)"; without a group "(file)".
    void BuildShortName(xCTString<char>& name) const override;
    // "group:file"; without a group the file name only.
    void ContextStackAppend(xCTString<char>& text) const override;

    // The weight of this alternate among its group's default weights (0 without a group).
    float _Ui_GetDefaultProbability() const;
    void _Ui_SetDefaultProbability(float probability);

    // The weight kept for groups of version 1.0.
    float m_fProbability = 1.0f;
    xCAnimaticsGroup* m_pGroup = nullptr;
};

// Called by the game's start-up so that this unit, and its registrations, are linked.
void _xForceLoadAnimatic();
