// The cinematic bloc: one item on a cinematic's time line, with its start,
// name, editor row and enabled switch, the steps the player calls (data load
// and unload, entering, update, exiting) and the object references it owns,
// which resolve in its cinematic's scene and level.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Framework/xGameCheck.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xVec2.h"

class xCCinematic;
class xCDebugDrawInfo;
class xCGameNamedEvent;
class xCGameReport;
class xCImRenderer;
class xIGameAtom;
struct xSTime;


class xICineBloc : public xISerializable, public xIGoPtrOwner
{
    xMETA_ABSTRACT_CLASS(xICineBloc, xISerializable, 0x01391CFCu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xICineBloc() = default;
    ~xICineBloc() override;

    // Start, enabled flag, name and line, by the stored minor.
    bool Serialize(xISerializer& serializer) override;
    // Data naming "xCCineBloc" 1.0 is read as this class.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    virtual xCTStr<char> GetIcon() const;
    virtual bool CanSetDuration() const { return false; }
    virtual void SetDuration(float) {}
    virtual float GetDuration() const = 0;
    virtual void GetUiPoints(xCTVector<xCVec2>&) const {}
    virtual void GetSnapPoints(xCTVector<float>&) const {}
    virtual void NotifyCurrentEditedTime(float) {}
    virtual void OnEvent(xCGameNamedEvent const&) {}
    virtual unsigned GetLineCount() const { return 1; }
    virtual void GameCheck(xSGameCheck::EType, xCGameReport&, xIGameAtom const*) const {}
    virtual void DebugDraw(xCImRenderer const&, xCDebugDrawInfo const&, float) const {}
    virtual void LoadData() { m_bDataLoaded = true; }
    virtual void OnPostGameRegister() {}
    virtual void UnloadData() { m_bDataLoaded = false; }
    virtual void Entering(xSTime const&) { m_bActive = true; }
    virtual void Exiting(xSTime const&) { m_bActive = false; }
    virtual void Update(xSTime const&) {}

    // Object references, in the cinematic's scene and level.
    xCTBuffer<xCGameObject* const> GetSelectableGoList(xCTStr<char> const& context) const override;
    xCGameObject* ResolveGo(xCTStr<char> const& name, xCTStr<char> const& context) const override;
    void GetAvaliableContexts(xIGoPtrOwnerContextLister& lister) const override;

    // The name, else the short name.
    void BuildBlocName(xCTString<char>& name) const;
    void _Entering(xSTime const& time) { Entering(time); }
    void _Update(xSTime const& time) { Update(time); }
    void _Exiting(xSTime const& time) { Exiting(time); }
    void _LoadData() { LoadData(); }
    void _OnPostGameRegister() { OnPostGameRegister(); }
    void _UnloadData() { UnloadData(); }

    // Float parameters are the reflected duration's accessors.
    float _GetDuration() const { return GetDuration(); }
    void _SetDuration(float duration)
    {
        if (CanSetDuration())
            SetDuration(duration);
    }

    // Fade in and out over fade seconds; fade 0 or less leaves the points alone.
    void GetFadeInOutPoints(xCTVector<xCVec2>& points, float fade) const;
    // Always (0, 0), (fadeIn, 1), (duration - fadeOut, 1), (duration, 0).
    void GetFadeInOutPoints(xCTVector<xCVec2>& points, float fadeIn, float fadeOut) const;

    xCCinematic* GetCinematic() const { return m_pCinematic; }
    void SetCinematic(xCCinematic* cinematic) { m_pCinematic = cinematic; }
    bool IsActive() const { return m_bActive; }
    bool IsDataLoaded() const { return m_bDataLoaded; }

    unsigned m_uLine = 0;
    float m_fStartTime = 0.0f;
    xCTString<char> m_sBlocName;
    bool m_bEnabled = true;

protected:
    bool m_bDataLoaded = false;
    bool m_bActive = false;
    xCCinematic* m_pCinematic = nullptr;
};

// A bloc with a stored, editable duration.
class xIDurationCineBloc : public xICineBloc
{
    xMETA_ABSTRACT_CLASS(xIDurationCineBloc, xICineBloc, 0x01391CFDu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    explicit xIDurationCineBloc(float duration) : m_fDuration(duration) {}

    // The base, then the duration.
    bool Serialize(xISerializer& serializer) override;
    bool CanSetDuration() const override { return true; }
    void SetDuration(float duration) override { m_fDuration = duration; }
    float GetDuration() const override { return m_fDuration; }

protected:
    float m_fDuration;
};

// A bloc without duration: it acts once when the time line reaches it. It is
// no class of its own to reflection: it answers the bloc interface's class.
class xIInstantCineBloc : public xICineBloc
{
public:
    // A registered derived class answers its own; otherwise the bloc interface's.
    xIMetaClass* GetMetaClass() const override;
    bool CanSetDuration() const final { return false; }
    void SetDuration(float) final {}
    float GetDuration() const final { return 0.0f; }
};
