// The 2-D element blocs: a window of the toolkit (a line of text, fixed or
// localised, or a picture) placed on the first desktop by normalised
// coordinates, references and pivots, optionally sized relative to its
// parent and kept inside it, faded in and out at the ends of the span.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xGfxAlign.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"

class xCUIWindow;

class xICineBloc2dElement : public xICineBloc
{
    xMETA_ABSTRACT_CLASS(xICineBloc2dElement, xICineBloc, 0x02509193u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xICineBloc2dElement() = default;
    xICineBloc2dElement(xICineBloc2dElement const&) = delete;
    // Destroys the window when one exists.
    ~xICineBloc2dElement() override;

    // The placement and fades by the stored minor (0 to 2).
    bool Serialize(xISerializer& serializer) override;
    // "xCCineBloc" and "xCCineBloc2dElement" at 1.0 are read as the bases.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    bool CanSetDuration() const override { return true; }
    float GetDuration() const override { return m_fDuration; }
    void SetDuration(float duration) override { m_fDuration = duration; }
    void GetUiPoints(xCTVector<xCVec2>& points) const override;
    // The window on the window manager's first desktop, opaque, placed.
    void Entering(xSTime const& time) override;
    // The fade and the placement again (a resized parent is followed).
    void Update(xSTime const& time) override;
    void Exiting(xSTime const& time) override;

    // The element's new window under the parent.
    virtual xCUIWindow* Create2dElement(xCUIWindow& parent) = 0;
    // Called when the element does not fit its parent.
    virtual void OnSizeProblems(xCInt2 const&) {}

    // The opacity at a local time: in over the fade, out over the fade before the end.
    float ComputeFadeAt(float time) const;
    void _ReplaceWnd(bool allowFit);
    void ReplaceWnd() { _ReplaceWnd(true); }
    // A new window in place of the old, with its opacity.
    void RebuildWindow();

    void SetPosX(float x);
    void SetPosY(float y);
    void SetSizeX(float x);
    void SetSizeY(float y);
    void SetHReference(xEGfxAlign::Type align);
    void SetVReference(xEGfxAlign::Type align);
    void SetHPivot(xEGfxAlign::Type align);
    void SetVPivot(xEGfxAlign::Type align);
    void SetMustFitParent(bool fit);

    xCUIWindow* GetWindow() const { return m_pWindow; }

    float m_fPosX = 0.5f;
    float m_fPosY = 0.5f;
    float m_fSizeX = 0.0f;
    float m_fSizeY = 0.0f;
    float m_fDuration = 2.0f;
    float m_fFadeDuration = 0.5f;
    xEGfxAlign::Type m_eHReference = xEGfxAlign::Left;
    xEGfxAlign::Type m_eVReference = xEGfxAlign::Left;
    xEGfxAlign::Type m_eHPivot = xEGfxAlign::Left;
    xEGfxAlign::Type m_eVPivot = xEGfxAlign::Left;
    bool m_bMustFitParent = true;

protected:
    xCUIWindow* m_pWindow = nullptr;
};

class xCCineBloc2dText : public xICineBloc2dElement
{
    xMETA_CLASS(xCCineBloc2dText, xICineBloc2dElement, 0x025091A6u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCCineBloc2dText() = default;

    bool Serialize(xISerializer& serializer) override;
    // The fixed text.
    void BuildShortName(xCTString<char>& name) const override;
    // Requests the localised text and the font.
    void LoadData() override;
    // A label of the text (the localised sentence, or the fixed text when
    // that did not load), centred, in the bloc's font, zoom and colour.
    xCUIWindow* Create2dElement(xCUIWindow& parent) override;
    // Lowers the label's zoom so that it fits the parent's width.
    void OnSizeProblems(xCInt2 const& parentSize) override;

    float m_fZoom = 1.0f;
    xCTString<char> m_sText;
    xCColor m_cColor = xColors::White;
    xCTResourceRef<xCFont> m_rrFont;
    xCTResourceRef<xCLocalText> m_rrLocalText;
    unsigned m_uSentenceIndex = 0;

private:
    xCTResourcePtr<xCFont> m_pFont;
    xCTResourcePtr<xCLocalText> m_pLocalText;
};

class xCCineBloc2dPicture : public xICineBloc2dElement
{
    xMETA_CLASS(xCCineBloc2dPicture, xICineBloc2dElement, 0x02509471u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCCineBloc2dPicture() = default;

    bool Serialize(xISerializer& serializer) override;
    // The texture's path in its archive.
    void BuildShortName(xCTString<char>& name) const override;
    // Requests the texture as a UI picture.
    void LoadData() override;
    // A picture of the texture, sized by the zoom when it is not 1.
    xCUIWindow* Create2dElement(xCUIWindow& parent) override;

    xCResourceRef const& GetTexRef() const { return m_rrTexture; }
    // Releases the texture, takes the reference, requests it while the data
    // is loaded, and rebuilds a window that exists.
    void SetTexRef(xCResourceRef const& reference);
    float GetZoom() const { return m_fZoom; }
    void SetZoom(float zoom);

    xCTResourcePtr<xCTexture> const& GetLoadedTexture() const { return m_pTexture; }

    xCTResourceRef<xCTexture> m_rrTexture;
    float m_fZoom = 1.0f;

private:
    xCTResourcePtr<xCTexture> m_pTexture;
};
