// The cube-map texture resource: registration, library and handle form.
#include "Common/Render/Resources/xCubeMapTexture.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Resources/xResourceHandleSerialize.h"

xREGISTER_CLASS(xCCubeMapTexture);
xCTLibrary<xCCubeMapTexture> g_oCCubeMapTextureLibrary;

void xCCubeMapTexture::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("CubeMap Texture"_xs).Version(1, 0);
    xIResource::RegisterResourceFileExtensions(meta, "*.cmap"_xs);
}

bool xSTSerialize<xCTResourcePtr<xCCubeMapTexture>>::Serialize(xISerializer& serializer,
                                                                xCTResourcePtr<xCCubeMapTexture>& handle,
                                                                char const* name)
{
    return xSerializeResourceHandle(serializer, handle, g_oCCubeMapTextureLibrary, name);
}
