// The text resource and its library.
#include "Common/Basis/Resources/xTextStream.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Resources/xResourceRef.h"

xREGISTER_CLASS(xCTextStream);

xCTLibrary<xCTextStream> g_oScriptStreamLibrary;

void xCTextStream::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Text resource"_xs);
    xIResource::RegisterResourceFileExtensions(meta, "*.gm"_xs);
}

xCTResourcePtr<xCTextStream> xCTextStream::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCTextStream> hStream;
    // The library works on the untyped base handle, so the typed handle lends it that part and is
    // returned with whatever the library put there.
    g_oScriptStreamLibrary._RequestResource(reference, request, hStream.GrabBaseHandle(), nullptr);
    return hStream;
}

bool xCTextStream::LoadFromEntry()
{
    // Only the path is stored and the file is not opened here, so an unreadable file does not show
    // up as a load failure.
    m_sText = GetArchiveEntry().GetFilePath();
    return true;
}

void xCTextStream::LoadDefault()
{
    // Drops the path of an earlier load, so that GetText answers an empty text for default
    // content.
    m_sText.Assign(xCTStr<char>());
    xIResource::LoadDefault();
}

void xCTextStream::Unload()
{
    // The path goes before the base class unloads, so an unloaded resource no longer names a file.
    m_sText.Assign(xCTStr<char>());
    xIResource::Unload();
}
