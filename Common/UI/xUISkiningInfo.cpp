// The skin and the list items.
#include "Common/UI/xUISkiningInfo.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUIItem.h"

// Builds and empties the skin and sets the icons of list items. An icon comes from a path or a
// resource reference, both with the same icon request; an empty one drops the icon and requests
// nothing.
xCUISkiningInfo::xCUISkiningInfo() = default;

xCUISkiningInfo::~xCUISkiningInfo() = default;

void xCUISkiningInfo::Clear()
{
    m_hFont = xCTResourcePtr<xCFont>();
    m_hUiTexture = xCTResourcePtr<xCTexture>();
}

void xCUIItem::SetIcon(xCTStr<char> const& path)
{
    m_hIcon = path.IsEmpty() ? xCTResourcePtr<xCTexture>() : xCTexture::RequestFromFilePath(path, *xCRscRequest::UiIcon);
}

void xCUIItem::SetIcon(xCResourceRef const& reference)
{
    m_hIcon = reference.IsEmpty() ? xCTResourcePtr<xCTexture>() : xCTexture::Request(reference, *xCRscRequest::UiIcon);
}
