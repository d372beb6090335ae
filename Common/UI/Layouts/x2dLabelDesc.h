// The layout label: a localised or fixed text in a text style, shared by name
// when a style manager has one.
#pragma once

#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Curves/xRamp.h"
#include "Common/Math/Values/xFloatRect.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/UI/Layouts/x2dElementDesc.h"
#include "Common/UI/Layouts/xTextStyle.h"
#include "Common/UI/Layouts/xUISplitPictureStyle.h"

class xCFont;
class xCRscEvent;
class xCTexture;
class xCUIEvent;

class xC2dLabelDesc : public xC2dElementDesc
{
    xMETA_CLASS(xC2dLabelDesc, xC2dElementDesc, 126637338);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void DebugDrawSelf(xCIntRect const& root, xCIntRect const& parent, xCImRenderer const& renderer,
                       xCDebugDrawInfo const& info) const override;
    xCUIWindow* Create2dElement(xCUIWindow& parent) override;
    // The base's, then the text zoom from the root height and the justification.
    void UpdateWindowsRect(xCIntRect const& root) override;
    // The text's width over its height at scale 1.
    float GetDefaultAspectRatio() const override;
    void Ui_OnModified() override;

    void _OnLanguageReloaded(xCRscEvent& event);
    xCTStr<char> _GetText() const;
    // The shared style of the name when a manager has one, else the embedded one.
    xCTextStyle& GetCurrentTextStyle();

    xCLocalSentence m_oText;
    xCTString<char> m_sTempText;
    xCTextStyle m_oTextStyle;
    xCTString<char> m_sStyleName;
};
